// The toolkit's shared logic over a recording backend: the application object, the
// exception report, handler dispatch, message boxes, tray icon, starter and forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "IconBytes.h"
#include "RecordingBackend.h"
#include "platform/Exception.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/LMDStarter.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"

namespace {

using ::testing::ElementsAre;
using testsupport::RecordingBackend;

// The rule compares only the last character with '.' (0x2E): anything larger gets a full stop,
// anything else stays as it is. So "digit 1" ends in 0x31 and gains one, while "dash -" ends in
// 0x2D and does not. The last byte of the accented case is 0xA9, which is 169 unsigned but -87 as
// a signed char, so a signed comparison would leave the stop out. An empty message has no last
// character and stays empty.
TEST(ExceptionReportText, AppendsAFullStopAfterCharactersAbovePeriod) {
  struct Case {
    std::string message, report;
  };
  const Case cases[] = {
      {"", ""},
      {"Could not create JVM", "Could not create JVM."},
      {"ends in a stop.", "ends in a stop."},
      {"digit 1", "digit 1."},
      {"slash /", "slash /."},          // '/' sorts just above '.'
      {"dash -", "dash -"},             // '-' just below
      {"comma,", "comma,"},             // below
      {"bang!", "bang!"},               // below
      {"blank ", "blank "},             // below
      {"line\r", "line\r"},             // control characters are below
      {"quote'", "quote'"},             // below
      {"colon:", "colon:."},            // above
      {"caf\xc3\xa9", "caf\xc3\xa9."},  // a byte above 127 counts as large, not negative
  };
  for (const Case& c : cases) EXPECT_EQ(ui::ExceptionReportText(c.message), c.report) << c.message;
}

// ui::Application is one global object, so each test installs a fresh backend in it and resets it
// afterwards. FBackend only observes: the unique_ptr is handed over to the application, and the
// pointer must not be used after TearDown.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These arrays die when SetUp returns, yet tests read the parameters later, so the application
    // must hold copies of its own.
    char prog[] = "TarvelLauncher", p1[] = "demo profile", p2[] = "other.ini";
    char* argv[] = {prog, p1, p2, nullptr};
    ui::Application.Initialize(3, argv, [this](ui::BackendHost&) {
      auto backend = std::make_unique<RecordingBackend>();
      // The raw pointer is taken before the return gives up ownership; afterwards there would be
      // no way to reach the recorder's calls.
      FBackend = backend.get();
      return backend;
    });
    ui::Application.SetTitle("TarvelLauncher");
  }
  void TearDown() override { ui::Application.Initialize(0, nullptr, nullptr); }
  std::vector<std::string>& Calls() { return FBackend->Calls(); }

  RecordingBackend* FBackend = nullptr;
};

// The editor a desktop backend starts through its host: a start that fails is said in a
// plain message that names the file; one that succeeds says nothing.
TEST(ToolkitEditorStart, FailureIsShownNamingTheFile) {
  // Filled in by the factory below, so that the test can call the host just as a backend would.
  ui::BackendHost* host = nullptr;
  RecordingBackend* backend = nullptr;
  char prog[] = "TarvelLauncher";
  char* argv[] = {prog, nullptr};
  ui::Application.Initialize(1, argv, [&](ui::BackendHost& h) {
    host = &h;
    auto made = std::make_unique<RecordingBackend>();
    backend = made.get();
    return made;
  });
  ui::Application.SetTitle("TarvelLauncher");
  ASSERT_NE(host, nullptr);
  const char* path = std::getenv("PATH");
  // Copied into a string at once, because the setenv below may invalidate the pointer that getenv
  // returned.
  const std::string savedPath = path != nullptr ? path : "";
  // With no usable directory in PATH the start fails in the same way on every machine, whether or
  // not xdg-open is installed.
  setenv("PATH", "/nonexistent", 1);
  host->StartEditor("notepad", "/app dir/logs/app.log", "");
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(backend->Calls(),
            std::vector<std::string>{"message|TarvelLauncher|Cannot open \"/app dir/logs/app.log\" "
                                     "in the editor: xdg-open was not found in the directories of "
                                     "PATH; install xdg-utils"});
  ui::Application.Initialize(0, nullptr, nullptr);
}

