/*
 * Sets up a private machine for each end-to-end test and checks how the launcher ended. The
 * constructor lays out the directories and fills env; a test then changes the registry, the
 * profile or env before it calls Run or Start, since both hand env over as it stands at that call.
 * The RunResult that Run returns goes to one of the Expect functions, and its err is compared with
 * text built by Transcript.
 */
#include "E2eFixture.h"

#include <filesystem>
#include <sstream>

#include "support/Skip.h"

namespace e2e {

// Holds the bare event, as Transcript adds the prefix and newline. The header's extern declaration
// gives this const external linkage; without it the name would be local to this file.
const char* const ConfirmEvent =
    "confirm: If you modify this file, please restart this application";

std::string Transcript(const std::vector<std::string>& events) {
  std::string text;
  for (const auto& e : events) text += "TarvelLauncher: " + e + "\n";
  return text;
}

std::string Transcript(std::initializer_list<std::string> events) {
  // The explicit vector selects the other overload; passing events itself would call this function
  // again without end.
  return Transcript(std::vector<std::string>(events));
}

std::map<std::string, std::string> ReadReport(const std::string& path) {
  std::map<std::string, std::string> values;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    // Splits at the first '=', so "opt=a=b" gives the name "opt" and the value "a=b".
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

std::string WithoutTrailingSlash(std::string path) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

LauncherTest::LauncherTest() {
  machine.WriteFile("home/.keep", "");
  std::filesystem::create_directories(machine.Path() + "system");
  // JAVA_HOME is left out and TARVEL_JVM_DIRS is empty; NoRuntimeNote spells out both, so its text
  // must change with them.
  env = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", machine.Path()},
      {"TARVEL_UI", "console"},
      {"TARVEL_REGISTRY", machine.Path() + "registry.reg"},
      {"TARVEL_SYSTEM_DIR", machine.Path() + "system"},
      // Only the registry file names runtimes: no JDK directories are scanned.
      {"TARVEL_JVM_DIRS", ""},
  };
}

std::string LauncherTest::NoRuntimeNote() const {
  return "note: no Java runtime in the registry file " + machine.Path() +
         "registry.reg, in JAVA_HOME (not set) or in the JDK folders (none); install one (apt "
         "install default-jre), set JAVA_HOME to a runtime's folder, or name one with the "
         "profile key JavaRuntime";
}

void LauncherTest::WriteRegistry(const std::string& text) {
  machine.WriteFile("registry.reg", text);
}

void LauncherTest::UseFakeRuntime() {
#ifdef TARVEL_E2E_FAKEJVM
  WriteRegistry(
      "REGEDIT4\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
      "\"RuntimeLib\"=\"" TARVEL_E2E_FAKEJVM
      "\"\n"
      "\"JavaHome\"=\"" +
      machine.Path() + "home\"\n");
  env["FAKEJVM_LOG"] = machine.Path() + "fakejvm.log";
#else
  TARVEL_SKIP_MISSING() << "the build has no fake runtime library";
#endif
}

void LauncherTest::UseRealRuntime() {
#ifdef TARVEL_E2E_JVM
  // The library's path was fixed at build time, so the file may be gone when the test runs.
  if (!std::filesystem::exists(TARVEL_E2E_JVM)) TARVEL_SKIP_MISSING() << "no " << TARVEL_E2E_JVM;
  // Without "JavaHome" the home is three parents up from the library: the JDK's top.
  WriteRegistry(
      "REGEDIT4\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
      "\"RuntimeLib\"=\"" TARVEL_E2E_JVM "\"\n");
#else
  TARVEL_SKIP_MISSING() << "no Java runtime was found when the tests were built";
#endif
}

void LauncherTest::WriteAppProfile(const std::string& keys) {
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  // The keys follow the section header unchanged, so the caller supplies the newline after each.
  WriteProfile("[app]\n" + keys);
}

RunResult LauncherTest::Run(const std::vector<std::string>& args, const std::string& input,
                            std::chrono::milliseconds timeout) {
  return RunLauncher(launcher.Executable(), args, env, start.Path(), input, timeout);
}

std::unique_ptr<LauncherProcess> LauncherTest::Start(const std::vector<std::string>& args,
                                                     const std::vector<int>& ignored) {
  return std::make_unique<LauncherProcess>(launcher.Executable(), args, env, start.Path(), ignored);
}

void ExpectCleanExit(const RunResult& r) {
  // EXPECT checks don't stop the test, so one bad run reports all its mismatches.
  EXPECT_FALSE(r.timedOut) << "the launcher did not end; transcript so far:\n" << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 0);
}

void ExpectFailedStartupExit(const RunResult& r) {
  EXPECT_FALSE(r.timedOut) << "the launcher did not end; transcript so far:\n" << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 1) << "a failed start-up ends with status 1; transcript:\n" << r.err;
}

void ExpectSignalExit(const RunResult& r, int sig) {
  EXPECT_FALSE(r.timedOut) << "the launcher did not end; transcript so far:\n" << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  // For example, SIGTERM (15) must give status 143.
  EXPECT_EQ(r.status, 128 + sig);
}

}  // namespace e2e
