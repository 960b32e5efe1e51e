// Test support for the end-to-end tests: temporary launcher directories and a running
// launcher process whose standard input the test writes and whose standard error (the
// console transcript) and standard output it reads, every wait bounded.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/TempDir.h"

namespace e2e {

// Scratch directories: Path() ends in '/'.
using testsupport::TempDir;

// A launcher directory: a temporary directory holding a copy of the built launcher.
class LauncherDir : public TempDir {
 public:
  LauncherDir();
  // The launcher's path inside the directory.
  std::string Executable() const { return Path() + "TarvelLauncher"; }
};

// The whole text of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

struct RunResult {
  bool exited = false;    // ended through exit (not a signal)
  int status = -1;        // its exit status
  int signal = 0;         // the signal that ended it, if any
  bool timedOut = false;  // had to be killed by the test's guard
  std::string err;        // standard error
  std::string out;        // standard output
};

class LauncherProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `exe` with `args` (after the program name), the environment `env` only, in
  // the working directory `cwd`. The process starts with every signal at its default
  // and none blocked, as from a login shell, except the signals `ignored` (as nohup
  // leaves SIGHUP): those it starts with ignored.
  LauncherProcess(const std::string& exe, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, const std::string& cwd,
                  const std::vector<int>& ignored = {});
  ~LauncherProcess();  // kills a process still running
  LauncherProcess(const LauncherProcess&) = delete;
  LauncherProcess& operator=(const LauncherProcess&) = delete;

  // Writes to the standard input (ignored once it is closed or the process is gone).
  void Write(const std::string& text);
  void CloseInput();
  // Closes the reading end of the standard error: the launcher's writes there fail.
  void CloseErrorReader();

  // Reads output until `done` holds or `timeout` passes; true when it held. Ends early,
  // false, once the outcome is known: the process has ended, or it has sat waiting for
  // input (its main thread in poll) for 10 s writing nothing, so nothing more will come
  // without input.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Reads output until the transcript contains `text`.
  bool WaitForErr(const std::string& text, std::chrono::milliseconds timeout);
  // True when the process is still running after `time` of reading its output.
  bool StillRunningAfter(std::chrono::milliseconds time);

  void Signal(int sig);

  // Closes the standard input and waits for the end; kills the process and marks the
  // result when it is not over within `timeout`.
  RunResult Finish(std::chrono::milliseconds timeout);

  const std::string& Err() const { return FResult.err; }
  pid_t Pid() const { return FPid; }
  // Whether the running process has signal `sig` ignored now (its SigIgn in /proc).
  bool Ignores(int sig) const;

 private:
  // Reads what is available until `deadline`; returns early when output came or the
  // process ended.
  void Pump(Clock::time_point deadline);
  void Reap(bool block);

  pid_t FPid = -1;
  int FIn = -1, FOut = -1, FErr = -1;
  bool FEnded = false;
  RunResult FResult;
};

// Runs the launcher to its end with `input` on its standard input (closed after it).
RunResult RunLauncher(const std::string& exe, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, const std::string& cwd,
                      const std::string& input, std::chrono::milliseconds timeout);

}  // namespace e2e
