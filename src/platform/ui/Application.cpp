#include "platform/ui/Application.h"

#include <cstdlib>
#include <cstring>

#include "platform/StartupTrace.h"
#include "platform/ui/Backend.h"

namespace ui {

// The one application object. It lives for the whole process; its backend is destroyed
// with it at exit.
TApplication Application;

namespace {

// The desktop backend this build has ("qt" on Linux with Qt, "win32" on Windows).
constexpr const char* kDesktopBackendName =
#if defined(TARVEL_HAVE_WIN32_UI)
    "win32";
#elif defined(TARVEL_HAVE_QT_UI)
    "qt";
#else
    "";
#endif

std::unique_ptr<Backend> ChooseBackend(int& argc, char** argv) {
  const char* wanted = std::getenv("TARVEL_UI");
  const bool automatic = wanted == nullptr || *wanted == '\0';
  if (automatic || std::strcmp(wanted, kDesktopBackendName) == 0) {
    if (*kDesktopBackendName != '\0') {
      // Null when no desktop (display, system tray) is there.
      if (auto desktop = CreateDesktopBackend(argc, argv)) return desktop;
    }
  }
  // "console", a backend this build does not have, an unknown name, or no desktop.
  return CreateConsoleBackend();
}

}  // namespace

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize(int argc, char** argv) {
  Initialize(argc, argv, nullptr);
  FBackend = ChooseBackend(argc, argv);
  platform::TraceStartup((std::string("toolkit ") + FBackend->Name()).c_str());
}

void TApplication::Initialize(int argc, char** argv, std::unique_ptr<Backend> backend) {
  FParams.clear();
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
    FParams.emplace_back(argv[i]);
  FTerminated = false;
  FBackend = std::move(backend);
}

int TApplication::ParamCount() const {
  return FParams.empty() ? 0 : static_cast<int>(FParams.size()) - 1;
}

std::string TApplication::ParamStr(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= FParams.size()) return {};
  return FParams[static_cast<std::size_t>(index)];
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FBackend) FBackend->Wake();
}

void TApplication::Run() {
  if (FTerminated) return;
  GetBackend().RunMessageLoop();
}

void TApplication::ShowException(const std::exception& e) {
  GetBackend().ShowErrorReport(FTitle, ExceptionReportText(e.what()));
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    try {
      ShowException(e);
    } catch (...) {
      // The report itself failed; nothing is left to tell the user with.
    }
  } catch (...) {
    try {
      GetBackend().ShowErrorReport(FTitle, ExceptionReportText("Unknown exception"));
    } catch (...) {
    }
  }
}

Backend& TApplication::GetBackend() {
  if (!FBackend) FBackend = CreateConsoleBackend();
  return *FBackend;
}

std::string ExceptionReportText(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace ui
