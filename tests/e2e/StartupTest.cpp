// Start-up: the command line, the runtime search as the launcher reports it, the launch
// profile and its failures. Each failure shows exactly one message; a profile error ends
// the launcher by itself, a missing runtime leaves it in the tray until Exit.
#include <csignal>
#include <filesystem>

#include "E2eFixture.h"

namespace e2e {
namespace {

// `text` with "{dir}" replaced by the launcher directory and "{machine}" by the
// machine directory.
std::string Expand(std::string text, const std::string& dir, const std::string& machine) {
  const std::vector<std::pair<std::string, std::string>> marks = {{"{dir}", dir},
                                                                  {"{machine}", machine}};
  for (const auto& [mark, value] : marks)
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), value);
      at += value.size();
    }
  return text;
}

TEST_F(LauncherTest, NoParameterPointsToTheBatchFilesAndSearchesNoRuntime) {
  // A registry that would fail the runtime search loudly, were it made.
  WriteRegistry(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
      "\"RuntimeLib\"=\"" +
      launcher.Executable() + "\"\n\"JavaHome\"=dword:00000001\n");
  const RunResult r = Run({}, "");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"message: Please do not run this application directly.\\r"
                               "Use batch files located in:\\r" +
                               Dir()}));
}

TEST_F(LauncherTest, NoRuntimeIsReportedAndTheMenuStillServes) {
  // No registry file, an empty system directory, nothing on PATH.
  const RunResult r = Run({"app"}, "Edit Logs\nEdit Configuration\nOK\nAbout\nDblClick\nExit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({
                       "error: MS Java runtime not found.",
                       NoRuntimeNote(),
                       "start: notepad ",
                       ConfirmEvent,
                       "start: notepad ",
                       "about: About - ",
                       "about: About - ",
                   }));
}

// A standard error whose reader has gone: the transcript is lost, the launcher is not.
TEST_F(LauncherTest, ClosedStandardErrorDoesNotEndTheLauncher) {
  auto p = Start({"app"});
  p->CloseErrorReader();
  p->Write("About\nExit\n");
  ExpectFailedStartupExit(p->Finish(30s));  // no runtime: a failed start-up's status
}

// Without a runtime there is no VM to take the termination signals over: the launcher's
// own handler ends it with 128 + n, as a java process ends.
TEST_F(LauncherTest, NoRuntimeWaitsAfterTheEndOfInputUntilASignalEndsIt) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    auto p = Start({"app"});
    p->CloseInput();
    ASSERT_TRUE(p->WaitForErr("error: MS Java runtime not found.\n", 30s)) << p->Err();
    EXPECT_TRUE(p->StillRunningAfter(500ms)) << "the end of input ended the launcher";
    p->Signal(sig);
    const RunResult r = p->Finish(30s);
    ExpectSignalExit(r, sig);
    EXPECT_EQ(r.err, Transcript({"error: MS Java runtime not found.", NoRuntimeNote()}));
  }
}

// A start under nohup (SIGHUP ignored) keeps SIGHUP ignored: a hang-up does not end
// the launcher, and the other termination signals still do.
TEST_F(LauncherTest, SighupIgnoredAtTheStartStaysIgnored) {
  auto p = Start({"app"}, {SIGHUP});
  ASSERT_TRUE(p->WaitForErr("error: MS Java runtime not found.\n", 30s)) << p->Err();
  EXPECT_TRUE(p->Ignores(SIGHUP));
  p->Signal(SIGHUP);
  p->Write("About\n");
  EXPECT_TRUE(p->WaitForErr("about: About - \n", 30s)) << "a hang-up ended the launcher";
  p->Signal(SIGTERM);
  ExpectSignalExit(p->Finish(30s), SIGTERM);
}

