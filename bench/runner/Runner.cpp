// Runs several commands N times each, alternating (A B C A B C ...), and prints for
// each the median, smallest and largest whole-process wall time and the largest peak
// resident set (ru_maxrss from wait4). A command that writes start-up trace lines
// ("TarvelLauncher: startup: <event>: <ms> ms (clock <ms> ms)") to standard error also
// gets the median time from its start to each event.
//
// Usage:
//   bench_runner [--runs N] [--timeout SECONDS] [--clean-env] --
//                NAME [VAR=VALUE ...] PROGRAM [ARG ...] [:: NAME [VAR=VALUE ...] PROGRAM ...] ...
// Each command runs with standard input and output on /dev/null, with the runner's
// environment plus its VAR=VALUE settings (--clean-env: with those settings only). Besides the
// table, one "result NAME median_ms min_ms max_ms max_rss_kb failures" line per command and one
// "event NAME EVENT median_ms" line per traced event are printed, for scripts.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string name;
  std::vector<std::string> env;   // VAR=VALUE, set in the child
  std::vector<std::string> argv;  // program and arguments
  std::vector<double> wallMs;
  long maxRssKb = 0;
  int failures = 0;
  std::map<std::string, std::vector<double>> eventMs;  // first-seen order kept below
  std::vector<std::string> eventOrder;
};

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Owns a file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : FFd(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return FFd; }
  void Reset(int fd = -1) {
    if (FFd >= 0) close(FFd);
    FFd = fd;
  }

 private:
  int FFd;
};

// Reads the trace lines of one run: each event's clock stamp minus the fork time.
void TakeEvents(Command& command, const std::string& output, double startMs) {
  static const std::string prefix = "TarvelLauncher: startup: ";
  std::size_t pos = 0;
  while (pos < output.size()) {
    std::size_t end = output.find('\n', pos);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(pos, end - pos);
    pos = end + 1;
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const std::size_t colon = line.find(": ", prefix.size());
    const std::size_t clock = line.find("(clock ");
    if (colon == std::string::npos || clock == std::string::npos) continue;
    const std::string event = line.substr(prefix.size(), colon - prefix.size());
    const double stampMs = std::strtod(line.c_str() + clock + 7, nullptr);
    if (command.eventMs.find(event) == command.eventMs.end()) command.eventOrder.push_back(event);
    command.eventMs[event].push_back(stampMs - startMs);
  }
}

// One run of `command`; false when it could not be started at all.
bool RunOnce(Command& command, double timeoutSeconds, bool cleanEnv) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    return false;
  }
  Fd readEnd(pipeFds[0]);
  Fd writeEnd(pipeFds[1]);

  std::vector<char*> argv;
  for (std::string& arg : command.argv) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const double startMs = NowMs();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return false;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(writeEnd.Get(), STDERR_FILENO);
    if (cleanEnv) clearenv();
    for (std::string& setting : command.env) putenv(setting.data());
    execvp(argv[0], argv.data());
    std::_Exit(127);
  }
  writeEnd.Reset();

  // Standard error until it closes (the process ended) or the time is up.
  std::string output;
  char buffer[4096];
  bool timedOut = false;
  for (;;) {
    const double left = timeoutSeconds * 1e3 - (NowMs() - startMs);
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{readEnd.Get(), POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t got = read(readEnd.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  if (timedOut) kill(pid, SIGKILL);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const double endMs = NowMs();

  const bool ok = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) {
    ++command.failures;
    if (command.failures == 1) {
      std::fprintf(stderr, "bench_runner: %s %s; its standard error:\n%s\n", command.name.c_str(),
                   timedOut ? "timed out" : "failed", output.c_str());
    }
    return true;
  }
  command.wallMs.push_back(endMs - startMs);
  command.maxRssKb = std::max(command.maxRssKb, usage.ru_maxrss);
  TakeEvents(command, output, startMs);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: bench_runner [--runs N] [--timeout SECONDS] [--clean-env] -- NAME "
               "[VAR=VALUE ...] "
               "PROGRAM [ARG ...] [:: NAME ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  double timeoutSeconds = 60;
  bool cleanEnv = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--clean-env") {
      cleanEnv = true;
    } else if (arg == "--timeout" && i + 1 < argc) {
      timeoutSeconds = std::max(1.0, std::atof(argv[++i]));
    } else {
      return Usage();
    }
  }

  std::vector<Command> commands;
  while (i < argc) {
    Command command;
    command.name = argv[i++];
    while (i < argc && std::strchr(argv[i], '=') != nullptr && argv[i][0] != '/' &&
           std::strcmp(argv[i], "::") != 0)
      command.env.emplace_back(argv[i++]);
    while (i < argc && std::strcmp(argv[i], "::") != 0) command.argv.emplace_back(argv[i++]);
    if (i < argc) ++i;  // the "::"
    if (command.argv.empty()) return Usage();
    commands.push_back(std::move(command));
  }
  if (commands.empty()) return Usage();

  for (int run = 0; run < runs; ++run)
    for (Command& command : commands)
      if (!RunOnce(command, timeoutSeconds, cleanEnv)) return 1;

  std::printf("%-18s %5s %10s %9s %9s %12s %8s\n", "command", "runs", "median ms", "min ms",
              "max ms", "max RSS MB", "failed");
  for (const Command& c : commands) {
    const double lo = c.wallMs.empty() ? 0 : *std::min_element(c.wallMs.begin(), c.wallMs.end());
    const double hi = c.wallMs.empty() ? 0 : *std::max_element(c.wallMs.begin(), c.wallMs.end());
    std::printf("%-18s %5zu %10.1f %9.1f %9.1f %12.1f %8d\n", c.name.c_str(), c.wallMs.size(),
                Median(c.wallMs), lo, hi, static_cast<double>(c.maxRssKb) / 1024.0, c.failures);
    for (const std::string& event : c.eventOrder)
      std::printf("    %-28s %8.1f ms after the fork (median)\n", (event + ":").c_str(),
                  Median(c.eventMs.at(event)));
  }
  for (const Command& c : commands) {
    const double lo = c.wallMs.empty() ? 0 : *std::min_element(c.wallMs.begin(), c.wallMs.end());
    const double hi = c.wallMs.empty() ? 0 : *std::max_element(c.wallMs.begin(), c.wallMs.end());
    std::printf("result %s %.2f %.2f %.2f %ld %d\n", c.name.c_str(), Median(c.wallMs), lo, hi,
                c.maxRssKb, c.failures);
    for (const std::string& event : c.eventOrder) {
      std::string key = event;
      std::replace(key.begin(), key.end(), ' ', '_');
      std::printf("event %s %s %.2f\n", c.name.c_str(), key.c_str(), Median(c.eventMs.at(event)));
    }
  }
  return 0;
}
