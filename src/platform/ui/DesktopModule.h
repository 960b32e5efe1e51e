// The desktop backend built as a module of its own (Linux: libtarvel_ui_qt.so), loaded
// only when the launcher chooses it, so that a launcher in console mode never loads the
// toolkit's libraries. The module takes the toolkit layer (Application, the tray icon's
// owner, the transcript, the starter) from the executable, which exports it.
#pragma once

namespace ui {

class Backend;

// The module's one export: the desktop backend (the caller owns it), or null when no
// desktop (display, system tray) is there.
using CreateDesktopModuleBackendFunc = Backend* (*)(int& argc, char** argv);
constexpr const char* kDesktopModuleEntry = "TarvelCreateDesktopBackend";

}  // namespace ui
