/*
 * Gives window tests one application object per process, drains the thread's message queue and
 * answers small questions about windows and DPI.
 */
#include "Win32Desktop.h"

#include <cstdlib>

#include "ui/Application.h"
#include "ui/DesktopBackend.h"

namespace testsupport {

void InitializeDesktopApplication(const char* program) {
  static bool initialized = false;
  if (initialized) return;
  int argc = 1;
  // Static because argv points into this string; a later call returns before reaching it, so the
  // first program name stays.
  static std::string name = program;
  static char* argv[] = {name.data(), nullptr};
  ui::Application.Initialize(argc, argv, [&argc](ui::BackendHost& host) {
    std::string whyNot;
    return ui::CreateDesktopBackend(host, argc, argv, whyNot);
  });
  initialized = true;
}

void Pump() {
  MSG message;
  // The null window takes messages for any window of this thread, including those posted while an
  // earlier one is dispatched.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool WineMakesWindows() {
  HWND probe = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

UINT TestDpi() {
  const char* dpi = std::getenv("TARVEL_TEST_DPI");
  return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

std::string ClassOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

}  // namespace testsupport
