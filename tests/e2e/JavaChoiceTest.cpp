// The profile's choice of Java, end to end: its keys checked before anything is
// searched, the message when no runtime fits with the offer of a place to get one, and
// a runtime shipped in the application's folder.
#include <filesystem>
#include <fstream>

#include "E2eFixture.h"
#include "support/Skip.h"

#ifndef TARVEL_E2E_FAKEJVM
#define TARVEL_E2E_FAKEJVM ""  // the tests that need it are skipped
#endif

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A bad value of the keys is a profile error of the first read: shown as ReadIni's, and
// neither a runtime is searched nor anything started (the fake runtime writes no log).
TEST_F(FakeRuntimeTest, ABadValueIsAProfileErrorBeforeTheSearch) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"MinJavaVersion=seventeen",
       "MinJavaVersion=seventeen is not a Java version (such as 8, 1.8, 11 or 17.0.2)"},
      {"MaxJavaVersion=17.0.",
       "MaxJavaVersion=17.0. is not a Java version (such as 8, 1.8, 11 or 17.0.2)"},
      {"MinJavaVersion=21\nMaxJavaVersion=17",
       "MinJavaVersion=21 is above MaxJavaVersion=17: no Java version fits both"},
      {"JavaDownloadUrl=ftp://example.org/java",
       "JavaDownloadUrl=ftp://example.org/java is not an http:// or https:// address"},
      {"JavaDownloadUrl=file:///etc/passwd",
       "JavaDownloadUrl=file:///etc/passwd is not an http:// or https:// address"},
      {"JavaDownloadUrl=https://",
       "JavaDownloadUrl=https:// is not an http:// or https:// address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteAppProfile(std::string("MainClass=org.example.App\nIcon=icon.ico\n") + c.keys + "\n");
    const RunResult r = Run({"app"}, "");
    ExpectFailedStartupExit(r);
    EXPECT_EQ(r.err, Transcript({std::string("message: Error [ReadIni]: ") + c.message}));
    EXPECT_FALSE(fs::exists(machine.Path() + "fakejvm.log"));
  }
}

// The fake runtime is registered under a 1.3 key and its home has no release file: it
// counts as Java 1.3.
TEST_F(FakeRuntimeTest, NothingFitsSaysWhatIsNeededAndOffersTheDownload) {
  const std::string needs =
      "error: This application needs Java 17 or later. Java runtimes found: 1.3 (" +
      machine.Path() + "home)";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nMinJavaVersion=17\n");
  RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({needs}));

  WriteAppProfile(
      "MainClass=org.example.App\nIcon=icon.ico\nMinJavaVersion=17\n"
      "JavaDownloadUrl=https://adoptium.net/temurin/releases/?version=17\n");
  const std::string confirm =
      "confirm: Open https://adoptium.net/temurin/releases/?version=17 to get a Java runtime?";
  r = Run({"app"}, "ok\nExit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({needs, confirm,
                               "open: https://adoptium.net/temurin/releases/?version=17"}));
  r = Run({"app"}, "no\nExit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({needs, confirm}));
  EXPECT_FALSE(fs::exists(machine.Path() + "fakejvm.log"));
}

TEST_F(LauncherTest, WithoutAnyRuntimeTheDownloadIsOfferedAfterTheReportOfToday) {
  WriteAppProfile(
      "MainClass=org.example.App\nIcon=icon.ico\nJavaDownloadUrl=http://java.example/\n");
  const RunResult r = Run({"app"}, "OK\nExit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"error: MS Java runtime not found.", NoRuntimeNote(),
                               "confirm: Open http://java.example/ to get a Java runtime?",
                               "open: http://java.example/"}));
}

// A range with no runtime on the machine at all: the message says so, and the note says
// where the search looked, as without a range.
TEST_F(LauncherTest, WithoutAnyRuntimeARangeSaysWhereTheSearchLooked) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nMinJavaVersion=17\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"error: This application needs Java 17 or later. No Java "
                               "runtime was found.",
                               NoRuntimeNote()}));
}

// The first read reports nothing of its own: a profile file too large to read gives no
// keys, the search runs as before, and its report comes first.
TEST_F(LauncherTest, AProfileTooLargeToReadLeavesTheOrderAsItWas) {
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nMinJavaVersion=17\n; " +
                  std::string(17 << 20, 'x') + "\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"error: MS Java runtime not found.", NoRuntimeNote()}));
}

class BundledRuntimeTest : public LauncherTest {
 protected:
  void SetUp() override {
    if (std::string(TARVEL_E2E_FAKEJVM).empty())
      TARVEL_SKIP_MISSING() << "the build has no fake runtime library";
    env["FAKEJVM_LOG"] = machine.Path() + "fakejvm.log";
  }

  // A runtime home at `dir` + "runtime" holding the fake library, of `version`.
  void ShipRuntime(const std::string& dir, const std::string& version) {
    fs::create_directories(dir + "runtime/lib/server");
    fs::copy_file(TARVEL_E2E_FAKEJVM, dir + "runtime/lib/server/libjvm.so");
    std::ofstream(dir + "runtime/release") << "JAVA_VERSION=\"" << version << "\"\n";
  }
};

// The application's runtime beside it is taken, here without any other runtime on the
// machine; a registered one would not be.
TEST_F(BundledRuntimeTest, TheRuntimeInTheApplicationsFolderStartsIt) {
  ShipRuntime(Dir(), "17.0.15");
  WriteAppProfile(
      "MainClass=org.example.App\nIcon=icon.ico\nJavaRuntime=runtime\nMinJavaVersion=17\n");
  ExpectCleanExit(Run({"app"}, "Exit\n"));
  EXPECT_NE(ReadFile(machine.Path() + "fakejvm.log").find("findclass org/example/App\n"),
            std::string::npos);
}

// A profile given by its absolute path in a folder of its own: its JavaRuntime is
// relative to that folder, not to the launcher's.
TEST_F(BundledRuntimeTest, RelativeToTheFolderOfAProfileGivenByItsPath) {
  TempDir app{"tarvel-app"};
  ShipRuntime(app.Path(), "21");
  app.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  app.WriteFile("app.ini",
                "[app]\nMainClass=org.example.App\nIcon=icon.ico\nJavaRuntime=runtime\n");
  const RunResult r = Run({"app", app.Path("app.ini")}, "Exit\n");
  ExpectCleanExit(r);
  EXPECT_NE(r.err.find("tray: icon: " + app.Path("icon.ico")), std::string::npos) << r.err;
}

TEST_F(BundledRuntimeTest, ARuntimeThatIsNotUsableIsSaidAndNothingElseIsTaken) {
  UseFakeRuntime();  // registered, and not taken
  fs::create_directories(Dir() + "runtime/bin");
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nJavaRuntime=./runtime/\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err, Transcript({"error: The application's Java runtime " + Dir() +
                               "runtime is not usable: no VM library at " + Dir() +
                               "runtime/lib/server/libjvm.so or the other places a runtime keeps "
                               "one."}));
  EXPECT_FALSE(fs::exists(machine.Path() + "fakejvm.log"));
}

}  // namespace
}  // namespace e2e
