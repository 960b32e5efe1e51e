// The profile's choice of Java with the machine's real JDKs: a range choosing between
// two of them, a jlink image shipped with the application and nothing else, and the
// profile's VMOptions behaving as on java's command line (an unknown option refused in
// the runtime's words, a module option in two words, an argument file, the main class
// named to jps).
#include <filesystem>
#include <map>

#include "E2eFixture.h"
#include "MachineJdks.h"
#include "support/Skip.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const ProbeProfile = "MainClass=org.tarvel.e2e.Probe\nIcon=icon.ico\nLabel=Probe\n";

// A tool of the JDK that built the test classes; under CI a missing one fails the test.
std::string JdkTool(const std::string& name) {
  const std::string tool = std::string(TARVEL_E2E_JAVAC_HOME) + "/bin/" + name;
  if (!fs::exists(tool)) {
    if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true")
      ADD_FAILURE() << "no " << tool;
    return {};
  }
  return tool;
}

class RealJvmChoice : public LauncherTest {
 protected:
  void SetUp() override {
    if (std::string(TARVEL_E2E_PROBE_JAR).empty())
      TARVEL_SKIP_MISSING() << "the hosted test classes were not built";
    env["CLASSPATH"] = TARVEL_E2E_PROBE_JAR;
  }

  // Starts the probe with the profile keys `keys`, runs `whileRunning` once it has
  // reported, ends it with Exit and gives its report.
  std::map<std::string, std::string> RunProbe(
      const std::string& keys, const std::function<void(LauncherProcess&)>& whileRunning = {}) {
    fs::remove(Dir() + "probe-report.txt");
    WriteAppProfile(ProbeProfile + keys);
    auto p = Start({"app"});
    EXPECT_TRUE(p->WaitUntil([&] { return fs::exists(Dir() + "probe-report.txt"); }, 90s))
        << p->Err();
    if (whileRunning) whileRunning(*p);
    p->Write("Exit\n");
    const RunResult r = p->Finish(60s);
    ExpectCleanExit(r);
    EXPECT_EQ(r.err, Transcript({"tray: hint: Probe", "tray: icon: " + Dir() + "icon.ico"}));
    return ReadReport(Dir() + "probe-report.txt");
  }

  // A JDK directory of the machine's directory holding `defaultJdk` as its default
  // runtime and `other` beside it.
  void JdkDirectory(const MachineJdk& defaultJdk, const MachineJdk& other) {
    fs::remove_all(machine.Path() + "jvm");
    fs::create_directories(machine.Path() + "jvm");
    fs::create_directory_symlink(defaultJdk.home, machine.Path() + "jvm/default-java");
    fs::create_directory_symlink(other.home, machine.Path() + "jvm/jdk-" + other.name);
    env["TARVEL_JVM_DIRS"] = machine.Path() + "jvm";
  }
};

// The machine's oldest and newest JDK that can run the test classes; the default
// runtime of the JDK directory is the one the range must pass over.
TEST_F(RealJvmChoice, TheRangeChoosesBetweenTheMachinesJdks) {
  if (IsSkipped()) return;
  const int classes = MajorVersion(TARVEL_E2E_JAVAC_HOME);
  std::vector<MachineJdk> usable;
  for (const MachineJdk& jdk : MachineJdks())
    if (jdk.major >= classes) usable.push_back(jdk);
  if (usable.empty()) TARVEL_SKIP_MISSING() << "no JDK under /usr/lib/jvm runs the test classes";
  MachineJdk oldest = usable.front(), newest = usable.front();
  for (const MachineJdk& jdk : usable) {
    if (jdk.major < oldest.major) oldest = jdk;
    if (jdk.major > newest.major) newest = jdk;
  }
  if (oldest.major == newest.major)
    GTEST_SKIP() << "the machine has only Java " << oldest.major << " (" << oldest.home
                 << "); two JDKs of different versions are needed";

  JdkDirectory(oldest, newest);
  EXPECT_EQ(RunProbe("MinJavaVersion=" + std::to_string(newest.major) + "\n")["java.home"],
            newest.home);
  JdkDirectory(newest, oldest);
  EXPECT_EQ(RunProbe("MaxJavaVersion=" + std::to_string(oldest.major) + "\n")["java.home"],
            oldest.home);
}

