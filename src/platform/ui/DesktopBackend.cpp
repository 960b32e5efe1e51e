// The desktop backend of this build. Windows defines CreateDesktopBackend in win32/; a
// build with the Qt backend loads it from its module here, only when a display is
// there; a build with neither has only the console.
#include "platform/ui/Backend.h"

#if defined(TARVEL_HAVE_QT_UI)

#include <cstdlib>
#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/StartupTrace.h"
#include "platform/ui/DesktopModule.h"

namespace ui {

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The loaded module. Loaded once and never unloaded: the backend it makes, and Qt with
// it, live until the process ends; the pointer keeps it reachable until then.
platform::TDynamicLibrary* DesktopModule = nullptr;

// The module beside the executable, else in the directory compiled in; its entry point,
// or null when neither is there (or a file there is not the module).
CreateDesktopModuleBackendFunc LoadDesktopModule() {
  static const CreateDesktopModuleBackendFunc entry = []() -> CreateDesktopModuleBackendFunc {
    const std::string candidates[] = {
        platform::ExtractFilePath(platform::ExecutablePath()) + TARVEL_QT_MODULE_NAME,
        std::string(TARVEL_MODULE_DIR) + "/" + TARVEL_QT_MODULE_NAME,
    };
    for (const std::string& path : candidates) {
      auto module = std::make_unique<platform::TDynamicLibrary>();
      if (!module->Load(path)) continue;
      if (void* symbol = module->Symbol(kDesktopModuleEntry)) {
        DesktopModule = module.release();
        platform::TraceStartup("toolkit module loaded");
        return reinterpret_cast<CreateDesktopModuleBackendFunc>(symbol);
      }
    }
    return nullptr;
  }();
  return entry;
}

}  // namespace

std::unique_ptr<Backend> CreateDesktopBackend(int& argc, char** argv) {
  // Without a display the module is not even loaded.
  if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) return nullptr;
  // A missing module means no desktop backend: the launcher runs in console mode.
  const CreateDesktopModuleBackendFunc create = LoadDesktopModule();
  if (create == nullptr) return nullptr;
  return std::unique_ptr<Backend>(create(argc, argv));
}

}  // namespace ui

#elif !defined(TARVEL_HAVE_WIN32_UI)

namespace ui {

std::unique_ptr<Backend> CreateDesktopBackend(int& /*argc*/, char** /*argv*/) {
  return nullptr;
}

}  // namespace ui

#endif
