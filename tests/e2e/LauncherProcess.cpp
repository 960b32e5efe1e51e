#include "LauncherProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TARVEL_E2E_LAUNCHER
#error "TARVEL_E2E_LAUNCHER must name the built launcher"
#endif

namespace fs = std::filesystem;

namespace e2e {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writing to a launcher that has ended must fail with EPIPE, not end the test.
struct IgnoreSigpipe {
  IgnoreSigpipe() { std::signal(SIGPIPE, SIG_IGN); }
} ignoreSigpipe;

}  // namespace

LauncherDir::LauncherDir() : TempDir("tarvel-launcher") {
  // A copy, not a link: the launcher finds its directory through its own executable.
  CopyFile(TARVEL_E2E_LAUNCHER, "TarvelLauncher");
  fs::permissions(Executable(), fs::perms::owner_all, fs::perm_options::add);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

LauncherProcess::LauncherProcess(const std::string& exe, const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& env,
                                 const std::string& cwd, const std::vector<int>& ignored) {
  // Everything the child needs is made before fork: it only calls what is safe there.
  std::vector<std::string> argText{exe};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  FPid = ::fork();
  if (FPid < 0) throw std::runtime_error("fork failed");
  if (FPid == 0) {
    // This process ignores SIGPIPE (see above); an ignored signal stays ignored across
    // execve, which would hide a launcher that forgot to ignore it itself.
    ::signal(SIGPIPE, SIG_DFL);
    for (const int sig : ignored) ::signal(sig, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execve(exe.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  FIn = in[1];
  FOut = out[0];
  FErr = err[0];
}

LauncherProcess::~LauncherProcess() {
  if (!FEnded && FPid > 0) {
    ::kill(FPid, SIGKILL);
    Reap(true);
  }
  CloseFd(FIn);
  CloseFd(FOut);
  CloseFd(FErr);
}

void LauncherProcess::Write(const std::string& text) {
  std::size_t done = 0;
  while (FIn >= 0 && done < text.size()) {
    const ssize_t n = ::write(FIn, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      CloseFd(FIn);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

void LauncherProcess::CloseInput() {
  CloseFd(FIn);
}

void LauncherProcess::CloseErrorReader() {
  CloseFd(FErr);
}

void LauncherProcess::Reap(bool block) {
  if (FEnded || FPid <= 0) return;
  int status = 0;
  const pid_t r = ::waitpid(FPid, &status, block ? 0 : WNOHANG);
  if (r != FPid) return;
  FEnded = true;
  if (WIFEXITED(status)) {
    FResult.exited = true;
    FResult.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    FResult.signal = WTERMSIG(status);
  }
}

void LauncherProcess::Pump(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd fds[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
  const int wait = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 50)));
  if (FOut < 0 && FErr < 0) {
    ::usleep(static_cast<useconds_t>(wait) * 1000);
  } else if (::poll(fds, 2, wait) > 0) {
    int* fd[2] = {&FOut, &FErr};
    std::string* sink[2] = {&FResult.out, &FResult.err};
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(*fd[i], buffer, sizeof buffer);
      if (n > 0)
        sink[i]->append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        CloseFd(*fd[i]);
    }
  }
  Reap(false);
}

namespace {

// How long the launcher may sit waiting for input, writing nothing, before a wait for
// something it has still to do ends: it will do nothing more without input.
constexpr auto IdleLimit = std::chrono::seconds(10);

// Whether the process's main thread is blocked in poll or ppoll (its message loop or a
// confirmation waiting for a line), as /proc/<pid>/syscall tells (x86-64 numbers).
bool MainThreadWaitsInPoll(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  if (!(in >> number)) return false;
  return number == 7 || number == 271;
}

}  // namespace

bool LauncherProcess::WaitUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The outcome is known before the deadline when the process has ended, or when it has
  // been waiting for input for IdleLimit without a byte of output.
  std::size_t seen = FResult.err.size() + FResult.out.size();
  auto idleSince = Clock::time_point::max();
  while (!done()) {
    const auto now = Clock::now();
    if (now >= deadline) return false;
    if (FEnded && FOut < 0 && FErr < 0) return done();
    const std::size_t output = FResult.err.size() + FResult.out.size();
    if (output != seen || FEnded || !MainThreadWaitsInPoll(FPid)) {
      seen = output;
      idleSince = Clock::time_point::max();
    } else if (idleSince == Clock::time_point::max()) {
      idleSince = now;
    } else if (now - idleSince >= IdleLimit) {
      return false;
    }
    Pump(deadline);
  }
  return true;
}

bool LauncherProcess::WaitForErr(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return FResult.err.find(text) != std::string::npos; }, timeout);
}

bool LauncherProcess::StillRunningAfter(std::chrono::milliseconds time) {
  WaitUntil([&] { return FEnded; }, time);
  return !FEnded;
}

bool LauncherProcess::Ignores(int sig) const {
  std::ifstream in("/proc/" + std::to_string(FPid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigIgn:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1) != 0;
  return false;
}

void LauncherProcess::Signal(int sig) {
  if (!FEnded && FPid > 0) ::kill(FPid, sig);
}

RunResult LauncherProcess::Finish(std::chrono::milliseconds timeout) {
  CloseInput();
  const bool ended = WaitUntil([&] { return FEnded && FOut < 0 && FErr < 0; }, timeout);
  if (!ended) {
    FResult.timedOut = true;
    ::kill(FPid, SIGKILL);
    Reap(true);
    CloseFd(FOut);
    CloseFd(FErr);
  }
  return FResult;
}

RunResult RunLauncher(const std::string& exe, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, const std::string& cwd,
                      const std::string& input, std::chrono::milliseconds timeout) {
  LauncherProcess process(exe, args, env, cwd);
  process.Write(input);
  return process.Finish(timeout);
}

}  // namespace e2e