// A jlink image beside the launcher, and no other Java: no registry file, no JAVA_HOME,
// no JDK directories.
TEST_F(RealJvmChoice, AJlinkImageShippedWithTheApplication) {
  if (IsSkipped()) return;
  const std::string jlink = JdkTool("jlink");
  if (jlink.empty()) TARVEL_SKIP_MISSING() << "no jlink in " << TARVEL_E2E_JAVAC_HOME;
  const RunResult made = RunLauncher(jlink,
                                     {"--add-modules", "java.base", "--output", Dir() + "runtime",
                                      "--strip-debug", "--no-header-files", "--no-man-pages"},
                                     {{"PATH", "/usr/bin:/bin"}}, Dir(), "", 180s);
  ASSERT_EQ(made.status, 0) << made.err << made.out;
  ASSERT_FALSE(fs::exists(env["TARVEL_REGISTRY"]));
  ASSERT_EQ(env["TARVEL_JVM_DIRS"], "");
  ASSERT_EQ(env.count("JAVA_HOME"), 0u);

  const auto report = RunProbe("JavaRuntime=runtime\nMinJavaVersion=" +
                               std::to_string(MajorVersion(TARVEL_E2E_JAVAC_HOME)) + "\n");
  EXPECT_EQ(report.at("java.home"), Dir() + "runtime");
}

TEST_F(RealJvmChoice, VMOptionsAsOnJavasCommandLine) {
  if (IsSkipped()) return;
  UseRealRuntime();
  if (IsSkipped()) return;
  const std::string jps = JdkTool("jps");
  launcher.WriteFile("probe.args", "# read as java reads it\n-Dtarvel.fromfile=\"yes it is\"\n");
  std::string listed;
  const auto report = RunProbe(
      "MainArgs=hello world\n"
      "VMOptions=--add-opens java.base/java.lang=ALL-UNNAMED @probe.args "
      "-Dtarvel.appdir=$APPDIR \"-Dtarvel.kept=${sys:user.home}\"\n",
      [&](LauncherProcess& p) {
        if (jps.empty()) return;
        const RunResult r = RunLauncher(jps, {"-l"}, {{"PATH", "/usr/bin:/bin"}}, Dir(), "", 60s);
        listed = r.out;
        EXPECT_NE(r.out.find(std::to_string(p.Pid()) + " org.tarvel.e2e.Probe"), std::string::npos)
            << r.out << r.err;
      });
  EXPECT_EQ(report.at("java.lang.open"), "true") << "--add-opens in two words";
  EXPECT_EQ(report.at("tarvel.fromfile"), "yes it is");
  EXPECT_EQ(report.at("tarvel.appdir"), WithoutTrailingSlash(Dir()));
  EXPECT_EQ(report.at("tarvel.kept"), "${sys:user.home}");
  EXPECT_EQ(report.at("sun.java.command"), "org.tarvel.e2e.Probe hello world");
}

TEST_F(RealJvmChoice, AnOptionTheRuntimeDoesNotKnowIsRefusedInItsWords) {
  if (IsSkipped()) return;
  UseRealRuntime();
  if (IsSkipped()) return;
  WriteAppProfile(std::string(ProbeProfile) + "VMOptions=-Xmx64m -XX:+NoSuchFlagAtAll\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(r);
  EXPECT_NE(r.err.find("TarvelLauncher: message: Error [TrayRestartClick]: Could not create "
                       "JVM\\rUnrecognized VM option 'NoSuchFlagAtAll'"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(Dir() + "probe-report.txt"));
}

}  // namespace
}  // namespace e2e
