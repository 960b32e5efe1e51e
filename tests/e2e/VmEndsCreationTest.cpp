// A runtime that ends the process itself while the VM is being created (instead of
// returning an error) is reported as the failed creation it is, with the runtime's own
// text, before the process ends with status 1.
#include <filesystem>

#include "E2eFixture.h"
#include "support/Skip.h"

namespace e2e {
namespace {

struct EndCase {
  const char* name;
  const char* how;  // the fake runtime's way to end (FakeJvmLog.h)
  bool java11;      // registered under a Java 1.1 key: the 1.1 record, no hooks of ours
};

class FakeRuntimeEndsCreationTest : public LauncherTest,
                                    public ::testing::WithParamInterface<EndCase> {};

TEST_P(FakeRuntimeEndsCreationTest, IsReportedWithTheRuntimesTextAndEndsWithOne) {
#ifndef TARVEL_E2E_FAKEJVM
  TARVEL_SKIP_MISSING() << "the build has no fake runtime library";
#else
  const std::string key = GetParam().java11 ? "JavaSoft\\Java Runtime Environment\\1.1"
                                            : "JavaSoft\\Java Runtime Environment\\1.3";
  WriteRegistry("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\" + key + "]\n\"RuntimeLib\"=\"" +
                TARVEL_E2E_FAKEJVM + "\"\n");
  env["FAKEJVM_LOG"] = machine.Path() + "fakejvm.log";
  env["FAKEJVM_END_IN_CREATE"] = GetParam().how;
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Ends\n");
  const RunResult r = Run({"app"}, "About\nExit\n", 30s);
  EXPECT_FALSE(r.timedOut) << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 1);
  // The runtime's text still reaches its streams, and the report carries it.
  EXPECT_EQ(r.err, "TarvelLauncher: tray: hint: Ends\nTarvelLauncher: tray: icon: " + Dir() +
                       "icon.ico\nfake: cannot create\n" +
                       Transcript({"message: Error [TrayRestartClick]: Could not create "
                                   "JVM\\rfake: cannot create\\rfake: no heap"}));
  EXPECT_EQ(r.out, "fake: no heap\n");
#endif
}

INSTANTIATE_TEST_SUITE_P(Ways, FakeRuntimeEndsCreationTest,
                         ::testing::Values(EndCase{"Exit", "exit", false},
                                           EndCase{"AbortHook", "abort-hook", false},
                                           EndCase{"ExitHook", "exit-hook", false},
                                           EndCase{"ExitWithTheJdk11Record", "exit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A VM thread other than the creating one may end the process through the exit hook
// while the creation still runs (System.exit on a thread an agent started): that is
// the VM's own end with its status, not a failed creation. What the runtime wrote
// before (an agent's output, "Picked up JAVA_TOOL_OPTIONS") still reaches the streams.
TEST_F(LauncherTest, ExitHookOnAnotherThreadDuringTheCreationEndsWithItsStatus) {
#ifndef TARVEL_E2E_FAKEJVM
  TARVEL_SKIP_MISSING() << "the build has no fake runtime library";
#else
  UseFakeRuntime();
  env["FAKEJVM_END_IN_CREATE"] = "exit-hook-thread";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Ends\n");
  const RunResult r = Run({"app"}, "About\nExit\n", 30s);
  EXPECT_FALSE(r.timedOut) << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 7) << r.err;
  EXPECT_EQ(r.err.find("Could not create JVM"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("about:"), std::string::npos) << "the launcher went on: " << r.err;
  EXPECT_EQ(r.err, Transcript({"tray: hint: Ends", "tray: icon: " + Dir() + "icon.ico"}) +
                       "fake: cannot create\n");
  EXPECT_EQ(r.out, "fake: no heap\n");
#endif
}

// HotSpot's own ends during the creation, one per trigger: options it cannot honour
// given through JAVA_TOOL_OPTIONS (which it reads itself) and an address space too
// small for it.
struct TriggerCase {
  const char* name;
  const char* toolOptions;        // JAVA_TOOL_OPTIONS, or null
  const char* addressSpaceLimit;  // bytes, through prlimit, or null
  const char* vmText;             // a line the runtime writes
};

class RealJvmEndsCreationTest : public LauncherTest,
                                public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RealJvmEndsCreationTest, IsReportedWithTheRuntimesExplanation) {
  UseRealRuntime();
  const TriggerCase& c = GetParam();
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Real\n");
  if (c.toolOptions != nullptr) env["JAVA_TOOL_OPTIONS"] = c.toolOptions;
  std::string exe = launcher.Executable();
  std::vector<std::string> args = {"app"};
  if (c.addressSpaceLimit != nullptr) {
    if (!std::filesystem::exists("/usr/bin/prlimit"))
      TARVEL_SKIP_MISSING() << "no /usr/bin/prlimit";
    args = {std::string("--as=") + c.addressSpaceLimit, exe, "app"};
    exe = "/usr/bin/prlimit";
  }
  const RunResult r = RunLauncher(exe, args, env, start.Path(), "About\nExit\n", 60s);
  EXPECT_FALSE(r.timedOut) << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 1);
  const std::string head = Transcript({"tray: hint: Real", "tray: icon: " + Dir() + "icon.ico"});
  EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
  // The report is the last line: the failed creation, then the runtime's explanation.
  const std::string report =
      "TarvelLauncher: message: Error [TrayRestartClick]: Could not create JVM\\r";
  const auto at = r.err.rfind(report);
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::string explanation = r.err.substr(at + report.size());
  EXPECT_NE(explanation.find("Error occurred during initialization of VM"), std::string::npos)
      << r.err;
  EXPECT_NE(explanation.find(c.vmText), std::string::npos) << r.err;
  EXPECT_EQ(explanation.find('\n'), explanation.size() - 1) << r.err;
  EXPECT_EQ(r.err.find("about:"), std::string::npos) << "the launcher went on: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, RealJvmEndsCreationTest,
    ::testing::Values(TriggerCase{"TooSmallHeap", "-Xmx1k", nullptr, "Too small maximum heap"},
                      TriggerCase{"HeapTooLarge", "-XX:MaxHeapSize=100T", nullptr,
                                  "Could not reserve"},
                      TriggerCase{"MissingAgent", "-javaagent:/nonexistent.jar", nullptr,
                                  "agent library failed to init"},
                      TriggerCase{"AddressSpaceLimit", nullptr, "300000000", "Could not reserve"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