// The count leaves out the program name, so three arguments give 2, while ParamStr(0) still
// returns that name. An index outside the range, here 3 and -1, gives empty text.
TEST_F(ToolkitTest, CommandLineParameters) {
  EXPECT_EQ(ui::Application.ParamCount(), 2);
  EXPECT_EQ(ui::Application.ParamStr(0), "TarvelLauncher");
  EXPECT_EQ(ui::Application.ParamStr(1), "demo profile");
  EXPECT_EQ(ui::Application.ParamStr(2), "other.ini");
  EXPECT_EQ(ui::Application.ParamStr(3), "");
  EXPECT_EQ(ui::Application.ParamStr(-1), "");
}

// The first Run records "loop" and Terminate records "wake". The second Run records nothing, since
// the terminated state persists and is checked before the backend's loop is entered.
TEST_F(ToolkitTest, TerminateWakesTheLoopAndRunThenReturnsAtOnce) {
  ui::Application.Run();
  ui::Application.Terminate();
  EXPECT_TRUE(ui::Application.Terminated());
  ui::Application.Run();
  EXPECT_THAT(Calls(), ElementsAre("loop", "wake"));
}

// Covers the toolkit's own exception, a standard one and a thrown value of neither kind, which has
// no text and gets a fixed message. The reports follow the full-stop rule: "a.B" gains one and
// "done." does not. None of them leaves Dispatch, and an empty handler is skipped without a
// report.
TEST_F(ToolkitTest, DispatchReportsWhatEscapesAHandler) {
  bool ran = false;
  ui::Application.Dispatch([&] { ran = true; });
  ui::Application.Dispatch([] { throw Exception("Could not find class a.B"); });
  ui::Application.Dispatch([] { throw std::runtime_error("done."); });
  ui::Application.Dispatch([] { throw 42; });
  ui::Application.Dispatch(nullptr);
  EXPECT_TRUE(ran);
  EXPECT_THAT(Calls(),
              ElementsAre("error|TarvelLauncher|Could not find class a.B.",
                          "error|TarvelLauncher|done.", "error|TarvelLauncher|Unknown exception."));
}

// A plain message carries the application's title, while a confirmation carries the fixed caption
// "Information". ConfirmAnswer is the reply the recording backend gives, and it must come back
// unchanged.
TEST_F(ToolkitTest, MessageBoxCaptions) {
  ui::ShowMessage("Error [ReadIni]: x");
  FBackend->ConfirmAnswer = true;
  EXPECT_TRUE(ui::ConfirmInformation("restart"));
  FBackend->ConfirmAnswer = false;
  EXPECT_FALSE(ui::ConfirmInformation("restart"));
  EXPECT_THAT(Calls(), ElementsAre("message|TarvelLauncher|Error [ReadIni]: x",
                                   "confirm|Information|restart", "confirm|Information|restart"));
}

TEST_F(ToolkitTest, MenuItemClickRunsThroughDispatch) {
  ui::TMenuItem item;
  item.Caption = "Edit Logs";
  item.Click();  // no handler: nothing
  item.OnClick = [] { throw Exception("boom"); };
  item.Click();
  // The exception ends in a report and never reaches the caller of Click.
  EXPECT_THAT(Calls(), ElementsAre("error|TarvelLauncher|boom."));
}

// Only the text handed to the backend is cut, and Hint() keeps all of it. The second label has 60
// + 6 = 66 characters, so its last three are lost and the tip ends in "abc". Hints set while the
// icon is inactive are stored without a call to the backend.
TEST_F(ToolkitTest, TrayIconShowsAtMost63CharactersAndKeepsTheWholeHint) {
  ui::TLMDTrayIcon tray;
  tray.SetIcon(platform::TIcon("builtin"));
  tray.SetHint(std::string(64, 'a'));  // set before activation: shown cut at activation
  tray.SetActive(true);
  tray.SetActive(true);  // already active: nothing new
  const std::string label = std::string(60, 'x') + "abcdef";
  tray.SetHint(label);
  EXPECT_EQ(tray.Hint(), label);
  tray.SetHint("");
  tray.SetActive(false);
  tray.SetHint("hidden");  // not shown: no call
  EXPECT_THAT(Calls(), ElementsAre("tray|builtin|" + std::string(63, 'a'),
                                   "tip|" + std::string(60, 'x') + "abc", "tip|", "tray removed"));
}

