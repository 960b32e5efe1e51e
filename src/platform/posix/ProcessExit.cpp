// POSIX: glibc's on_exit hands the handler the exit status; the capture puts memory
// files (memfd) in place of descriptors 1 and 2.
#include "platform/ProcessExit.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/posix/Posix.h"

namespace platform {

namespace {

struct Watch {
  std::function<void(int)> Handler;
  pthread_t Thread;
};

// The watch in force, or null. Read by the exit handler on whatever thread exits.
std::atomic<Watch*> ActiveWatch{nullptr};

extern "C" void OnProcessExit(int status, void*) {
  Watch* watch = ActiveWatch.load();
  if (watch == nullptr || !pthread_equal(watch->Thread, pthread_self())) return;
  watch->Handler(status);
}

// on_exit functions cannot be removed: one is registered, the first time a watch is
// made, and does nothing while no watch is in force. It is registered after the
// toolkit's and the runtime's own, so it runs before them.
void RegisterOnce() {
  static std::once_flag once;
  std::call_once(once, [] { ::on_exit(OnProcessExit, nullptr); });
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

ExitWatch::ExitWatch(std::function<void(int status)> handler) {
  RegisterOnce();
  ActiveWatch.store(new Watch{std::move(handler), pthread_self()});
}

ExitWatch::~ExitWatch() {
  delete ActiveWatch.exchange(nullptr);
}

// One captured descriptor: its original kept in `Saved`, the memory file in its place.
struct Captured {
  int Target;
  posix::FileDescriptor Saved;
  posix::FileDescriptor Memory;
  std::string Kept;

  explicit Captured(int target) : Target(target) {
    posix::FileDescriptor saved(::fcntl(target, F_DUPFD_CLOEXEC, 3));
    posix::FileDescriptor memory(static_cast<int>(::memfd_create("tarvel-output", MFD_CLOEXEC)));
    if (!saved.Valid() || !memory.Valid() || ::dup2(memory.Get(), target) < 0) return;
    Saved = std::move(saved);
    Memory = std::move(memory);
  }

  void Release() {
    if (!Saved.Valid()) return;
    ::dup2(Saved.Get(), Target);
    if (::lseek(Memory.Get(), 0, SEEK_SET) == 0)
      posix::ReadUpTo(Memory.Get(), Kept.max_size() - 1, Kept);
    WriteAll(Target, Kept);
    Saved = posix::FileDescriptor();
    Memory = posix::FileDescriptor();
  }
};

struct OutputCapture::Impl {
  Captured Err{STDERR_FILENO};
  Captured Out{STDOUT_FILENO};
};

OutputCapture::OutputCapture() {
  std::fflush(nullptr);
  FImpl = std::make_unique<Impl>();
}

OutputCapture::~OutputCapture() {
  Release();
}

void OutputCapture::Release() {
  std::fflush(nullptr);
  FImpl->Err.Release();
  FImpl->Out.Release();
}

std::string OutputCapture::Text() const {
  return FImpl->Err.Kept + FImpl->Out.Kept;
}

void EndProcessNow(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace platform
