// The POSIX editor start: xdg-open, found on PATH, gets the parameter text as its one
// argument, runs in the given directory with no standard input and no descriptor of the
// launcher's beyond its output and error, and leaves no zombie.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Environment.h"
#include "platform/Starter.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process state from /proc ('Z' for a zombie), or 0 when the process is gone.
char ProcessState(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return 0;
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

class StartEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(FDir / "bin");
    fs::create_directories(FDir / "work dir");
    const fs::path opener = FDir / "bin" / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\n"
           "out=\""
        << (FDir / "record").string()
        << "\"\n"
           "{ echo \"pid=$$\"; echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done;\n"
           "  echo \"cwd=$(pwd)\"; if read -r line; then echo stdin=data; else echo stdin=none; "
           "fi;\n"
           "} > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    FPath = std::make_unique<testsupport::ScopedEnvVar>(
        "PATH", (FDir / "bin").string() + ":" + platform::ReadEnvironment("PATH").value_or(""));
  }

  // The opener's record, once it has written it (empty after 10 s).
  std::string WaitForRecord() {
    for (int i = 0; i < 1000; ++i) {
      if (fs::exists(FDir / "record")) return ReadAll(FDir / "record");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  const testsupport::TempDir FTemp{"tarvel-starter"};
  const fs::path FDir{FTemp.Root()};
  std::unique_ptr<testsupport::ScopedEnvVar> FPath;  // the opener's directory first
};

TEST_F(StartEditorTest, OneArgumentInTheDirectoryWithoutInputAndNoZombie) {
  const std::string file = "/a dir/with \"quotes\" and $HOME/app.log";
  EXPECT_EQ(platform::StartEditor("notepad", file, (FDir / "work dir").string()), "");
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "xdg-open did not run";
  const std::string pid = record.substr(4, record.find('\n') - 4);
  EXPECT_EQ(record.substr(record.find('\n') + 1),
            "argc=1\narg=" + file + "\ncwd=" + (FDir / "work dir").string() + "\nstdin=none\n");

  // The finished opener is reaped: its /proc entry goes away instead of staying a zombie.
  char state = ProcessState(pid);
  for (int i = 0; i < 1000 && state != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state = ProcessState(pid);
  }
  EXPECT_EQ(state, 0) << "process " << pid << " is still there in state " << state;
}

// An address is opened the same way: xdg-open with the address as its one argument,
// never the editor.
TEST_F(StartEditorTest, AnAddressGoesToTheOpenerWhole) {
  const std::string address = "https://adoptium.net/temurin/releases/?version=17&os=linux";
  EXPECT_EQ(platform::OpenAddress(address), "");
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "xdg-open did not run";
  EXPECT_NE(record.find("\nargc=1\narg=" + address + "\n"), std::string::npos) << record;
}

TEST_F(StartEditorTest, EmptyParametersAndNoDirectory) {
  const std::string cwd = fs::current_path().string();
  EXPECT_EQ(platform::StartEditor("notepad", "", ""), "");
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "xdg-open did not run";
  EXPECT_EQ(record.substr(record.find('\n') + 1), "argc=1\narg=\ncwd=" + cwd + "\nstdin=none\n");
}

TEST_F(StartEditorTest, RelativePathEntriesAreNeverSearched) {
  // An opener in a relative PATH entry (here "bin", under the current directory) is
  // passed over for the one in the absolute directory that follows it.
  const fs::path absolute = FDir / "abs";
  fs::create_directories(absolute);
  // PATH holds no system directory while it runs: the script uses only shell built-ins.
  std::ofstream(absolute / "xdg-open")
      << "#!/bin/sh\necho \"abs $1\" > \"" << (FDir / "abs-record").string() << "\"\n";
  fs::permissions(absolute / "xdg-open", fs::perms::owner_all);
  const fs::path saved = fs::current_path();
  fs::current_path(FDir);
  setenv("PATH", ("bin::" + absolute.string()).c_str(), 1);
  platform::StartEditor("notepad", "-dash.log", "");
  fs::current_path(saved);
  std::string record;
  for (int i = 0; i < 1000 && record.empty(); ++i) {
    if (fs::exists(FDir / "abs-record")) record = ReadAll(FDir / "abs-record");
    if (record.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A name starting with '-' reaches the opener as the same file, not as an option.
  EXPECT_EQ(record, "abs ./-dash.log\n");
  EXPECT_FALSE(fs::exists(FDir / "record"));
}

// The editor gets /dev/null even when the launcher's own standard input holds data
// (in console mode its commands): the test gives itself such an input first.
TEST_F(StartEditorTest, EditorReadsNothingOfTheLaunchersInput) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "Exit\n", 5), 5);
  const int savedStdin = dup(0);
  ASSERT_GE(savedStdin, 0);
  ASSERT_EQ(dup2(fds[0], 0), 0);
  EXPECT_EQ(platform::StartEditor("notepad", "x", ""), "");
  dup2(savedStdin, 0);
  close(savedStdin);
  close(fds[0]);
  close(fds[1]);
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "xdg-open did not run";
  EXPECT_NE(record.find("\nstdin=none\n"), std::string::npos) << record;
}

