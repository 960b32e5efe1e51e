// The tray menu once the hosted application has started: the Edit commands with the
// paths read from the profile and the hosted application's configuration, the
// confirmation, About and the double click, the tip, and Exit.
#include <csignal>

#include "E2eFixture.h"

namespace e2e {
namespace {

TEST_F(FakeRuntimeTest, MenuCommandsUseTheProfilesPaths) {
  // A configuration path with blanks, relative to the launcher directory (current by
  // then); the log value comes from its [tarvel] section.
  launcher.WriteFile("conf/app config.cfg",
                     "[other]\nlogfile=wrong.log\n[Tarvel]\nLogFile=logs/app.log\n");
  WriteAppProfile(
      "MainClass=org.example.App\nIcon=icon.ico\nLabel=Menu Test\n"
      "Configfile=conf/app config.cfg\nConfigFileLogItem=logfile\n");
  const RunResult r = Run({"app"},
                          "Edit Logs\n"
                          "Edit Configuration\nOK\n"
                          "Edit Configuration\nCancel\n"
                          "Edit Configuration\nok\n"
                          "About\nDblClick\n"
                          "Exit\n"
                          "About\n");  // after Exit: never served
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({
                       "tray: hint: Menu Test",
                       "tray: icon: " + Dir() + "icon.ico",
                       "start: notepad " + Dir() + "logs/app.log",
                       ConfirmEvent,
                       "start: notepad conf/app config.cfg",
                       ConfirmEvent,
                       ConfirmEvent,
                       "start: notepad conf/app config.cfg",
                       "about: About - Menu Test",
                       "about: About - Menu Test",
                   }));
}

// A termination signal while the confirmation waits for its answer ends the launcher as
// anywhere else: at once, with 128 + n, and nothing is started.
TEST_F(FakeRuntimeTest, SignalWhileTheConfirmationWaitsEndsTheLauncher) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=L\nConfigfile=app.cfg\n");
    auto p = Start({"app"});
    p->Write("Edit Configuration\n");
    ASSERT_TRUE(p->WaitForErr(std::string(ConfirmEvent) + "\n", 30s)) << p->Err();
    EXPECT_TRUE(p->StillRunningAfter(200ms)) << "the confirmation did not wait";
    p->Signal(sig);
    const RunResult r = p->Finish(30s);
    ExpectSignalExit(r, sig);
    EXPECT_EQ(r.err,
              Transcript({"tray: hint: L", "tray: icon: " + Dir() + "icon.ico", ConfirmEvent}));
  }
}

TEST_F(FakeRuntimeTest, ConfirmationAtTheEndOfInputIsCancelAndTheLauncherWaits) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=L\nConfigfile=app.cfg\n");
  auto p = Start({"app"});
  p->Write("Edit Configuration\n");
  p->CloseInput();
  ASSERT_TRUE(p->WaitForErr(std::string(ConfirmEvent) + "\n", 30s)) << p->Err();
  EXPECT_TRUE(p->StillRunningAfter(500ms)) << "the end of input ended the launcher";
  p->Signal(SIGTERM);
  const RunResult r = p->Finish(30s);
  ExpectSignalExit(r, SIGTERM);
  EXPECT_EQ(r.err,
            Transcript({"tray: hint: L", "tray: icon: " + Dir() + "icon.ico", ConfirmEvent}));
}

// The Restart item is hidden: its caption is no command, so main runs only at the first
// start.
TEST_F(FakeRuntimeTest, HiddenRestartItemIsNeverServed) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=L\n");
  const RunResult r = Run({"app"}, "Restart\nrestart\nExit\n");
  ExpectCleanExit(r);
  const std::string commands = "; commands: Edit Logs, Edit Configuration, About, DblClick, Exit";
  EXPECT_EQ(r.err, Transcript({"tray: hint: L", "tray: icon: " + Dir() + "icon.ico",
                               "console: unknown command \"Restart\"" + commands,
                               "console: unknown command \"restart\"" + commands}));
  const std::string log = ReadFile(machine.Path() + "fakejvm.log");
  std::size_t mains = 0;
  for (auto at = log.find("main argc="); at != std::string::npos;
       at = log.find("main argc=", at + 1))
    ++mains;
  EXPECT_EQ(mains, 1u) << log;
}