TEST_F(LauncherTest, DamagedRegistryValueEndsTheSearchWithItsOwnReport) {
  // A "JavaHome" stored as a number: the search stops at once (no full stop is added
  // after the closing quote, which sorts below '.').
  WriteRegistry(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
      "\"RuntimeLib\"=\"" +
      launcher.Executable() + "\"\n\"JavaHome\"=dword:00000001\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"error: Invalid data type for 'JavaHome'"}));
}

struct ProfileErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;  // relative to the launcher directory
  std::vector<std::string> events;           // with "{dir}" and "{machine}", see Expand
  friend void PrintTo(const ProfileErrorCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileErrorTest : public FakeRuntimeTest,
                         public ::testing::WithParamInterface<ProfileErrorCase> {};

TEST_P(ProfileErrorTest, ShowsOneMessageAndEndsWithoutStartingAnything) {
  const ProfileErrorCase& c = GetParam();
  const auto expand = [&](const std::string& t) { return Expand(t, Dir(), machine.Path()); };
  for (const auto& [name, text] : c.files) {
    if (name.back() == '/')
      std::filesystem::create_directories(Dir() + name);
    else
      launcher.WriteFile(name, text);
  }
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  std::vector<std::string> args, events;
  for (const auto& a : c.args) args.push_back(expand(a));
  for (const auto& e : c.events) events.push_back(expand(e));

  const RunResult r = Run(args, "");  // no input: the launcher must end by itself
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript(events));
  EXPECT_FALSE(std::filesystem::exists(machine.Path() + "fakejvm.log"))
      << "a VM was created after a profile error";
}

const char* const GoodSection = "[app]\nMainClass=org.example.App\nIcon=icon.ico\n";

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileErrorTest,
    ::testing::Values(
        ProfileErrorCase{"ProfileFileMissing",
                         {"app"},
                         {},
                         {"message: Error [ReadIni]: {dir}TarvelLaunch.ini not found"}},
        ProfileErrorCase{"SecondParameterNamesAMissingFile",
                         {"app", "other.ini"},
                         {{"TarvelLaunch.ini", GoodSection}},
                         {"message: Error [ReadIni]: {dir}other.ini not found"}},
        // An absolute second parameter that names no file is reported under the
        // launcher directory's name for it.
        ProfileErrorCase{"AbsoluteSecondParameterNamingNoFile",
                         {"app", "{machine}missing.ini"},
                         {{"TarvelLaunch.ini", GoodSection}},
                         {"message: Error [ReadIni]: {dir}{machine}missing.ini not found"}},
        ProfileErrorCase{"AbsoluteSecondParameterNamingADirectory",
                         {"app", "{machine}home"},
                         {{"TarvelLaunch.ini", GoodSection}},
                         {"message: Error [ReadIni]: {dir}{machine}home not found"}},
        ProfileErrorCase{"ProfileFileIsADirectory",
                         {"app", "profiles"},
                         {{"profiles/", ""}},
                         {"message: Error [ReadIni]: {dir}profiles not found"}},
        ProfileErrorCase{"SectionAbsent",
                         {"app"},
                         {{"TarvelLaunch.ini", "[other]\nMainClass=x\n"}},
                         {"message: Error [ReadIni]: Section \"app\" not found in "
                          "{dir}TarvelLaunch.ini",
                          "note: the file has the section [other]; the first parameter names "
                          "one of them"}},
        ProfileErrorCase{
            "SectionWithoutKeys",
            {"app"},
            {{"TarvelLaunch.ini",
              "[app]\n; only a comment\nno equals sign here\n\n[Other]\nMainClass=x\n"
              "[third]\nx=\n"}},
            {"message: Error [ReadIni]: Section \"app\" not found in "
             "{dir}TarvelLaunch.ini",
             "note: the file has the sections [Other], [third]; the first parameter names one "
             "of them"}},
        ProfileErrorCase{"IconKeyAbsentNamesTheLauncherDir",
                         {"app"},
                         {{"TarvelLaunch.ini", "[app]\nMainClass=x\nLabel=No Icon\n"}},
                         {"tray: hint: No Icon", "message: Error [ReadIni]: Cannot open file {dir}",
                          "note: the profile names no icon: add Icon=<name>.ico, a file in {dir}"}},
        ProfileErrorCase{
            "IconFileMissing",
            {"app"},
            {{"TarvelLaunch.ini", "[app]\nMainClass=x\nIcon=gone.ico\nLabel=L\n"}},
            {"tray: hint: L", "message: Error [ReadIni]: Cannot open file {dir}gone.ico",
             "note: Icon=gone.ico names {dir}gone.ico, which does not exist"}},
        ProfileErrorCase{"IconIsADirectory",
                         {"app"},
                         {{"TarvelLaunch.ini", "[app]\nIcon=icons\nLabel=L\n"}, {"icons/", ""}},
                         {"tray: hint: L", "message: Error [ReadIni]: Cannot open file {dir}icons",
                          "note: Icon=icons names {dir}icons, a folder: name the .ico file in it"}},
        ProfileErrorCase{"IconFileIsNoIcon",
                         {"app"},
                         {{"TarvelLaunch.ini", "[app]\nIcon=notes.ico\nLabel=L\n"},
                          {"notes.ico", "this is a text file, not an icon\n"}},
                         {"tray: hint: L", "message: Error [ReadIni]: Icon image is not valid",
                          "note: Icon=notes.ico names {dir}notes.ico, no picture that the tray "
                          "can show, not an icon (.ico): make one with tarvel-png-to-ico from a "
                          "PNG picture"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile that reads: the tip and the icon are shown, the first start is made, and the
// launcher serves its menu until Exit. Checked with what varies the way in.
struct ProfileFoundCase {
  const char* name;
  std::vector<std::string> args;
  std::string fileName;
  std::string text;
  friend void PrintTo(const ProfileFoundCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileFoundTest : public FakeRuntimeTest,
                         public ::testing::WithParamInterface<ProfileFoundCase> {};

TEST_P(ProfileFoundTest, StartsAndServesTheMenu) {
  const ProfileFoundCase& c = GetParam();
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  launcher.WriteFile(c.fileName, c.text);
  const RunResult r = Run(c.args, "About\nExit\n");
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Found", "tray: icon: " + Dir() + "icon.ico",
                               "about: About - Found"}));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileFoundTest,
    ::testing::Values(
        ProfileFoundCase{"DefaultFile",
                         {"app"},
                         "TarvelLaunch.ini",
                         "[app]\nMainClass=org.example.App\nIcon=icon.ico\nLabel=Found\n"},
        ProfileFoundCase{"SectionInCapitals",
                         {"app"},
                         "TarvelLaunch.ini",
                         "[APP]\nMAINCLASS=org.example.App\nicon=icon.ico\nlabel=Found\n"},
        ProfileFoundCase{
            "SecondParameterRelativeToTheLauncherDir",
            {"app", "profiles/more.ini", "third", "fourth"},
            "profiles/more.ini",
            "[other]\nLabel=Wrong\n[app]\nMainClass=a.B\nIcon=icon.ico\nLabel=Found\n"},
        ProfileFoundCase{"QuotedAndPaddedValues",
                         {"app"},
                         "TarvelLaunch.ini",
                         "[app]\nMainClass=\"a.B\"\n  Icon =  \"icon.ico\"  \nLabel='Found'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first start fails or the hosted main ends with a Java exception: at most the one
// message, and the launcher stays in the tray with its menu working.
struct FirstStartCase {
  const char* name;
  std::map<std::string, std::string> fakeSwitches;
  std::vector<std::string> shown;
  friend void PrintTo(const FirstStartCase& c, std::ostream* os) { *os << c.name; }
};

class FirstStartTest : public FakeRuntimeTest,
                       public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, LauncherStaysUpAndServesTheMenu) {
  const FirstStartCase& c = GetParam();
  for (const auto& [name, value] : c.fakeSwitches) env[name] = value;
  WriteAppProfile("MainClass=org.example.App\nMainArgs=a b\nIcon=icon.ico\nLabel=First\n");
  const RunResult r = Run({"app"}, "About\nExit\n");
  // A main that ends with a Java exception was started: status 0; a failed start, 1.
  if (c.shown.empty())
    ExpectCleanExit(r);
  else
    ExpectFailedStartupExit(r);
  std::vector<std::string> events = {"tray: hint: First", "tray: icon: " + Dir() + "icon.ico"};
  events.insert(events.end(), c.shown.begin(), c.shown.end());
  events.push_back("about: About - First");
  EXPECT_EQ(r.err, Transcript(events));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FirstStartTest,
    ::testing::Values(
        FirstStartCase{"MainNotFound",
                       {{"FAKEJVM_NO_MAIN", "1"}},
                       {"message: Error [TrayRestartClick]: Could not find main method in class "
                        "org.example.App"}},
        FirstStartCase{"VmNotCreated",
                       {{"FAKEJVM_FAIL_CREATE", "1"}},
                       {"message: Error [TrayRestartClick]: Could not create JVM"}},
        FirstStartCase{"MainThrowsJavaException", {{"FAKEJVM_THROW_MAIN", "1"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeRuntimeTest, FirstStartHandsMainTheArgumentTextWhole) {
  WriteAppProfile(
      "MainClass=org.example.App\nMainArgs=  -config \"my app.cfg\" --verbose \nIcon=icon.ico\n");
  ExpectCleanExit(Run({"app"}, "Exit\n"));
  const std::string log = ReadFile(machine.Path() + "fakejvm.log");
  EXPECT_NE(log.find("findclass org/example/App\n"), std::string::npos) << log;
  EXPECT_NE(log.find("main argc=1\nmain arg[0]=-config \"my app.cfg\" --verbose\n"),
            std::string::npos)
      << log;
}

// A jar whose name holds the list separator cannot be named in the class path text: it
// is left out, and the start-up trace says so.
TEST_F(FakeRuntimeTest, JarWithTheListSeparatorInItsNameIsLeftOutAndTraced) {
  machine.WriteFile("jars/a:b.jar", "");
  machine.WriteFile("jars/ok.jar", "");
  env["JARS_DIR"] = machine.Path() + "jars";
  env["TARVEL_TRACE_STARTUP"] = "1";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectCleanExit(r);
  EXPECT_NE(r.err.find("TarvelLauncher: startup: class path: " + machine.Path() +
                       "jars/a:b.jar left out: its name holds the list separator"),
            std::string::npos)
      << r.err;
  const std::string log = ReadFile(machine.Path() + "fakejvm.log");
  EXPECT_NE(log.find(":" + machine.Path() + "jars/ok.jar"), std::string::npos) << log;
  EXPECT_EQ(log.find("a:b.jar"), std::string::npos) << log;
  EXPECT_EQ(log.find(machine.Path() + "jars/a"), std::string::npos) << log;
}

// A VMOptions value cut by the profile reader is said in the trace too.
TEST_F(FakeRuntimeTest, VMOptionsCutIsTraced) {
  std::string options;
  for (int i = 0; i < 300; ++i) options += "-Dkey" + std::to_string(i) + "=value ";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nVMOptions=" + options + "\n");
  env["TARVEL_TRACE"] = "1";
  env["TARVEL_TRACE_FILE"] = machine.Path() + "trace.log";
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectCleanExit(r);
  const std::string traced = ReadFile(machine.Path() + "trace.log");
  EXPECT_NE(traced.find("TarvelLauncher: trace: vm: VMOptions is longer than the 2047 "
                        "characters a profile value holds and is cut there"),
            std::string::npos)
      << traced;
  EXPECT_NE(traced.find("VMOptions=@<file>\n"), std::string::npos) << traced;
}

// TARVEL_TRACE_FILE takes the trace, appended, off standard error, which keeps the
// transcript alone; a file that cannot be written is said once and the trace stays on
// standard error.
TEST_F(FakeRuntimeTest, TraceFileTakesTheTraceAndLeavesTheTranscript) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Traced\n");
  const std::string traceFile = machine.Path() + "trace.log";
  machine.WriteFile("trace.log", "an earlier line\n");
  env["TARVEL_TRACE"] = "1";
  env["TARVEL_TRACE_FILE"] = traceFile;
  const std::string transcript =
      Transcript({"tray: hint: Traced", "tray: icon: " + Dir() + "icon.ico"});
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, transcript);
  const std::string traced = ReadFile(traceFile);
  EXPECT_EQ(traced.rfind("an earlier line\n", 0), 0u) << traced;
  EXPECT_NE(traced.find("TarvelLauncher: trace: runtime: "), std::string::npos) << traced;
  EXPECT_NE(traced.find("TarvelLauncher: trace: vm: library "), std::string::npos) << traced;
  EXPECT_NE(traced.find("TarvelLauncher: startup: "), std::string::npos) << traced;

  machine.MakeDir("no-file");
  env["TARVEL_TRACE_FILE"] = machine.Path() + "no-file";
  const RunResult refused = Run({"app"}, "Exit\n");
  ExpectCleanExit(refused);
  const std::string said = "TarvelLauncher: trace: the trace file " + machine.Path() +
                           "no-file cannot be written; the trace goes to standard error\n";
  EXPECT_EQ(refused.err.find(said), 0u) << refused.err;
  EXPECT_EQ(refused.err.find(said, 1), std::string::npos) << "said once";
  EXPECT_NE(refused.err.find("TarvelLauncher: trace: vm: library "), std::string::npos)
      << refused.err;
}

TEST_F(LauncherTest, RuntimeLibraryThatCannotBeLoadedIsReported) {
  machine.WriteFile("broken/lib/server/libjvm.so", "not a shared library\n");
  const std::string lib = machine.Path() + "broken/lib/server/libjvm.so";
  WriteRegistry(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
      "\"RuntimeLib\"=\"" +
      lib + "\"\n");
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Broken\n");
  const RunResult r = Run({"app"}, "Edit Logs\nExit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Broken", "tray: icon: " + Dir() + "icon.ico",
                               "message: Error [TrayRestartClick]: Could not load DLL " + lib,
                               "start: notepad " + Dir()}));

  // The trace adds the loader's own reason (dlerror names the file and what is wrong
  // with it); the message stays as it is.
  env["TARVEL_TRACE"] = "1";
  const RunResult traced = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(traced);
  const std::string reason =
      "TarvelLauncher: trace: vm: library " + lib + " not loaded: " + lib + ": ";
  const std::size_t said = traced.err.find(reason);
  ASSERT_NE(said, std::string::npos) << traced.err;
  const std::size_t end = traced.err.find('\n', said);
  EXPECT_GT(end, said + reason.size()) << "a reason after the file's name:\n" << traced.err;
  EXPECT_NE(
      traced.err.find(
          "TarvelLauncher: message: Error [TrayRestartClick]: Could not load DLL " + lib + "\n",
          end),
      std::string::npos)
      << traced.err;
}

// Every way to the console that was not asked for is a traced choice with its reason.
TEST_F(LauncherTest, FallBackToTheConsoleIsTracedWithItsReason) {
  struct Case {
    std::map<std::string, std::string> settings;  // empty value: unset
    std::string reason;
  };
  const Case cases[] = {
#if defined(TARVEL_E2E_HAVE_QT)
    // An unknown value is said on standard error and the choice made as without one.
    {{{"TARVEL_UI", "bogus"}}, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
    {{{"TARVEL_UI", ""}}, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
    {{{"TARVEL_UI", "win32"}}, "this build has no win32 backend"},
#else
    {{{"TARVEL_UI", "bogus"}}, "this build has no desktop backend"},
    {{{"TARVEL_UI", ""}}, "this build has no desktop backend"},
#endif
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> saved = env;
    env["TARVEL_TRACE_STARTUP"] = "1";
    for (const auto& [name, value] : c.settings) {
      if (value.empty())
        env.erase(name);
      else
        env[name] = value;
    }
    const RunResult r = Run({}, "");
    env = saved;
    ExpectFailedStartupExit(r);
    const std::string chose = "TarvelLauncher: startup: toolkit console instead of the desktop: ";
    EXPECT_NE(r.err.find(chose + c.reason + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("TarvelLauncher: startup: toolkit console: "), std::string::npos) << r.err;
  }
  // Asked for, the console needs no reason.
  env["TARVEL_TRACE_STARTUP"] = "1";
  const RunResult r = Run({}, "");
  EXPECT_EQ(r.err.find("instead of the desktop"), std::string::npos) << r.err;
}

// A backend choice the user did not ask for is said on standard error with the backend
// taken, whatever the trace settings; the ordinary ways (console asked for, no display)
// say nothing.
TEST_F(LauncherTest, BackendChoiceNotAskedForIsSaid) {
  struct Case {
    std::map<std::string, std::string> settings;
    std::string said;  // the first line of standard error; empty: none before the message
  };
  const std::string taken = "; taking the console backend";
  const std::string message = "TarvelLauncher: message: Please do not run this application";
#if defined(TARVEL_E2E_HAVE_QT)
  const std::string notFound = "the Qt module was not found (looked for " + Dir() +
                               "libtarvel_ui_qt.so and " + Dir() +
                               "../lib/tarvel/libtarvel_ui_qt.so)";
  const Case cases[] = {
      {{{"TARVEL_UI", "gtk"}},
       "unknown TARVEL_UI value \"gtk\" (valid values: qt, console)" + taken},
      {{{"TARVEL_UI", "QT"}}, "unknown TARVEL_UI value \"QT\" (valid values: qt, console)" + taken},
      {{{"TARVEL_UI", "win32"}},
       "TARVEL_UI=win32: this build has no win32 backend (valid values: qt, console)" + taken},
      {{{"TARVEL_UI", "qt"}, {"DISPLAY", ":none"}}, "TARVEL_UI=qt: " + notFound + taken},
      {{{"DISPLAY", ":none"}}, "desktop backend qt: " + notFound + taken},
      {{{"TARVEL_UI", "qt"}},
       "TARVEL_UI=qt: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" + taken},
      {{}, ""},
      {{{"TARVEL_UI", "console"}, {"DISPLAY", ":none"}}, ""},
  };
#else
  const Case cases[] = {
      {{{"TARVEL_UI", "gtk"}}, "unknown TARVEL_UI value \"gtk\" (valid values: console)" + taken},
      {{{"TARVEL_UI", "qt"}},
       "TARVEL_UI=qt: this build has no qt backend (valid values: console)" + taken},
      {{}, ""},
  };
#endif
  for (const Case& c : cases) {
    std::map<std::string, std::string> saved = env;
    env.erase("TARVEL_UI");
    for (const auto& [name, value] : c.settings) env[name] = value;
    const RunResult r = Run({}, "");
    env = saved;
    ExpectFailedStartupExit(r);
    const std::string expected =
        c.said.empty() ? message : "TarvelLauncher: " + c.said + "\n" + message;
    EXPECT_EQ(r.err.substr(0, expected.size()), expected);
  }
}

}  // namespace
}  // namespace e2e
