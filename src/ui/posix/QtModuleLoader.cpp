// The desktop backend of a POSIX build with the Qt backend: loaded from its module
// (DesktopModule.h) only when a display is there, so that a launcher in console mode
// never loads Qt.
#include <memory>
#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/StartupTrace.h"
#include "ui/DesktopBackend.h"
#include "ui/DesktopModule.h"

namespace ui {

namespace {

// The loaded module, never unloaded; the pointer keeps it reachable until the process
// ends.
platform::DynamicLibrary* LoadedModule = nullptr;

// The module's entry point, or null when no module is there; `whyNot` then names the
// places looked at. The module is loaded once: the backend it makes, and Qt with it,
// live until the process ends.
CreateDesktopModuleBackendFunc LoadDesktopModule(std::string& whyNot) {
  static std::string notFound;
  static const CreateDesktopModuleBackendFunc entry = []() -> CreateDesktopModuleBackendFunc {
    // Beside the executable (a build tree, an application folder with a copy of both),
    // else in lib/tarvel/ beside the executable's bin/ (an installed or unpacked tree):
    // both relative to where the executable is, so a tree can be moved as a whole.
    const std::string exeDir = platform::ExtractFilePath(platform::ExecutablePath());
    const std::string candidates[] = {
        exeDir + TARVEL_QT_MODULE_NAME,
        exeDir + "../lib/tarvel/" + TARVEL_QT_MODULE_NAME,
    };
    for (const std::string& path : candidates) {
      auto module = std::make_unique<platform::DynamicLibrary>();
      if (!module->Load(path)) continue;
      if (void* symbol = module->Symbol(DesktopModuleEntry)) {
        LoadedModule = module.release();
        platform::TraceStartup("toolkit module loaded");
        return reinterpret_cast<CreateDesktopModuleBackendFunc>(symbol);
      }
    }
    notFound =
        "the Qt module was not found (looked for " + candidates[0] + " and " + candidates[1] + ")";
    return nullptr;
  }();
  if (entry == nullptr) whyNot = notFound;
  return entry;
}

}  // namespace

const char* DesktopBackendName() {
  return "qt";
}

std::unique_ptr<Backend> CreateDesktopBackend(BackendHost& host, int& argc, char** argv,
                                              std::string& whyNot) {
  // Without a display the module is not even loaded.
  if (!platform::IsEnvironmentSet("DISPLAY") && !platform::IsEnvironmentSet("WAYLAND_DISPLAY")) {
    whyNot = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  const CreateDesktopModuleBackendFunc create = LoadDesktopModule(whyNot);
  if (create == nullptr) return nullptr;
  std::unique_ptr<Backend> backend(create(host, argc, argv));
  if (!backend) whyNot = "the Qt module found no desktop (no display it can reach, or no tray)";
  return backend;
}

}  // namespace ui