TEST_F(ToolkitTest, TrayIconLoadsItsImageOrKeepsTheOldOne) {
  const testsupport::TempDir dir("tarvel-ui-tray-icon");
  const std::string ico = testsupport::IcoBuilder().Image(4).Bytes();
  const std::string good = dir.WriteFile("app.ico", ico);
  const std::string bad = dir.WriteFile("bad.ico", "not an icon");
  {
    ui::TLMDTrayIcon tray;
    tray.SetIcon(platform::TIcon("builtin"));
    tray.SetActive(true);
    // Both failures must be raised before the icon is replaced: the old image stays, and the
    // backend hears nothing of them. A file with bad content and a path that cannot be opened as a
    // file raise different types.
    EXPECT_THROW(tray.LoadIconFromFile(bad), EInvalidGraphic);
    EXPECT_THROW(tray.LoadIconFromFile(dir.Root()), EFOpenError);
    EXPECT_EQ(tray.Icon().Bytes(), "builtin");
    tray.LoadIconFromFile(good);
    EXPECT_EQ(tray.Icon().Bytes(), ico);
  }
  // The removal is recorded although the test never deactivates the icon: the destructor does it
  // at the end of the block. The check therefore has to stand outside that block.
  EXPECT_THAT(Calls(), ElementsAre("tray|builtin|", "icon|" + ico + "|" + good, "tray removed"));
}

TEST_F(ToolkitTest, StarterHandsItsSettingsToTheBackend) {
  ui::TLMDStarter starter;
  starter.Command = "notepad";
  starter.Parameters = "/launcher dir/app.log";
  starter.Execute();
  // The last field is empty because the test leaves that setting alone.
  EXPECT_THAT(Calls(), ElementsAre("start|notepad|/launcher dir/app.log|"));
}

// Before the first Show there is no window, so setting the caption and hiding make no backend
// call. The second Show reuses the window, which is why "form" appears once. "form destroyed"
// comes from the destructor, so the calls are compared after the block ends.
TEST_F(ToolkitTest, FormWindowIsMadeOnFirstShowAndFollowsTheCaption) {
  {
    ui::TForm form;
    form.SetCaption("About");  // no window yet
    form.Hide();
    EXPECT_TRUE(Calls().empty());
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.SetCaption("About - Demo");
    form.Show();
    form.Hide();
    EXPECT_FALSE(form.Visible());
  }
  EXPECT_THAT(Calls(), ElementsAre("form", "show", "caption|About - Demo", "show", "hide",
                                   "form destroyed"));
}

// TARVEL_UI picks the backend; whatever cannot be had ends in the console.
TEST(BackendChoice, FallsBackToTheConsole) {
  // Both display variables are unset so that "qt" finds no screen even when the tests run on a
  // desktop; otherwise that choice might succeed.
  const testsupport::ScopedEnvVar display("DISPLAY", std::nullopt);
  const testsupport::ScopedEnvVar wayland("WAYLAND_DISPLAY", std::nullopt);
  char prog[] = "TarvelLauncher";
  char* argv[] = {prog, nullptr};
  // The last two entries differ: {""} sets the variable to empty text, while {} leaves it unset.
  for (const std::optional<std::string>& choice :
       {std::optional<std::string>("console"), {"qt"}, {"win32"}, {"bogus"}, {""}, {}}) {
    const testsupport::ScopedEnvVar ui("TARVEL_UI", choice);
    // No factory is passed here, unlike in the other tests, so the application chooses the backend
    // itself from the environment. The guard above has to be in place before this call.
    ui::Application.Initialize(1, argv);
    EXPECT_STREQ(ui::Application.GetBackend().Name(), "console") << choice.value_or("(unset)");
  }
  ui::Application.Initialize(0, nullptr, nullptr);
}

}  // namespace
