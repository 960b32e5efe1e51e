// POSIX streams of the console backend: poll on the input descriptor and on a self-pipe
// that carries wake-ups and the signals caught by the loop. Nothing spins: every wait is
// a blocking poll.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/posix/Posix.h"
#include "platform/ui/console/ConsoleIo.h"
#include "platform/ui/console/LineBuffer.h"

namespace ui::console {

namespace {

constexpr char WakeByte = 'w';
constexpr char SignalByte = 's';

// The write end of the self-pipe of the loop that catches signals (-1: none).
std::atomic<int> SignalPipe{-1};

extern "C" void OnTerminationSignal(int) {
  const int savedErrno = errno;
  const int fd = SignalPipe.load();
  if (fd >= 0) {
    const char byte = SignalByte;
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

class PosixSignalCatch : public ConsoleIo::SignalCatch {
 public:
  explicit PosixSignalCatch(int pipeWriteFd) {
    FPrevPipe = SignalPipe.exchange(pipeWriteFd);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // other threads' calls are not interrupted
    sigaction(SIGINT, &action, &FPrevInt);
    sigaction(SIGTERM, &action, &FPrevTerm);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &set, &FPrevMask);
  }
  ~PosixSignalCatch() override {
    pthread_sigmask(SIG_SETMASK, &FPrevMask, nullptr);
    sigaction(SIGTERM, &FPrevTerm, nullptr);
    sigaction(SIGINT, &FPrevInt, nullptr);
    SignalPipe.store(FPrevPipe);
  }

 private:
  int FPrevPipe = -1;
  struct sigaction FPrevInt {};
  struct sigaction FPrevTerm {};
  sigset_t FPrevMask{};
};

class PosixConsoleIo : public ConsoleIo {
 public:
  PosixConsoleIo(int inputFd, int outputFd) : FInput(inputFd), FOutput(outputFd) {
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      FPipeRead.Reset(fds[0]);
      FPipeWrite.Reset(fds[1]);
    }
  }

  void Write(const std::string& text) override {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(FOutput, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // the transcript is lost, the launcher goes on
      done += static_cast<std::size_t>(n);
    }
  }

  Event Next(std::string& line, bool waitAfterEnd) override {
    for (;;) {
      if (FLines.TakeLine(line, FEnded)) return Event::Line;
      if (FEnded && !waitAfterEnd) return Event::EndOfInput;

      pollfd fds[2];
      nfds_t count = 0;
      const int pipeFd = FPipeRead.Get();
      if (pipeFd >= 0) fds[count++] = {pipeFd, POLLIN, 0};
      const nfds_t inputIndex = count;
      if (!FEnded) fds[count++] = {FInput, POLLIN, 0};
      if (count == 0) {
        // Neither input nor a pipe: nothing can ever arrive.
        pause();
        continue;
      }
      if (poll(fds, count, -1) < 0) {
        if (errno == EINTR) continue;
        FEnded = true;
        continue;
      }
      if (pipeFd >= 0 && (fds[0].revents & POLLIN)) {
        const Event event = DrainPipe();
        if (event != Event::Line) return event;
      }
      if (!FEnded && fds[inputIndex].revents != 0) ReadInput();
    }
  }

  void Wake() override {
    if (!FPipeWrite.Valid()) return;
    const char byte = WakeByte;
    [[maybe_unused]] const ssize_t n = write(FPipeWrite.Get(), &byte, 1);
  }

  std::unique_ptr<SignalCatch> CatchSignals() override {
    return std::make_unique<PosixSignalCatch>(FPipeWrite.Get());
  }

 private:
  // Reads what the pipe holds: Signal wins over Wake; Line means nothing was there.
  Event DrainPipe() {
    Event event = Event::Line;
    char bytes[64];
    for (;;) {
      const ssize_t n = read(FPipeRead.Get(), bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (bytes[i] == SignalByte)
          event = Event::Signal;
        else if (event == Event::Line)
          event = Event::Wake;
      }
    }
    return event;
  }

  void ReadInput() {
    char bytes[4096];
    const ssize_t n = read(FInput, bytes, sizeof bytes);
    if (n < 0) {
      if (errno != EINTR && errno != EAGAIN) FEnded = true;
      return;
    }
    if (n == 0) {
      FEnded = true;
      return;
    }
    FLines.Append(bytes, static_cast<std::size_t>(n));
  }

  int FInput;
  int FOutput;
  platform::posix::FileDescriptor FPipeRead;  // the self-pipe; both -1 when none was made
  platform::posix::FileDescriptor FPipeWrite;
  LineBuffer FLines;
  bool FEnded = false;
};

}  // namespace

std::unique_ptr<ConsoleIo> CreateConsoleIo(int inputFd, int outputFd) {
  return std::make_unique<PosixConsoleIo>(inputFd, outputFd);
}

}  // namespace ui::console
