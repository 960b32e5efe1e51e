// The desktop backend built as a module of its own (Linux: libtarvel_ui_qt.so), loaded
// only when the launcher chooses it, so that a launcher in console mode never loads the
// toolkit's libraries. The module needs nothing from the executable that loads it: it
// reaches the application object only through the host it is given, and the executable
// exports no symbols.
#pragma once

namespace ui {

class Backend;
class BackendHost;

// The module's one export: the desktop backend over `host` (the caller owns it), or
// null when no desktop (a display Qt can use) is there; a tray may start later. `host`
// outlives the backend.
using CreateDesktopModuleBackendFunc = Backend* (*)(BackendHost& host, int& argc, char** argv);
constexpr const char* DesktopModuleEntry = "TarvelCreateDesktopBackend";

}  // namespace ui
