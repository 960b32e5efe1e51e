// The fixture of the end-to-end tests: a launcher directory with a copy of the launcher,
// a machine directory with the registry file, an empty system directory and a runtime
// home, and a start directory elsewhere. The launcher runs in console mode with a clean
// environment; its transcript is compared whole.
#pragma once

#include <chrono>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LauncherProcess.h"

// What the build found, each empty when it has none (the tests that need it skip
// themselves): the hosted test classes' jar and the JDK whose javac built them.
#ifndef TARVEL_E2E_PROBE_JAR
#define TARVEL_E2E_PROBE_JAR ""
#endif
#ifndef TARVEL_E2E_JAVAC_HOME
#define TARVEL_E2E_JAVAC_HOME ""
#endif

namespace e2e {

using namespace std::chrono_literals;

// The "name=value" lines of the file at `path` (the probe's report) as a map; a line
// without '=' is passed over, a name given twice keeps its last value.
std::map<std::string, std::string> ReadReport(const std::string& path);

// `path` without its one trailing '/' (the root "/" stays): a directory as the
// launcher's own paths end in '/' and Java names it without.
std::string WithoutTrailingSlash(std::string path);

// The transcript of `events`, each written as "TarvelLauncher: " + event + "\n".
std::string Transcript(std::initializer_list<std::string> events);
std::string Transcript(const std::vector<std::string>& events);

// The confirmation that precedes Edit Configuration.
extern const char* const ConfirmEvent;

class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest();

  // Registers the fake runtime library (skips the test when the build has none).
  void UseFakeRuntime();
  // Registers the machine's real Java runtime (skips the test when there is none).
  void UseRealRuntime();
  // Writes a registry file of `text`.
  void WriteRegistry(const std::string& text);

  // The launcher's profile file (TarvelLaunch.ini in the launcher directory).
  void WriteProfile(const std::string& text) { launcher.WriteFile("TarvelLaunch.ini", text); }
  // A complete profile section [app] whose keys are given as name=value lines; the icon
  // file icon.ico is copied beside the launcher.
  void WriteAppProfile(const std::string& keys);

  // Runs the launcher to its end, `input` on its standard input; the guard kills it
  // after `timeout`.
  RunResult Run(const std::vector<std::string>& args, const std::string& input,
                std::chrono::milliseconds timeout = 60s);
  // Starts the launcher for a test that talks to it step by step, with the signals
  // `ignored` ignored from the start.
  std::unique_ptr<LauncherProcess> Start(const std::vector<std::string>& args,
                                         const std::vector<int>& ignored = {});

  // The note after "MS Java runtime not found." when the search found nothing in this
  // fixture's machine (its registry file, no JAVA_HOME, no JDK folders).
  std::string NoRuntimeNote() const;

  // The launcher directory as the launcher names it (ends in '/').
  const std::string& Dir() const { return launcher.Path(); }

  LauncherDir launcher;
  TempDir machine{"tarvel-machine"};
  TempDir start{"tarvel-start"};  // the working directory the launcher is started in
  std::map<std::string, std::string> env;
};

// A launcher test with the fake runtime registered (skipped when the build has none).
class FakeRuntimeTest : public LauncherTest {
 protected:
  void SetUp() override { UseFakeRuntime(); }
};

// Expects a normal end after a started application: exit status 0, not killed by the
// guard.
void ExpectCleanExit(const RunResult& r);
// Expects the end of a launcher whose start-up failed (no parameter, a profile error,
// no runtime, a VM, class or main-method error): exit status 1.
void ExpectFailedStartupExit(const RunResult& r);
// Expects the end a termination signal `sig` gives, as it gives a java process: an exit
// (not a death by the signal) with status 128 + sig, not killed by the guard.
void ExpectSignalExit(const RunResult& r, int sig);

}  // namespace e2e
