// The build without a desktop backend (neither Qt nor Win32): the console is the only
// user interface. A build that has one defines CreateDesktopBackend in its folder
// (qt/QtBackend.cpp, win32/).
#include "platform/ui/Backend.h"

#if !defined(TARVEL_HAVE_QT_UI) && !defined(TARVEL_HAVE_WIN32_UI)

namespace ui {

std::unique_ptr<Backend> CreateDesktopBackend(int& /*argc*/, char** /*argv*/) {
  return nullptr;
}

}  // namespace ui

#endif
