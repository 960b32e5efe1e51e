// The launcher with today's runtimes: the profile's VMOptions reaching the VM, and every
// JDK of this machine found with no registry file at all, through the JDK directories.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "E2eFixture.h"
#include "MachineJdks.h"
#include "support/Skip.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The fake runtime gets the profile's options after the class path, in their order,
// then the main class for monitoring tools; with options of its own the profile is a
// java command line, so an option the runtime does not know is refused.
TEST_F(FakeRuntimeTest, ProfileVMOptionsFollowTheClassPathOption) {
  WriteAppProfile(
      "MainClass=org.example.App\nIcon=icon.ico\n"
      "VMOptions=-Xmx64m  \"-Dapp.title=Tray Demo\" --add-opens=java.base/java.lang=ALL-UNNAMED\n");
  ExpectCleanExit(Run({"app"}, "Exit\n"));
  const std::string log = ReadFile(machine.Path() + "fakejvm.log");
  // The class path, the profile's three, the main class, the runtime's exit and abort
  // hooks.
  EXPECT_NE(log.find("create version=0x10002 nOptions=7 ignoreUnrecognized=0\n"), std::string::npos)
      << log;
  const auto at = log.find("option -Djava.class.path=");
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NE(log.find("\noption -Xmx64m\noption -Dapp.title=Tray Demo\n"
                     "option --add-opens=java.base/java.lang=ALL-UNNAMED\n"
                     "option -Dsun.java.command=org.example.App\noption exit\n"
                     "option-extrainfo 5 set\noption abort\noption-extrainfo 6 set\n",
                     at),
            std::string::npos)
      << log;
}

// ---- The machine's JDKs -----------------------------------------------------------------

class RealJvmOfToday : public LauncherTest {
 protected:
  void SetUp() override {
    if (std::string(TARVEL_E2E_PROBE_JAR).empty())
      TARVEL_SKIP_MISSING() << "the hosted test classes were not built";
    env["CLASSPATH"] = TARVEL_E2E_PROBE_JAR;
  }

  // Starts the probe with only `home` in the JDK directories and no registry file, and
  // checks what the hosted class reports.
  void StartsOn(const MachineJdk& jdk) {
    const int classes = MajorVersion(TARVEL_E2E_JAVAC_HOME);
    if (jdk.major < classes)
      GTEST_SKIP() << jdk.home << " is Java " << jdk.major << "; the test classes need Java "
                   << classes;
    fs::create_directories(machine.Path() + "jvm");
    fs::create_directory_symlink(jdk.home, machine.Path() + "jvm/jdk");
    env["TARVEL_JVM_DIRS"] = machine.Path() + "jvm";
    ASSERT_FALSE(fs::exists(env["TARVEL_REGISTRY"])) << "no registry file";

    WriteAppProfile(
        "MainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\nLabel=Probe\n"
        "VMOptions=-Dtarvel.x=y \"-Dtarvel.spaced=a b\" -Xmx64m\n");
    auto p = Start({"app"});
    ASSERT_TRUE(p->WaitUntil([&] { return fs::exists(Dir() + "probe-report.txt"); }, 90s))
        << p->Err();
    p->Write("Exit\n");
    const RunResult r = p->Finish(60s);
    ExpectCleanExit(r);
    EXPECT_EQ(r.err, Transcript({"tray: hint: Probe", "tray: icon: " + Dir() + "icon.ico"}));

    auto report = ReadReport(Dir() + "probe-report.txt");
    const std::string javaHome = report["java.home"];
    EXPECT_TRUE(javaHome == jdk.home || javaHome == jdk.home + "/jre") << javaHome;
    EXPECT_EQ(report["tarvel.x"], "y");
    EXPECT_EQ(report["tarvel.spaced"], "a b");
    std::cout << "found " << jdk.home << ": Java " << report["java.version"] << "\n";
    if (fs::exists(jdk.home + "/lib/modules")) {
      // A modular runtime puts none of its own archives on the class path.
      EXPECT_EQ(report["java.class.path"].find(jdk.home), std::string::npos)
          << report["java.class.path"];
    }
  }
};

class RealJvmMachineJdk : public RealJvmOfToday,
                          public ::testing::WithParamInterface<MachineJdk> {};

TEST_P(RealJvmMachineJdk, FoundWithNoRegistryFileAndGivenTheProfilesOptions) {
  if (IsSkipped()) return;
  StartsOn(GetParam());
}

INSTANTIATE_TEST_SUITE_P(UsrLibJvm, RealJvmMachineJdk, ::testing::ValuesIn(MachineJdks()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RealJvmMachineJdk);

TEST_F(RealJvmOfToday, Java25WhenPresent) {
  if (IsSkipped()) return;
  for (const MachineJdk& jdk : MachineJdks()) {
    if (jdk.major == 25) return StartsOn(jdk);
  }
  GTEST_SKIP() << "no Java 25 under /usr/lib/jvm";
}

// The demo as a user starts it on a machine with a JDK package: no registry file, no
// JAVA_HOME, the JDK directories of the system.
TEST_F(RealJvmOfToday, DemoStartsWithTheSystemsJdkDirectoriesAlone) {
#ifndef TARVEL_E2E_DEMO_JAR
  TARVEL_SKIP_MISSING() << "the demo's classes were not built";
#else
  if (IsSkipped()) return;
  if (MachineJdks().empty()) GTEST_SKIP() << "no JDK under /usr/lib/jvm";
  env.erase("TARVEL_JVM_DIRS");
  env.erase("CLASSPATH");
  ASSERT_EQ(env.count("JAVA_HOME"), 0u);
  for (const char* f : {"TarvelLaunch.ini", "demo.cfg", "demo.ico"})
    launcher.CopyFile(std::string(TARVEL_E2E_DEMO_DIR) + "/" + f, f);
  launcher.CopyFile(TARVEL_E2E_DEMO_JAR, "demo.jar");
  env["JARS_DIR"] = Dir();
  auto p = std::make_unique<LauncherProcess>(launcher.Executable(),
                                             std::vector<std::string>{"demo"}, env, Dir());
  const std::string log = Dir() + "logs/demo.log";
  ASSERT_TRUE(p->WaitUntil(
      [&] { return ReadFile(log).find("DemoApp started in ") != std::string::npos; }, 90s))
      << p->Err();
  p->Write("Exit\n");
  ExpectCleanExit(p->Finish(60s));
  std::cout << ReadFile(log);
#endif
}

}  // namespace
}  // namespace e2e
