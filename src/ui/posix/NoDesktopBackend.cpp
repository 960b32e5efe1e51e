// The desktop backend of a POSIX build without the Qt backend: there is none, and the
// launcher runs in console mode.
#include "ui/DesktopBackend.h"

namespace ui {

const char* DesktopBackendName() {
  return "";
}

std::unique_ptr<Backend> CreateDesktopBackend(BackendHost& /*host*/, int& /*argc*/, char** /*argv*/,
                                              std::string& whyNot) {
  whyNot = "this build has no desktop backend";
  return nullptr;
}

}  // namespace ui
