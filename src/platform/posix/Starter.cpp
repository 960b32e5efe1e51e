// POSIX: the editor is the desktop's opener, xdg-open, started directly (no shell) with
// the parameter text as its one argument. `command` names the Windows editor
// ("notepad") and has no meaning here, so it is not used. The opener is looked up in
// the absolute directories of PATH only: an empty or relative entry would mean the
// current directory, the launcher directory, and a program is never picked up there.
#include "platform/Starter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/posix/Posix.h"

extern char** environ;

namespace platform {

namespace {

// A posix_spawn settings object made by `Init` and undone by `Destroy` (not a handle:
// the object lives here, in place).
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnObject {
 public:
  SpawnObject() { FOk = Init(&FObject) == 0; }
  ~SpawnObject() {
    if (FOk) Destroy(&FObject);
  }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  bool Ok() const { return FOk; }
  T* Get() { return &FObject; }

 private:
  T FObject;
  bool FOk = false;
};
using SpawnFileActions = SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                     posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// Waits for `pid` on a detached thread so that the finished editor leaves no zombie.
// It waits for that one process only, so the children of the hosted Java application
// are never reaped from under it, and no SIGCHLD handler is installed.
void ReapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the finished process stays a zombie until the launcher ends.
  }
}

// The full path of the first executable regular file `name` in an absolute directory of
// PATH, or empty text.
std::string FindProgram(const std::string& name) {
  return posix::FirstInPathDirs([&name](const std::string& dir) {
    const std::string candidate = IncludeTrailingDelim(dir) + name;
    struct stat info {};
    const bool executable = stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                            access(candidate.c_str(), X_OK) == 0;
    return executable ? candidate : std::string();
  });
}

}  // namespace

std::string StartEditor(const std::string& /*command*/, const std::string& parameters,
                        const std::string& defaultDir, void* /*ownerWindow*/) {
  SpawnFileActions actions;
  SpawnAttributes attributes;
  if (!actions.Ok() || !attributes.Ok()) return "xdg-open could not be started (out of memory)";

  // The editor gets no standard input: in console mode the launcher reads its commands
  // from there. Of the launcher's descriptors it keeps only the standard output and
  // error: the VM's files, the hosted application's files and listening sockets stay
  // with the launcher, so a port is free again when the launcher ends, whatever the
  // editor does. An empty default directory leaves it in the launcher's current one.
  posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(actions.Get(), 3);
  if (!defaultDir.empty()) posix_spawn_file_actions_addchdir_np(actions.Get(), defaultDir.c_str());

  // Signals the Java VM or the console loop catch or block are not handed on.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(attributes.Get(), &none);
  posix_spawnattr_setsigdefault(attributes.Get(), &all);
  posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::string program = FindProgram("xdg-open");
  if (program.empty())
    return "xdg-open was not found in the directories of PATH; install xdg-utils";
  std::string name = "xdg-open";
  // A relative name that starts with '-' would be read as an option: "./" in front names
  // the same file.
  std::string argument =
      (!parameters.empty() && parameters.front() == '-') ? "./" + parameters : parameters;
  std::vector<char*> argv{name.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, program.c_str(), actions.Get(), attributes.Get(), argv.data(), environ);
  if (error != 0) return program + " could not be started: " + std::strerror(error);
  ReapLater(pid);
  return {};
}

std::string OpenAddress(const std::string& address, void* /*ownerWindow*/) {
  // The opener of files is the opener of addresses.
  return StartEditor({}, address, {});
}

}  // namespace platform
