// The desktop backend of this build: one definition per build, chosen by CMake
// (win32/Win32Backend.cpp on Windows, posix/QtModuleLoader.cpp on POSIX with the Qt
// module, posix/NoDesktopBackend.cpp on POSIX without it).
#pragma once

#include <memory>
#include <string>

#include "ui/Backend.h"

namespace ui {

// The name TARVEL_UI gives the desktop backend of this build ("win32", "qt"), or empty
// text when the build has none.
const char* DesktopBackendName();

// The desktop backend over `host`, or null when there is none or no desktop is there;
// then `whyNot` says why (for the start-up trace), for example "no display". A reason
// that starts with "no display" is the ordinary way to console mode and is only traced;
// any other is also said on standard error when the choice was automatic.
std::unique_ptr<Backend> CreateDesktopBackend(BackendHost& host, int& argc, char** argv,
                                              std::string& whyNot);

}  // namespace ui
