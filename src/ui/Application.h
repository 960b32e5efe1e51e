// The application object: title, command line, message loop, termination and the
// standard exception report. One per process, `ui::Application`. It creates the toolkit
// backend and is that backend's host (Backend.h).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Backend.h"

namespace ui {

class TApplication : private BackendHost {
 public:
  // Makes the backend over the host it is given; the tests pass their own.
  using BackendFactory = std::function<std::unique_ptr<Backend>(BackendHost& host)>;

  TApplication();
  ~TApplication();

  // Keeps the command line and chooses the toolkit backend: TARVEL_UI=qt|win32|console,
  // else the platform's desktop backend when a desktop is there (on Linux a display Qt
  // can use, even before its tray has started), else console. The choice, and why a desktop backend
  // was not taken, is written to the start-up trace (platform/StartupTrace.h).
  void Initialize(int argc, char** argv);
  // Uses the backend `makeBackend` makes instead of choosing one (tests). With no
  // factory there is no backend until one is needed; that one is the console's.
  void Initialize(int argc, char** argv, const BackendFactory& makeBackend);

  void SetTitle(const std::string& title) { FTitle = title; }
  const std::string& Title() const override { return FTitle; }

  // The parameters after the program name; ParamStr(0) is the program.
  int ParamCount() const;
  std::string ParamStr(int index) const;

  // Asks the message loop to end; the loop returns once it is reached.
  void Terminate() override;
  bool Terminated() const override { return FTerminated; }

  // Runs the message loop until Terminate (returns at once when already terminated).
  void Run();

  // The standard exception report: an error box captioned with the title showing the
  // message, a full stop appended when its last character sorts above '.'.
  void ShowException(const std::exception& e);

  // Runs an event handler; an exception that escapes it reaches ShowException.
  void Dispatch(const std::function<void()>& handler) override;

  Backend& GetBackend();

 private:
  void StartEditor(const std::string& command, const std::string& parameters,
                   const std::string& defaultDir) override;
  void OpenAddress(const std::string& address) override;
  std::unique_ptr<Backend> ChooseBackend(int& argc, char** argv);

  std::string FTitle;
  std::vector<std::string> FParams;
  bool FTerminated = false;
  std::unique_ptr<Backend> FBackend;
};

extern TApplication Application;

// The text of the standard exception report for `message` (the full-stop rule).
std::string ExceptionReportText(const std::string& message);

}  // namespace ui