// Commands are matched without regard to case and the blanks around them, an empty line
// is ignored, and any other line is answered with the commands there are.
TEST_F(FakeRuntimeTest, CommandsIgnoreCaseAndBlanksAndUnknownOnesAreAnswered) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=L\nConfigfile=app.cfg\n");
  const RunResult r = Run({"app"},
                          "  edit logs \t\n"
                          "EDIT CONFIGURATION\n  Ok \n"
                          "\n   \n"
                          "abOUT\n dblclick\n"
                          "Edit  Logs\n"
                          "help\n"
                          " exit \n"
                          "About\n");  // after Exit: never served
  ExpectCleanExit(r);
  const std::string commands = "; commands: Edit Logs, Edit Configuration, About, DblClick, Exit";
  EXPECT_EQ(r.err, Transcript({
                       "tray: hint: L",
                       "tray: icon: " + Dir() + "icon.ico",
                       "start: notepad " + Dir(),
                       ConfirmEvent,
                       "start: notepad app.cfg",
                       "about: About - L",
                       "about: About - L",
                       "console: unknown command \"Edit  Logs\"" + commands,
                       "console: unknown command \"help\"" + commands,
                   }));
}

// Where Edit Logs points, by what the profile and the configuration file hold.
struct LogFileCase {
  const char* name;
  std::string profileKeys;  // besides MainClass, Icon and Label
  std::string configText;   // written to app.cfg unless empty
  std::string expected;     // after the launcher directory
  friend void PrintTo(const LogFileCase& c, std::ostream* os) { *os << c.name; }
};

class LogFileTest : public FakeRuntimeTest, public ::testing::WithParamInterface<LogFileCase> {};

TEST_P(LogFileTest, EditLogsStartsTheEditorOnTheLauncherDirPlusTheValue) {
  const LogFileCase& c = GetParam();
  if (!c.configText.empty()) launcher.WriteFile("app.cfg", c.configText);
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=L\n" + c.profileKeys);
  const RunResult r = Run({"app"}, "Edit Logs\nExit\n");
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: L", "tray: icon: " + Dir() + "icon.ico",
                               "start: notepad " + Dir() + c.expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, LogFileTest,
    ::testing::Values(
        LogFileCase{"NoConfigfileKey", "ConfigFileLogItem=log\n", "[tarvel]\nlog=a.log\n", ""},
        LogFileCase{"NoLogItemKey", "Configfile=app.cfg\n", "[tarvel]\nlog=a.log\n", ""},
        LogFileCase{"ConfigFileMissing", "Configfile=gone.cfg\nConfigFileLogItem=log\n", "", ""},
        LogFileCase{"NoTarvelSection", "Configfile=app.cfg\nConfigFileLogItem=log\n",
                    "[other]\nlog=a.log\n", ""},
        LogFileCase{"AbsoluteValueStillGetsTheDir", "Configfile=app.cfg\nConfigFileLogItem=log\n",
                    "[tarvel]\nlog=/var/log/app.log\n", "/var/log/app.log"},
        LogFileCase{"QuotedValueWithBlanks", "Configfile=app.cfg\nConfigFileLogItem=log\n",
                    "[tarvel]\nlog = \"my logs/today's log.txt\" \n", "my logs/today's log.txt"},
        LogFileCase{"ConfigfileGivenAbsolute",
                    "Configfile=/nonexistent/dir/app.cfg\nConfigFileLogItem=log\n", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The tip shows at most 63 characters of the label; the About caption shows all of it.
struct LabelCase {
  const char* name;
  std::string label;
  std::string tip;
  std::string caption;
  friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class LabelTest : public FakeRuntimeTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTest, TipIsCutAndAboutCaptionIsWhole) {
  const LabelCase& c = GetParam();
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=" + c.label + "\n");
  const RunResult r = Run({"app"}, "DblClick\nAbout\nExit\n");
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: " + c.tip, "tray: icon: " + Dir() + "icon.ico",
                               "about: About - " + c.caption, "about: About - " + c.caption}));
}

const std::string k63(63, 'x');

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTest,
    ::testing::Values(LabelCase{"Empty", "", "", ""}, LabelCase{"Exactly63", k63, k63, k63},
                      LabelCase{"Longer", k63 + "YZ and more", k63, k63 + "YZ and more"},
                      // A profile value is cut at 2047 characters.
                      LabelCase{"LongerThanAProfileValue", std::string(3000, 'L'),
                                std::string(63, 'L'), std::string(2047, 'L')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
