// The application object: title, command line, message loop, termination and the
// standard exception report. One per process, `ui::Application`.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Backend;

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Keeps the command line and chooses the toolkit backend: TARVEL_UI=qt|win32|console,
  // else the platform's desktop backend when a desktop (and on Linux a system tray) is
  // there, else console.
  void Initialize(int argc, char** argv);
  // Uses `backend` instead of choosing one (tests).
  void Initialize(int argc, char** argv, std::unique_ptr<Backend> backend);

  void SetTitle(const std::string& title) { FTitle = title; }
  const std::string& Title() const { return FTitle; }

  // The parameters after the program name; ParamStr(0) is the program.
  int ParamCount() const;
  std::string ParamStr(int index) const;

  // Asks the message loop to end; the loop returns once it is reached.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Runs the message loop until Terminate (returns at once when already terminated).
  void Run();

  // The standard exception report: an error box captioned with the title showing the
  // message, a full stop appended when its last character sorts above '.'.
  void ShowException(const std::exception& e);

  // Runs an event handler; an exception that escapes it reaches ShowException.
  void Dispatch(const std::function<void()>& handler);

  Backend& GetBackend();

 private:
  std::string FTitle;
  std::vector<std::string> FParams;
  bool FTerminated = false;
  std::unique_ptr<Backend> FBackend;
};

extern TApplication Application;

// The text of the standard exception report for `message` (the full-stop rule).
std::string ExceptionReportText(const std::string& message);

}  // namespace ui
