// POSIX streams of the console backend: poll on the input descriptor and on a self-pipe
// that carries wake-ups. Nothing spins: every wait is a blocking poll.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/Posix.h"
#include "ui/console/ConsoleIo.h"
#include "ui/console/LineBuffer.h"

namespace ui::console {

namespace {

constexpr char WakeByte = 'w';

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

  bool InputIsTerminal() const override { return isatty(FInput) == 1; }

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
        if (DrainPipe()) return Event::Wake;
      }
      if (!FEnded && fds[inputIndex].revents != 0) ReadInput();
    }
  }

  void Wake() override {
    if (!FPipeWrite.Valid()) return;
    const char byte = WakeByte;
    [[maybe_unused]] const ssize_t n = write(FPipeWrite.Get(), &byte, 1);
  }

 private:
  // Empties the pipe; true when a wake-up was in it.
  bool DrainPipe() {
    bool woken = false;
    char bytes[64];
    for (;;) {
      const ssize_t n = read(FPipeRead.Get(), bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      woken = true;
    }
    return woken;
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
