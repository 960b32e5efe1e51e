// POSIX: glibc's on_exit hands the handler the exit status; the capture puts pipes in
// place of descriptors 1 and 2, read by a thread that passes their bytes on.
#include "platform/ProcessExit.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/posix/Posix.h"

namespace platform {

namespace {

struct Watch {
  std::function<void(int)> Handler;
  pthread_t Thread;
};

// The watch in force, or null. Read by the exit handler on whatever thread exits.
std::atomic<Watch*> ActiveWatch{nullptr};

void ReleaseActiveCapture();

extern "C" void OnProcessExit(int status, void*) {
  Watch* watch = ActiveWatch.load();
  if (watch == nullptr || !pthread_equal(watch->Thread, pthread_self())) {
    // An end on another thread: what a capture holds still reaches its stream.
    ReleaseActiveCapture();
    return;
  }
  watch->Handler(status);
}

// on_exit functions cannot be removed: one is registered, the first time a watch is
// made, and does nothing while no watch is in force. It is registered after the
// toolkit's and the runtime's own, so it runs before them.
void RegisterOnce() {
  static std::once_flag once;
  std::call_once(once, [] { ::on_exit(OnProcessExit, nullptr); });
}

void WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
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

// One captured descriptor: its original kept in `Saved`, the read end of the pipe that
// took its place in `Pipe`.
struct Captured {
  int Target;
  posix::FileDescriptor Saved;
  posix::FileDescriptor Pipe;

  explicit Captured(int target) : Target(target) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    posix::FileDescriptor read(ends[0]), write(ends[1]);
    posix::FileDescriptor saved(::fcntl(target, F_DUPFD_CLOEXEC, 3));
    if (!saved.Valid() || ::fcntl(read.Get(), F_SETFL, O_NONBLOCK) != 0 ||
        ::dup2(write.Get(), target) < 0)
      return;
    Saved = std::move(saved);
    Pipe = std::move(read);
  }

  bool Active() const { return Pipe.Valid(); }
};

struct OutputCapture::Impl {
  Captured Err{STDERR_FILENO};
  Captured Out{STDOUT_FILENO};
  posix::FileDescriptor WakeRead, WakeWrite;  // tells the pump to drain and stop
  std::thread Pump;
  std::mutex Lock;  // the tail; and one Release at a time
  std::string Tail;
  bool Released = false;

  void Keep(const char* bytes, std::size_t size) {
    Tail.append(bytes, size);
    // Trimmed now and then, not on every chunk: at most twice the tail is held.
    if (Tail.size() > 2 * TailBytes) Tail.erase(0, Tail.size() - TailBytes);
  }

  // Passes on what `from` holds now; false once its writers are all gone.
  bool Drain(Captured& from) {
    char chunk[65536];
    for (;;) {
      const ssize_t got = ::read(from.Pipe.Get(), chunk, sizeof chunk);
      if (got > 0) {
        WriteAll(from.Saved.Get(), chunk, static_cast<std::size_t>(got));
        const std::lock_guard<std::mutex> guard(Lock);
        Keep(chunk, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      return got != 0;  // EAGAIN: open, empty for now
    }
  }

  void Run() {
    bool errOpen = Err.Active(), outOpen = Out.Active();
    for (;;) {
      pollfd fds[3] = {{WakeRead.Get(), POLLIN, 0},
                       {errOpen ? Err.Pipe.Get() : -1, POLLIN, 0},
                       {outOpen ? Out.Pipe.Get() : -1, POLLIN, 0}};
      if (::poll(fds, 3, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      // The standard error first: of two lines written one after the other, the one
      // written first is kept first.
      if (errOpen && fds[1].revents != 0) errOpen = Drain(Err);
      if (outOpen && fds[2].revents != 0) outOpen = Drain(Out);
      if (fds[0].revents != 0) break;
    }
    // Asked to stop: the descriptors are back, so what is in the pipes now is all that
    // the launcher's own writers left there.
    if (Err.Active()) Drain(Err);
    if (Out.Active()) Drain(Out);
  }

  void Start() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      Stop();
      return;
    }
    WakeRead = posix::FileDescriptor(ends[0]);
    WakeWrite = posix::FileDescriptor(ends[1]);
    try {
      Pump = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      Stop();  // no thread to pass the output on: no capture
    }
  }

  // Puts the descriptors back; the pump, if there is one, drains and ends.
  void Stop() {
    const std::lock_guard<std::mutex> once(ReleaseLock);
    if (Released) return;
    Released = true;
    for (Captured* c : {&Err, &Out})
      if (c->Saved.Valid()) ::dup2(c->Saved.Get(), c->Target);
    if (Pump.joinable()) {
      const char stop = 1;
      WriteAll(WakeWrite.Get(), &stop, 1);
      if (Pump.get_id() != std::this_thread::get_id()) Pump.join();
    }
  }

  std::mutex ReleaseLock;
};

namespace {

// The capture in force, for an end of the process on any thread.
std::mutex ActiveLock;
std::shared_ptr<OutputCapture::Impl> Active;

void ReleaseActiveCapture() {
  std::shared_ptr<OutputCapture::Impl> capture;
  {
    const std::lock_guard<std::mutex> guard(ActiveLock);
    capture = Active;
  }
  if (capture) {
    std::fflush(nullptr);
    capture->Stop();
  }
}

}  // namespace

OutputCapture::OutputCapture() {
  std::fflush(nullptr);
  FImpl = std::make_shared<Impl>();
  FImpl->Start();
  const std::lock_guard<std::mutex> guard(ActiveLock);
  Active = FImpl;
}

OutputCapture::~OutputCapture() {
  Release();
  const std::lock_guard<std::mutex> guard(ActiveLock);
  if (Active == FImpl) Active.reset();
}

void OutputCapture::Release() {
  std::fflush(nullptr);
  FImpl->Stop();
}

std::string OutputCapture::Text() const {
  const std::lock_guard<std::mutex> guard(FImpl->Lock);
  const std::string& tail = FImpl->Tail;
  return tail.size() > TailBytes ? tail.substr(tail.size() - TailBytes) : tail;
}

void EndProcessNow(int status) {
  std::fflush(nullptr);
  ReleaseActiveCapture();
  ::_exit(status);
}

}  // namespace platform
