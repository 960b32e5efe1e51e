#include "ui/Application.h"

#include <cstdio>

#include "platform/Environment.h"
#include "platform/Starter.h"
#include "platform/StartupTrace.h"
#include "platform/Trace.h"
#include "ui/DesktopBackend.h"

namespace ui {

// The one application object. It lives for the whole process; its backend is destroyed
// with it at exit.
TApplication Application;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize(int argc, char** argv) {
  Initialize(argc, argv, nullptr);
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

namespace {

// A line on standard error about the backend choice, said whatever the trace settings:
// a choice the user did not ask for is never taken silently.
void SayChoice(const std::string& text) {
  std::fputs(("TarvelLauncher: " + text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

// TARVEL_UI names the backend; without it the desktop backend is taken when a desktop
// is there. Every way to the console that was not asked for is traced with its reason;
// one that the user would not expect (a value that names no backend of this build, a
// desktop backend that could not be made although a display is there) is also said on
// standard error, with the backend taken.
std::unique_ptr<Backend> TApplication::ChooseBackend(int& argc, char** argv) {
  const std::string wanted = platform::ReadEnvironment("TARVEL_UI").value_or("");
  const std::string desktop = DesktopBackendName();
  const std::string valid = desktop.empty() ? "console" : desktop + ", console";
  if (wanted == "console") {
    platform::Trace("ui", "backend console: TARVEL_UI=console");
    return CreateConsoleBackend(*this);
  }
  // What the value asks for: the automatic choice (unset, or a name of no backend at
  // all), this build's desktop backend, or a backend this build does not have.
  const bool unknown = !wanted.empty() && wanted != "qt" && wanted != "win32";
  const bool automatic = wanted.empty() || unknown;
  const bool missing = !automatic && wanted != desktop;

  std::string whyNot;
  std::unique_ptr<Backend> backend;
  if (missing) {
    whyNot = "this build has no " + wanted + " backend";
  } else if (desktop.empty()) {
    whyNot = "this build has no desktop backend";
  } else {
    backend = CreateDesktopBackend(*this, argc, argv, whyNot);
  }
  if (!backend) {
    platform::TraceStartup(("toolkit console instead of the desktop: " + whyNot).c_str());
    backend = CreateConsoleBackend(*this);
  }
  const bool tookDesktop = whyNot.empty();
  platform::Trace("ui", std::string("backend ") + backend->Name() + ": " +
                            (!tookDesktop ? whyNot
                             : automatic  ? std::string("a desktop is there")
                                          : "TARVEL_UI=" + wanted));

  const std::string taken = std::string("taking the ") + backend->Name() + " backend";
  if (unknown) {
    SayChoice("unknown TARVEL_UI value \"" + wanted + "\" (valid values: " + valid + "); " + taken);
  } else if (missing) {
    SayChoice("TARVEL_UI=" + wanted + ": " + whyNot + " (valid values: " + valid + "); " + taken);
  } else if (!tookDesktop && !automatic) {
    SayChoice("TARVEL_UI=" + wanted + ": " + whyNot + "; " + taken);
  } else if (!tookDesktop && !desktop.empty() && whyNot.rfind("no display", 0) != 0) {
    // Automatic: a display is there, but its backend could not be made (the module is
    // missing, or it reaches no desktop).
    SayChoice("desktop backend " + desktop + ": " + whyNot + "; " + taken);
  }
  return backend;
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
  if (!FBackend) FBackend = CreateConsoleBackend(*this);
  return *FBackend;
}

void TApplication::StartEditor(const std::string& command, const std::string& parameters,
                               const std::string& defaultDir) {
  // A start that fails is said in a plain message naming the file, never passed over.
  const std::string why = platform::StartEditor(command, parameters, defaultDir);
  if (!why.empty())
    GetBackend().ShowMessage(FTitle, platform::EditorNotStartedMessage(parameters, why));
}

void TApplication::OpenAddress(const std::string& address) {
  const std::string why = platform::OpenAddress(address);
  if (!why.empty())
    GetBackend().ShowMessage(FTitle, platform::AddressNotOpenedMessage(address, why));
}

std::string ExceptionReportText(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace ui
