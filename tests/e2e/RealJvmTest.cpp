// The first start with the machine's real Java runtime: the hosted main runs in the
// launcher's process with the launcher directory as its working directory, its one
// argument whole, a class path that reflects the start directory, and its threads
// running on after main has returned until Exit.
#include <csignal>
#include <filesystem>
#include <sstream>

#include "E2eFixture.h"
#include "support/Skip.h"

namespace e2e {
namespace {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, ':');) pieces.push_back(piece);
  return pieces;
}

class RealJvmTest : public LauncherTest {
 protected:
  void SetUp() override {
    UseRealRuntime();
    if (std::string(TARVEL_E2E_PROBE_JAR).empty())
      TARVEL_SKIP_MISSING() << "the hosted test classes were not built";
    env["CLASSPATH"] = TARVEL_E2E_PROBE_JAR;
  }

  bool FileAppears(LauncherProcess& p, const std::string& path) {
    return p.WaitUntil([&] { return std::filesystem::exists(path); }, 90s);
  }
};

TEST_F(RealJvmTest, MainRunsInTheLauncherDirWithTheStartDirsClassPath) {
  WriteAppProfile(
      "MainClass=org.tarvel.e2e.Probe\nMainArgs=  one two  \"three\" 'four'\nIcon=icon.ico\n"
      "Label=Probe\n");
  auto p = Start({"app"});
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-report.txt")) << p->Err();
  // A thread of the hosted application runs on after main has returned.
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-alive.txt")) << p->Err();
  p->Write("About\nExit\n");
  const RunResult r = p->Finish(60s);
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Probe", "tray: icon: " + Dir() + "icon.ico",
                               "about: About - Probe"}));

  auto report = ReadReport(Dir() + "probe-report.txt");
  EXPECT_EQ(report["args"], "1");
  EXPECT_EQ(report["arg0"], "one two  \"three\" 'four'");
  EXPECT_EQ(report["user.dir"], WithoutTrailingSlash(Dir()));
  // The start directory comes first, then CLASSPATH, then the runtime's own archives.
  const auto entries = SplitList(report["java.class.path"]);
  ASSERT_GE(entries.size(), 2u) << report["java.class.path"];
  EXPECT_EQ(entries[0], WithoutTrailingSlash(start.Path()));
  EXPECT_EQ(entries[1], TARVEL_E2E_PROBE_JAR);
}

// A profile file named by its absolute path in a folder of its own: main runs there,
// and the class path is still the start directory's.
TEST_F(RealJvmTest, MainRunsInTheApplicationFolderOfAnAbsoluteProfileFile) {
  TempDir app{"tarvel-app"};
  app.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  app.WriteFile("TarvelLaunch.ini", "[app]\nMainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\n");
  auto p = Start({"app", app.Path("TarvelLaunch.ini")});
  ASSERT_TRUE(FileAppears(*p, app.Path("probe-report.txt"))) << p->Err();
  p->Write("Exit\n");
  const RunResult r = p->Finish(60s);
  ExpectCleanExit(r);
  auto report = ReadReport(app.Path("probe-report.txt"));
  EXPECT_EQ(report["user.dir"], app.Root());
  const auto entries = SplitList(report["java.class.path"]);
  ASSERT_GE(entries.size(), 2u) << report["java.class.path"];
  EXPECT_EQ(entries[0], start.Root());
  EXPECT_EQ(entries[1], TARVEL_E2E_PROBE_JAR);
}

TEST_F(RealJvmTest, EmptyMainArgsGiveAnEmptyArray) {
  WriteAppProfile("MainClass=org.tarvel.e2e.Probe\nMainArgs=\nIcon=icon.ico\nLabel=Probe\n");
  auto p = Start({"app"});
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-report.txt")) << p->Err();
  p->Write("Exit\n");
  ExpectCleanExit(p->Finish(60s));
  EXPECT_EQ(ReadReport(Dir() + "probe-report.txt")["args"], "0");
}

// Text beyond ASCII reaches main as written: two-, three- and four-byte UTF-8 (the
// hosted application writes its report in UTF-8).
TEST_F(RealJvmTest, MainArgsBeyondAsciiReachMainAsWritten) {
  const std::string text = "x\xF0\x9F\x98\x80y Jos\xC3\xA9 \xE2\x82\xAC";  // "x😀y José €"
  WriteAppProfile("MainClass=org.tarvel.e2e.Probe\nMainArgs=" + text +
                  "\nIcon=icon.ico\nLabel=Probe\n");
  auto p = Start({"app"});
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-report.txt")) << p->Err();
  p->Write("Exit\n");
  ExpectCleanExit(p->Finish(60s));
  auto report = ReadReport(Dir() + "probe-report.txt");
  EXPECT_EQ(report["args"], "1");
  EXPECT_EQ(report["arg0"], text);
}

// Once the VM exists it handles the termination signals: the hosted application's
// shutdown hooks run and the status is 128 + n, as for a java process, also while the
// console confirmation waits for its answer.
TEST_F(RealJvmTest, TerminationSignalRunsTheShutdownHooksAndEndsWith128PlusN) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool confirming : {false, true}) {
      SCOPED_TRACE(std::to_string(sig) + (confirming ? " while confirming" : " in the loop"));
      for (const char* f : {"probe-alive.txt", "probe-hook.txt"})
        std::filesystem::remove(Dir() + f);
      WriteAppProfile("MainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\nLabel=Probe\n");
      auto p = Start({"app"});
      ASSERT_TRUE(FileAppears(*p, Dir() + "probe-alive.txt")) << p->Err();
      // An answered command shows that the message loop runs.
      p->Write(confirming ? "Edit Configuration\n" : "About\n");
      const std::string answered = confirming ? std::string(ConfirmEvent) : "about: About - Probe";
      ASSERT_TRUE(p->WaitForErr(answered + "\n", 60s)) << p->Err();
      p->Signal(sig);
      const RunResult r = p->Finish(60s);
      ExpectSignalExit(r, sig);
      EXPECT_TRUE(std::filesystem::exists(Dir() + "probe-hook.txt")) << "no shutdown hook ran";
      EXPECT_EQ(r.err,
                Transcript({"tray: hint: Probe", "tray: icon: " + Dir() + "icon.ico", answered}));
    }
  }
}

