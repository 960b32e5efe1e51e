// Program entry of TarvelLauncher.
//
//   1. initialise the application object (command line, toolkit backend);
//   2. title it "TarvelLauncher"; answer --help and --version (CommandLineRequest.h);
//   3. create the main form: its tray icon becomes active, then FormCreate checks the
//      command line, finds the Java runtime, reads the launch profile and runs the
//      hosted application's main;
//   4. create the About form, hidden;
//   5. run the message loop until the application is told to terminate;
//   6. destroy the forms (the tray icon disappears) and end: with status 0 when the
//      hosted application was started, 1 when the start-up failed (no parameter, a
//      profile error, no runtime, a VM, class or main-method error), so that a script
//      can tell. System.exit(n) in the hosted application ends the process with n.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "launcher/AboutUnit.h"
#include "launcher/CommandLineRequest.h"
#include "launcher/MainUnit.h"
#include "platform/BrokenPipes.h"
#include "platform/DynamicLibrary.h"
#include "platform/TerminationSignals.h"
#include "platform/Trace.h"
#include "platform/Utf16Text.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace {

[[noreturn]] void RunLauncher(int argc, char** argv) {
  // No library is ever loaded from the directory the launcher was started in.
  platform::UseSafeLibrarySearch();
  // A standard error whose reader has gone must not end the launcher.
  platform::IgnoreBrokenPipes();
  // SIGINT, SIGTERM and SIGHUP end the launcher with 128 + n, in every phase; the VM
  // takes them over once it exists, and runs the shutdown hooks first.
  platform::EndOnTerminationSignals();
  // The trace is seen also when the launcher was started from a console window.
  platform::PrepareTraceOutput();
  ui::Application.Initialize(argc, argv);
  ui::Application.SetTitle("TarvelLauncher");

  // --help or --version in place of a profile name: the answer, and the end.
  if (const std::string answer = CommandLineRequestAnswer(); !answer.empty()) {
    ui::ShowCommandLineAnswer(answer);
    std::fflush(nullptr);
    std::_Exit(0);
  }

  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TAboutForm> aboutForm;
  try {
    mainForm = std::make_unique<TMainForm>();
    aboutForm = std::make_unique<TAboutForm>();
    mainForm->SetAboutForm(aboutForm.get());
  } catch (const std::exception& e) {
    ui::Application.ShowException(e);
  }

  // Without a main form there is nothing to serve: the application's loop runs only
  // with a main form.
  if (mainForm) ui::Application.Run();

  const int status = mainForm && mainForm->Started() ? 0 : 1;
  aboutForm.reset();
  mainForm.reset();

  // The Java VM is never shut down, and the hosted application's threads may still be
  // running in this process. Returning from main would run the static destructors of
  // this program and of the libraries it loaded while those threads go on using them;
  // so the buffered output is written out and the process ends at once, without
  // running them.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

#ifdef _WIN32
// Windows hands over the command line in UTF-16, split by the C runtime's own rules (its
// wide argv); the launcher's text is UTF-8.
int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc && wargv[i] != nullptr; ++i) {
    std::u16string units;
    for (const wchar_t* unit = wargv[i]; *unit != L'\0'; ++unit)
      units += static_cast<char16_t>(*unit);
    arguments.push_back(platform::Utf16ToUtf8(units));
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  RunLauncher(static_cast<int>(arguments.size()), argv.data());
}
#else
int main(int argc, char** argv) {
  RunLauncher(argc, argv);
}
#endif
