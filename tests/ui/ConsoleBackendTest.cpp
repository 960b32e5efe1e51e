// The console backend driven through pipes: its transcript lines, the commands of its
// message loop, confirmation answers and the end of input.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "IconBytes.h"
#include "platform/Exception.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/LMDStarter.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"
#include "ui/console/ConsoleBackend.h"

namespace {

// Runs the console backend between two pipes: a test writes commands or answers into FIn, calls
// the ui functions or Application.Run(), and compares all that came out of FOut with an exact
// transcript. ui::Application is one global object shared by the tests, so SetUp gives it a new
// backend on new pipes and TearDown takes it away again. ConsoleMenuTest adds a tray menu whose
// handlers append to FRan, which shows the commands that ran and their order. Calls that read
// input run on the test's own thread, so their input must be fed beforehand or from a second
// thread.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(FIn), 0);
    ASSERT_EQ(pipe(FOut), 0);
    // Transcript() reads until the pipe is empty. The write end is still open in this process, so
    // a blocking read would wait there forever instead of returning -1.
    fcntl(FOut[0], F_SETFL, O_NONBLOCK);
    char prog[] = "TarvelLauncher";
    char* argv[] = {prog, nullptr};
    ui::Application.Initialize(1, argv, [this](ui::BackendHost& host) {
      return ui::CreateConsoleBackend(host, FIn[0], FOut[1]);
    });
    ui::Application.SetTitle("TarvelLauncher");
  }
  void TearDown() override {
    // Done before the descriptors are closed, because the backend was handed FIn[0] and FOut[1].
    ui::Application.Initialize(0, nullptr, nullptr);
    EndInput();
    for (int fd : {FIn[0], FOut[0], FOut[1]}) close(fd);
  }

  void Feed(const std::string& text) {
    // The write blocks while the pipe is full, so a text larger than the pipe's capacity needs a
    // reader running at the same time.
    ASSERT_EQ(write(FIn[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void EndInput() {
    // A test may end the input itself before TearDown does. The -1 prevents a second close, which
    // could hit a descriptor that has since been given the same number.
    if (FIn[1] >= 0) close(FIn[1]);
    FIn[1] = -1;
  }
  // What the backend has written so far.
  std::string Transcript() {
    char bytes[4096];
    ssize_t n;
    while ((n = read(FOut[0], bytes, sizeof bytes)) > 0) FText.append(bytes, n);
    // FText keeps what earlier calls read, so a second call returns the whole transcript again and
    // not just the new part.
    return FText;
  }

  int FIn[2] = {-1, -1};
  int FOut[2] = {-1, -1};
  std::string FText;
};

TEST_F(ConsoleTest, MessageBoxLinesEscapeLineBreaksAndControlCharacters) {
  ui::ShowMessage(
      "Please do not run this application directly.\rUse batch files located in:\r/opt/t/");
  ui::ShowMessage("two\r\nlines\n");
  ui::Application.ShowException(Exception("Could not create JVM"));
  // An int is not an Exception and carries no message, so the report falls back to a fixed text.
  ui::Application.Dispatch([] { throw 1; });
  ui::ShowMessage("tab\there \\r stays");
  // A text that would set the terminal's title, clear it or ring it; the C1 control CSI
  // (U+009B) in UTF-8; a NUL, DEL; text beyond ASCII is kept.
  ui::ShowMessage(std::string("\x1b]0;owned\x07\x1b[2J\xc2\x9b"
                              "2J\x7f") +
                  '\0' + "\xc3\xa9\xe2\x80\xa6");
  // Escaping works byte by byte: the control U+009B is C2 9B and becomes \xC2\x9B, while the
  // letter C3 A9 passes unchanged. A backslash already in the text is not doubled.
  EXPECT_EQ(Transcript(),
            "TarvelLauncher: message: Please do not run this application directly.\\rUse batch "
            "files located in:\\r/opt/t/\n"
            "TarvelLauncher: message: two\\r\\nlines\\n\n"
            "TarvelLauncher: error: Could not create JVM.\n"
            "TarvelLauncher: error: Unknown exception.\n"
            "TarvelLauncher: message: tab\\x09here \\r stays\n"
            "TarvelLauncher: message: "
            "\\x1B]0;owned\\x07\\x1B[2J\\xC2\\x9B2J\\x7F\\x00\xc3\xa9\xe2\x80\xa6\n");
}

TEST_F(ConsoleTest, ConfirmationAnswers) {
  struct Case {
    const char* input;
    bool ok;
  };
  // Each case reads exactly one line; the next case's line is not taken early.
  Feed("OK\nOK\r\nCancel\nok\n oK \t\n\nOKAY\nOK");
  EndInput();  // the last line needs the end of input to be complete
  // The names describe the lines fed above, in the same order. Blanks around the answer and its
  // case do not count, but the whole line must match, so OKAY is refused.
  for (const Case& c :
       {Case{"OK", true}, Case{"OK CR LF", true}, Case{"Cancel", false}, Case{"ok", true},
        Case{" oK with blanks around", true}, Case{"empty line", false}, Case{"OKAY", false},
        Case{"OK at the end without line feed", true}}) {
    EXPECT_EQ(ui::ConfirmInformation("If you modify this file, please restart this application"),
              c.ok)
        << c.input;
  }
  EXPECT_FALSE(ui::ConfirmInformation("after the end of input")) << "end of input is Cancel";
  const std::string line =
      "TarvelLauncher: confirm: If you modify this file, please restart this application\n";
  std::string expected;
  // One question for each of the eight cases; a new case needs a new count here.
  for (int i = 0; i < 8; ++i) expected += line;
  EXPECT_EQ(Transcript(), expected + "TarvelLauncher: confirm: after the end of input\n");
}

TEST_F(ConsoleTest, TrayStarterAndFormLines) {
  const testsupport::TempDir dir("tarvel-ui-console-icon");
  const std::string icoPath = dir.WriteFile("app.ico", testsupport::IcoBuilder().Image(4).Bytes());
  {
    ui::TLMDTrayIcon tray;
    tray.SetIcon(platform::TIcon("builtin"));
    tray.SetActive(true);  // writes nothing
    // A hint is cut to 63 characters, so 70 letters come out as 63.
    tray.SetHint(std::string(70, 'L'));
    tray.SetHint("");
    tray.SetHint("two\nlines");
    EXPECT_THROW(tray.LoadIconFromFile(dir.Root()), EFOpenError);  // no line
    tray.LoadIconFromFile(icoPath);
    ui::TLMDStarter starter;
    starter.Command = "notepad";
    // Without parameters the line still has the blank after the command.
    starter.Execute();
    starter.Parameters = "/a dir/app.log";
    starter.Execute();
    ui::TForm about;
    about.SetCaption("About - Demo");
    about.Show();
    about.Show();
  }
  // Read after the block has closed, so the exact match also shows that destroying the tray, the
  // starter and the form writes nothing.
  EXPECT_EQ(Transcript(), "TarvelLauncher: tray: hint: " + std::string(63, 'L') +
                              "\n"
                              "TarvelLauncher: tray: hint: \n"
                              "TarvelLauncher: tray: hint: two\\nlines\n"
                              "TarvelLauncher: tray: icon: " +
                              icoPath +
                              "\n"
                              "TarvelLauncher: start: notepad \n"
                              "TarvelLauncher: start: notepad /a dir/app.log\n"
                              "TarvelLauncher: about: About - Demo\n"
                              "TarvelLauncher: about: About - Demo\n");
}

// The launcher's tray menu, each handler counting its calls.
class ConsoleMenuTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    const std::pair<ui::TMenuItem*, const char*> items[] = {
        {&FEditLogs, "Edit Logs"}, {&FEditConfiguration, "Edit Configuration"},
        {&FEditSeparator, "-"},    {&FRestart, "Restart"},
        {&FAbout, "About"},        {&FAboutSeparator, "-"},
        {&FExit, "Exit"}};
    for (const auto& [item, caption] : items) {
      item->Caption = caption;
      FMenu.Items.push_back(item);
      // The caption is copied into a string owned by the handler, which runs long after this loop
      // has ended.
      item->OnClick = [this, caption = std::string(caption)] { FRan += caption + ";"; };
    }
    FRestart.Visible = false;
    // Replaces the handler set in the loop: Exit must also end Run(), or the test would wait for
    // more input.
    FExit.OnClick = [this] {
      FRan += "Exit;";
      ui::Application.Terminate();
    };
    // The question is asked from inside a running command, so its answer is the next line of the
    // same input.
    FEditConfiguration.OnClick = [this] {
      FRan += ui::ConfirmInformation("restart?") ? "Config OK;" : "Config Cancel;";
    };
    FTray.PopupMenu = &FMenu;
    FTray.OnDblClick = [this] { FRan += "DblClick;"; };
    FTray.SetActive(true);
  }
  void TearDown() override {
    // The tray is switched off while the backend still exists; the base class removes that next.
    FTray.SetActive(false);
    ConsoleTest::TearDown();
  }

  // FMenu holds plain pointers to these items. Declared before it, they are destroyed after it.
  ui::TMenuItem FEditLogs, FEditConfiguration, FEditSeparator, FRestart, FAbout, FAboutSeparator,
      FExit;
  ui::TPopupMenu FMenu;
  ui::TLMDTrayIcon FTray;
  std::string FRan;
};

TEST_F(ConsoleMenuTest, CommandsAreTheVisibleCaptions) {
  Feed(
      "Edit Logs\n"
      "Restart\n"  // hidden: cannot be run
      "-\n"        // a separator is no command
      "about\n"    // captions are matched without regard to case
      "About\r\n"  // a trailing CR is dropped
      "Edit Configuration\nOK\n"
      "Edit Configuration\nno\n"
      "DblClick\n"
      "nonsense\n"
      "\x1b]0;title\x07\x1b[2J\n"  // echoed without driving the terminal
      "\n"
      "Exit\n"
      "About\n");  // after Exit: never read
  ui::Application.Run();
  EXPECT_TRUE(ui::Application.Terminated());
  // The lines OK and no were taken as answers, so neither is reported as an unknown command. The
  // empty line leaves no trace either.
  EXPECT_EQ(FRan, "Edit Logs;About;About;Config OK;Config Cancel;DblClick;Exit;");
  // The list leaves out the hidden Restart and the separators, and puts DblClick before Exit
  // although it is no menu item.
  const std::string unknown = "; commands: Edit Logs, Edit Configuration, About, DblClick, Exit\n";
  EXPECT_EQ(Transcript(), "TarvelLauncher: console: unknown command \"Restart\"" + unknown +
                              "TarvelLauncher: console: unknown command \"-\"" + unknown +
                              "TarvelLauncher: confirm: restart?\n"
                              "TarvelLauncher: confirm: restart?\n"
                              "TarvelLauncher: console: unknown command \"nonsense\"" +
                              unknown +
                              "TarvelLauncher: console: unknown command "
                              "\"\\x1B]0;title\\x07\\x1B[2J\"" +
                              unknown);
}

TEST_F(ConsoleMenuTest, OverlongLineIsIgnoredAndTheNextCommandRuns) {
  Feed("Edit Logs\n");
  // 200 KiB is more than a pipe holds by default on Linux, so this write can finish only while
  // Run() is reading. On the test's own thread it would block before the loop started.
  std::thread writer([this] { Feed(std::string(200 * 1024, 'A') + "\nAbout\nExit\n"); });
  ui::Application.Run();
  writer.join();
  EXPECT_EQ(FRan, "Edit Logs;About;Exit;");
}

TEST_F(ConsoleMenuTest, TerminatedBeforeTheLoopReadsNothing) {
  Feed("About\n");
  // Run() must honour an earlier Terminate(): it returns at once and leaves the waiting line
  // alone.
  ui::Application.Terminate();
  ui::Application.Run();
  EXPECT_EQ(FRan, "");
}

}  // namespace