// Under nohup (SIGHUP ignored at the start) the VM leaves SIGHUP ignored too: a hang-up
// ends neither the launcher nor the hosted application.
TEST_F(RealJvmTest, SighupIgnoredAtTheStartStaysIgnoredWithTheVm) {
  WriteAppProfile("MainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\nLabel=Probe\n");
  auto p = Start({"app"}, {SIGHUP});
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-alive.txt")) << p->Err();
  EXPECT_TRUE(p->Ignores(SIGHUP));
  p->Signal(SIGHUP);
  p->Write("About\n");
  EXPECT_TRUE(p->WaitForErr("about: About - Probe\n", 60s)) << "a hang-up ended the launcher";
  EXPECT_FALSE(std::filesystem::exists(Dir() + "probe-hook.txt")) << "the VM began its end";
  p->Write("Exit\n");
  ExpectCleanExit(p->Finish(60s));
}

// System.exit on a thread of the hosted application, while the message loop runs: the
// hooks run and the process ends at once with the status given.
TEST_F(RealJvmTest, SystemExitFromAHostedThreadEndsWithItsStatus) {
  WriteAppProfile("MainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\nLabel=Probe\n");
  auto p = Start({"app"});
  ASSERT_TRUE(FileAppears(*p, Dir() + "probe-alive.txt")) << p->Err();
  p->Write("About\n");
  ASSERT_TRUE(p->WaitForErr("about: About - Probe\n", 60s)) << p->Err();
  launcher.WriteFile("probe-exit.txt", "5\n");
  const RunResult r = p->Finish(60s);
  EXPECT_FALSE(r.timedOut) << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 5);
  EXPECT_TRUE(std::filesystem::exists(Dir() + "probe-hook.txt")) << "no shutdown hook ran";
  EXPECT_EQ(r.err, Transcript({"tray: hint: Probe", "tray: icon: " + Dir() + "icon.ico",
                               "about: About - Probe"}));
}

struct MissingClassCase {
  const char* name;
  std::string mainClass;
  std::string cause;  // the note's first part
  friend void PrintTo(const MissingClassCase& c, std::ostream* os) { *os << c.name; }
};

class MissingClassTest : public RealJvmTest,
                         public ::testing::WithParamInterface<MissingClassCase> {};

TEST_P(MissingClassTest, IsReportedAndTheMenuStillWorks) {
  WriteAppProfile("MainClass=" + GetParam().mainClass + "\nIcon=icon.ico\nLabel=Missing\n");
  const RunResult r = Run({"app"}, "About\nEdit Logs\nExit\n", 90s);
  ExpectFailedStartupExit(r);
  EXPECT_EQ(
      r.err,
      Transcript({"tray: hint: Missing", "tray: icon: " + Dir() + "icon.ico",
                  "message: Error [TrayRestartClick]: Could not find class " + GetParam().mainClass,
                  "note: " + GetParam().cause + "; class path searched: " + start.Root() + ":" +
                      TARVEL_E2E_PROBE_JAR + "; TARVEL_TRACE=1 shows the search",
                  "about: About - Missing", "start: notepad " + Dir()}));
}

INSTANTIATE_TEST_SUITE_P(Classes, MissingClassTest,
                         ::testing::Values(
                             MissingClassCase{
                                 "Dotted", "org.tarvel.e2e.Missing",
                                 "no org/tarvel/e2e/Missing.class on the class path, but its "
                                 "package org.tarvel.e2e has BadMain, NoMain, Probe: check the "
                                 "spelling of MainClass"},
                             MissingClassCase{"Empty", "",
                                              "the profile's MainClass is empty: MainClass= "
                                              "names the class with main"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo as demo.sh starts it: its own profile, configuration and icon, demo.jar
// found through JARS_DIR, started in the launcher directory.
TEST_F(RealJvmTest, DemoProfileStartsTheDemoApplication) {
#ifndef TARVEL_E2E_DEMO_JAR
  TARVEL_SKIP_MISSING() << "the demo's classes were not built";
#else
  for (const char* f : {"TarvelLaunch.ini", "demo.cfg", "demo.ico"})
    launcher.CopyFile(std::string(TARVEL_E2E_DEMO_DIR) + "/" + f, f);
  launcher.CopyFile(TARVEL_E2E_DEMO_JAR, "demo.jar");
  env.erase("CLASSPATH");
  env["JARS_DIR"] = Dir();
  auto p = std::make_unique<LauncherProcess>(launcher.Executable(),
                                             std::vector<std::string>{"demo"}, env, Dir());
  const std::string log = Dir() + "logs/demo.log";
  ASSERT_TRUE(p->WaitUntil(
      [&] {
        return ReadFile(log).find("DemoApp started in " + WithoutTrailingSlash(Dir())) !=
               std::string::npos;
      },
      90s))
      << p->Err();
  p->Write("Edit Logs\nEdit Configuration\nOK\nExit\n");
  const RunResult r = p->Finish(60s);
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Tarvel Demo", "tray: icon: " + Dir() + "demo.ico",
                               "start: notepad " + log, ConfirmEvent, "start: notepad demo.cfg"}));
  EXPECT_NE(r.out.find("DemoApp started in"), std::string::npos) << r.out;
#endif
}

}  // namespace
}  // namespace e2e
