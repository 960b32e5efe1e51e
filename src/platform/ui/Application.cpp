/*
 * Holds the command line, the title and the one toolkit backend that the rest of the layer reaches
 * through GetBackend. Initialize copies the parameters, then picks the backend, with the console
 * as the fallback. Run hands control to the backend's loop, and handlers run through Dispatch,
 * which turns escaping exceptions into an error report.
 */
#include "platform/ui/Application.h"

#include "platform/Environment.h"
#include "platform/Starter.h"
#include "platform/StartupTrace.h"
#include "platform/ui/DesktopBackend.h"

namespace ui {

// The one application object. It lives for the whole process; its backend is destroyed
// with it at exit.
TApplication Application;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize(int argc, char** argv) {
  Initialize(argc, argv, nullptr);
  // The parameters are copied by now, so a backend that changes argc does not alter what ParamStr
  // returns.
  FBackend = ChooseBackend(argc, argv);
  platform::TraceStartup((std::string("toolkit ") + FBackend->Name()).c_str());
}

void TApplication::Initialize(int argc, char** argv, const BackendFactory& makeBackend) {
  FBackend.reset();
  FParams.clear();
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
    FParams.emplace_back(argv[i]);
  FTerminated = false;
  if (makeBackend) FBackend = makeBackend(*this);
}

// TARVEL_UI names the backend; without it the desktop backend is taken when a desktop
// is there. Every way to the console that was not asked for is traced with its reason.
std::unique_ptr<Backend> TApplication::ChooseBackend(int& argc, char** argv) {
  const std::string wanted = platform::ReadEnvironment("TARVEL_UI").value_or("");
  const std::string desktop = DesktopBackendName();
  std::string whyNot;
  if (wanted == "console") {
    return CreateConsoleBackend(*this);
  } else if (wanted.empty() || wanted == desktop) {
    if (desktop.empty()) {
      whyNot = "this build has no desktop backend";
    } else if (auto backend = CreateDesktopBackend(*this, argc, argv, whyNot)) {
      return backend;
    }
  } else if (wanted == "qt" || wanted == "win32") {
    // Reached only when the named toolkit is not this build's own, for example "win32" where the
    // desktop backend is "qt".
    whyNot = "this build has no " + wanted + " backend";
  } else {
    whyNot = "unknown TARVEL_UI value \"" + wanted + "\"";
  }
  platform::TraceStartup(("toolkit console instead of the desktop: " + whyNot).c_str());
  return CreateConsoleBackend(*this);
}

int TApplication::ParamCount() const {
  // The program name is not counted: three stored strings give 2, and an empty list gives 0 rather
  // than -1.
  return FParams.empty() ? 0 : static_cast<int>(FParams.size()) - 1;
}

std::string TApplication::ParamStr(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= FParams.size()) return {};
  return FParams[static_cast<std::size_t>(index)];
}

void TApplication::Terminate() {
  // The flag is set before the wake-up, so that a loop woken by it already finds Terminated true.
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
  // Calling an empty std::function would throw bad_function_call and show the user a report for a
  // handler that was never set.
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
  // Covers use before Initialize and a factory that returned null.
  if (!FBackend) FBackend = CreateConsoleBackend(*this);
  return *FBackend;
}

void TApplication::StartEditor(const std::string& command, const std::string& parameters,
                               const std::string& defaultDir) {
  platform::StartEditor(command, parameters, defaultDir);
}

std::string ExceptionReportText(const std::string& message) {
  if (message.empty()) return message;
  // Compared as unsigned, so a last byte of 0x80 or more, as in UTF-8 text, also gets the full
  // stop. "Not found" ends in 'd' (100 > 46) and becomes "Not found."; "Stop!" ends in '!' (33)
  // and stays.
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace ui