// Descriptors the launcher holds without close-on-exec (as the VM and the hosted
// application open theirs) stay with it: the editor has 0 (/dev/null), 1 and 2 only,
// so a listening socket is never kept open by the editor after the launcher ends.
TEST_F(StartEditorTest, EditorGetsNoOtherDescriptorOfTheLauncher) {
  const fs::path opener = FDir / "bin" / "xdg-open";
  const fs::path record = FDir / "record";
  // The list is written through `exec >`, which keeps no saved copy of the output.
  std::ofstream(opener) << "#!/bin/sh\nexec > \"" << record.string()
                        << ".tmp\"\n"
                           "for f in /proc/$$/fd/*; do\n"
                           "  printf '%s ' \"${f##*/}\"; readlink \"$f\" || echo\n"
                           "done\n"
                           "mv \""
                        << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const fs::path marker = FDir / "held-by-the-launcher";
  std::ofstream(marker) << "x";
  const int file = open(marker.c_str(), O_RDONLY);  // inheritable, on purpose
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(file, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  EXPECT_EQ(platform::StartEditor("notepad", "x", ""), "");
  close(file);
  close(listener);
  const std::string fds = WaitForRecord();
  ASSERT_FALSE(fds.empty()) << "xdg-open did not run";
  // What the shell opens itself (the script, the record it writes, the directory it
  // lists, gone when it is read) is no descriptor of the launcher's.
  std::istringstream lines(fds);
  std::string inherited;
  for (std::string line; std::getline(lines, line);) {
    const std::string fd = line.substr(0, line.find(' '));
    const std::string target = line.substr(line.find(' ') + 1);
    if (fd == "0") {
      EXPECT_EQ(target, "/dev/null");
    }
    if (fd == "0" || fd == "1" || fd == "2") continue;
    if (target.empty() || target == opener.string() || target.rfind(record.string(), 0) == 0)
      continue;
    inherited += line + "\n";
  }
  EXPECT_EQ(inherited, "") << fds;
}

// A directory named xdg-open earlier on PATH is no program: the search goes on.
TEST_F(StartEditorTest, DirectoryNamedLikeTheOpenerIsPassedOver) {
  fs::create_directories(FDir / "first" / "xdg-open");
  // The fixture's PATH (the opener's directory first) with that directory before it.
  setenv("PATH",
         ((FDir / "first").string() + ":" + platform::ReadEnvironment("PATH").value_or("")).c_str(),
         1);
  EXPECT_EQ(platform::StartEditor("notepad", "x", ""), "");
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "the opener further on PATH did not run";
  EXPECT_NE(record.find("\narg=x\n"), std::string::npos) << record;
}

// Signals the launcher ignores (SIGPIPE always, SIGHUP under nohup, what the VM sets)
// are not handed on: the editor starts with none ignored, as from a login shell. The
// stand-in reads its own SigIgn with shell built-ins only.
TEST_F(StartEditorTest, EditorInheritsNoIgnoredSignal) {
  std::ofstream(FDir / "bin" / "xdg-open")
      << "#!/bin/sh\nwhile read -r key value; do\n"
         "  if [ \"$key\" = SigIgn: ]; then echo \"$value\" >\""
      << (FDir / "sigign.tmp").string() << "\"; fi\ndone </proc/$$/status\nmv \""
      << (FDir / "sigign.tmp").string() << "\" \"" << (FDir / "record").string() << "\"\n";
  struct Ignored {
    int sig;
    struct sigaction saved;
  };
  std::vector<Ignored> ignored{{SIGPIPE, {}}, {SIGHUP, {}}, {SIGINT, {}}, {SIGUSR2, {}}};
  for (auto& i : ignored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(i.sig, &ignore, &i.saved);
  }
  const std::string result = platform::StartEditor("notepad", "x", "");
  for (auto& i : ignored) sigaction(i.sig, &i.saved, nullptr);
  EXPECT_EQ(result, "");
  const std::string record = WaitForRecord();
  ASSERT_FALSE(record.empty()) << "xdg-open did not run";
  // glibc's posix_spawn leaves its own two internal signals (32 and 33, below SIGRTMIN)
  // ignored in the child; every glibc program takes them back when it needs them.
  const unsigned long long internal = 3ULL << 31;
  EXPECT_EQ(std::stoull(record, nullptr, 16) & ~internal, 0u) << "SigIgn: " << record;
}

// A start that fails says why; the toolkit shows it (see ApplicationTest).
TEST_F(StartEditorTest, FailureToStartIsReturned) {
  EXPECT_EQ(
      platform::StartEditor("notepad", "x", (FDir / "no such dir").string()),
      (FDir / "bin" / "xdg-open").string() + " could not be started: " + std::strerror(ENOENT));
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(platform::StartEditor("notepad", "x", ""),
            "xdg-open was not found in the directories of PATH; install xdg-utils");
  EXPECT_FALSE(fs::exists(FDir / "record"));
  EXPECT_EQ(platform::EditorNotStartedMessage("/a dir/app.log", "why"),
            "Cannot open \"/a dir/app.log\" in the editor: why");
}

}  // namespace
