// --help and --version in place of a profile name: the answer on standard output, status
// 0, no runtime searched; a profile file with a section of that name keeps it.
#include <filesystem>

#include "E2eFixture.h"

namespace e2e {
namespace {

class CommandLineRequestTest : public LauncherTest {
 protected:
  void SetUp() override {
    // A registry that fails the runtime search loudly, were it made.
    WriteRegistry(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
        "\"RuntimeLib\"=\"x\"\n\"JavaHome\"=dword:00000001\n");
  }
};

TEST_F(CommandLineRequestTest, AnswersOnStandardOutputAndEnds) {
  // A profile file without such sections changes nothing.
  WriteProfile("[app]\nMainClass=a.B\n");
  const RunResult version = Run({"--version"}, "");
  ExpectCleanExit(version);
  EXPECT_EQ(version.out, "TarvelLauncher 1.0.0\n");
  EXPECT_EQ(version.err, "");

  const RunResult help = Run({"--help", "ignored.ini"}, "");
  ExpectCleanExit(help);
  EXPECT_EQ(help.err, "");
  for (const char* said : {"Usage: TarvelLauncher PROFILE [PROFILE-FILE]\n", "TARVEL_TRACE=1",
                           "absolute path", "Guide: "})
    EXPECT_NE(help.out.find(said), std::string::npos) << said << " missing from:\n" << help.out;
}

TEST_F(CommandLineRequestTest, ProfileFileTooLargeToReadHasNoSectionOfThatName) {
  std::filesystem::create_symlink("/proc/self/pagemap", Dir() + "TarvelLaunch.ini");
  const RunResult version = Run({"--version"}, "");
  ExpectCleanExit(version);
  EXPECT_EQ(version.out, "TarvelLauncher 1.0.0\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(CommandLineRequestTest, ProfileSectionOfThatNameIsStarted) {
  UseFakeRuntime();
  TempDir app{"tarvel-app"};
  app.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  app.WriteFile("apps.ini", "[--help]\nMainClass=a.B\nIcon=icon.ico\nLabel=Help\n");
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  WriteProfile("[--version]\nMainClass=a.B\nIcon=icon.ico\nLabel=Version\n");
  struct Case {
    std::vector<std::string> args;
    std::string iconDir, label;
  };
  for (const Case& c : {Case{{"--version"}, Dir(), "Version"},
                        Case{{"--help", app.Path("apps.ini")}, app.Path(), "Help"}}) {
    const RunResult r = Run(c.args, "Exit\n");
    ExpectCleanExit(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              Transcript({"tray: hint: " + c.label, "tray: icon: " + c.iconDir + "icon.ico"}));
  }
}

}  // namespace
}  // namespace e2e
