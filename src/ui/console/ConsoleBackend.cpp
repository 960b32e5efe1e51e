// The console backend: every event is a transcript line on the output, and the message
// loop takes its commands from the input (the visible menu captions and "DblClick").
#include "ui/console/ConsoleBackend.h"

#include <algorithm>
#include <vector>

#include "platform/AsciiCase.h"
#include "ui/ConsoleCommands.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Transcript.h"
#include "ui/TrayIcon.h"
#include "ui/console/ConsoleIo.h"

namespace ui {

namespace {

// The C runtime's descriptors of standard input and standard error, the same numbers
// on POSIX and on Windows.
constexpr int StandardInput = 0;
constexpr int StandardError = 2;

class ConsoleBackend;

class ConsoleTrayIcon : public TrayIconPeer {
 public:
  ConsoleTrayIcon(ConsoleBackend& backend, TLMDTrayIcon& owner);
  ~ConsoleTrayIcon() override;
  void SetTip(const std::string& tip) override;
  void SetIcon(const platform::TIcon& icon, const std::string& fileName) override;
  TLMDTrayIcon& Owner() { return FOwner; }

 private:
  ConsoleBackend& FBackend;
  TLMDTrayIcon& FOwner;
};

class ConsoleForm : public FormPeer {
 public:
  ConsoleForm(ConsoleBackend& backend, TForm& owner) : FBackend(backend), FOwner(owner) {}
  void SetCaption(const std::string&) override {}
  void Show() override;
  void Hide() override {}

 private:
  ConsoleBackend& FBackend;
  TForm& FOwner;
};

class ConsoleBackend : public Backend {
 public:
  ConsoleBackend(BackendHost& host, std::unique_ptr<console::ConsoleIo> io)
      : FHost(host), FIo(std::move(io)) {}

  const char* Name() const override { return "console"; }

  void Emit(const std::string& event, const std::string& text) {
    FIo->Write(TranscriptLine(FHost.Title(), event, text));
  }

  void ShowMessage(const std::string&, const std::string& text) override {
    Emit("message: ", text);
  }

  void ShowErrorReport(const std::string&, const std::string& text) override {
    Emit("error: ", text);
  }

  void ShowNote(const std::string& text) override { Emit("note: ", text); }

  // One answer line: "OK" goes on; any other line or the end of input is Cancel. (A
  // termination signal ends the process, here as anywhere.)
  bool ConfirmInformation(const std::string&, const std::string& text) override {
    Emit("confirm: ", text);
    std::string answer;
    for (;;) {
      switch (FIo->Next(answer, false)) {
        case console::ConsoleIo::Event::Line:
          return platform::SameIgnoringAsciiCase(TrimmedCommand(answer), "OK");
        case console::ConsoleIo::Event::EndOfInput:
          return false;
        case console::ConsoleIo::Event::Wake:
          break;
      }
    }
  }

  std::unique_ptr<TrayIconPeer> CreateTrayIcon(TLMDTrayIcon& owner, const platform::TIcon&,
                                               const std::string&) override {
    // Becoming active writes nothing.
    return std::make_unique<ConsoleTrayIcon>(*this, owner);
  }

  std::unique_ptr<FormPeer> CreateForm(TForm& owner) override {
    return std::make_unique<ConsoleForm>(*this, owner);
  }

  // Starts nothing: the transcript says what would have been started.
  void Start(const std::string& command, const std::string& parameters,
             const std::string&) override {
    Emit("start: ", command + " " + parameters);
  }

  // Opens nothing: the transcript names the address.
  void OpenAddress(const std::string& address) override { Emit("open: ", address); }

  // Runs until terminated; the end of input ends nothing (the launcher then waits for
  // Exit or a termination signal, which ends the process).
  void RunMessageLoop() override {
    std::string line;
    while (!FHost.Terminated()) {
      // A person at a terminal is told once what to type; a pipe is not.
      if (!FGreeted && FIo->InputIsTerminal())
        Emit("console: ", "Type a menu command: Edit Logs, Edit Configuration, About, Exit");
      FGreeted = true;
      if (FIo->Next(line, true) == console::ConsoleIo::Event::Line) RunCommand(line);
    }
  }

  void Wake() override { FIo->Wake(); }

  void AddTrayIcon(ConsoleTrayIcon* icon) { FTrayIcons.push_back(icon); }
  void RemoveTrayIcon(ConsoleTrayIcon* icon) {
    FTrayIcons.erase(std::remove(FTrayIcons.begin(), FTrayIcons.end(), icon), FTrayIcons.end());
  }

 private:
  // A command acts on the most recently activated tray icon that is still shown. It is
  // matched without regard to case and surrounding blanks; an empty line is ignored and
  // any other line is answered with the list of commands.
  void RunCommand(const std::string& line) {
    if (FTrayIcons.empty()) return;
    const ConsoleCommand command = MatchConsoleCommand(line, FTrayIcons.back()->Owner());
    if (command.Handler)
      FHost.Dispatch(command.Handler);
    else if (!command.Known)
      Emit("console: ", UnknownCommandText(command.Text));
  }

  BackendHost& FHost;
  std::unique_ptr<console::ConsoleIo> FIo;
  std::vector<ConsoleTrayIcon*> FTrayIcons;  // shown icons, oldest first; not owned
  bool FGreeted = false;
};

ConsoleTrayIcon::ConsoleTrayIcon(ConsoleBackend& backend, TLMDTrayIcon& owner)
    : FBackend(backend), FOwner(owner) {
  FBackend.AddTrayIcon(this);
}

ConsoleTrayIcon::~ConsoleTrayIcon() {
  FBackend.RemoveTrayIcon(this);
}

void ConsoleTrayIcon::SetTip(const std::string& tip) {
  FBackend.Emit("tray: hint: ", tip);
}

void ConsoleTrayIcon::SetIcon(const platform::TIcon&, const std::string& fileName) {
  if (!fileName.empty()) FBackend.Emit("tray: icon: ", fileName);
}

void ConsoleForm::Show() {
  FBackend.Emit("about: ", FOwner.Caption());
}

}  // namespace

std::unique_ptr<Backend> CreateConsoleBackend(BackendHost& host, int inputFd, int outputFd) {
  return std::make_unique<ConsoleBackend>(host, console::CreateConsoleIo(inputFd, outputFd));
}

std::unique_ptr<Backend> CreateConsoleBackend(BackendHost& host) {
  return CreateConsoleBackend(host, StandardInput, StandardError);
}

}  // namespace ui
