// The console backend's two streams: commands read one line at a time from an input
// descriptor, transcript lines written to an output descriptor. Also the wake-up of the
// message loop and, while the loop runs, SIGINT and SIGTERM.
#pragma once

#include <memory>
#include <string>

namespace ui::console {

class ConsoleIo {
 public:
  enum class Event {
    Line,        // `line` holds the next input line, without its CR LF or LF
    EndOfInput,  // the input has ended and no line is left
    Signal,      // SIGINT or SIGTERM arrived while signals are caught
    Wake,        // Wake was called
  };

  // Ends the catching of SIGINT and SIGTERM (restores the handlers found) when destroyed.
  class SignalCatch {
   public:
    virtual ~SignalCatch() = default;
  };

  virtual ~ConsoleIo() = default;

  // Writes `text` at once, whole (one transcript line).
  virtual void Write(const std::string& text) = 0;

  // Waits for the next event. Once the input has ended, `waitAfterEnd` false returns
  // EndOfInput at once; true waits for a signal or a wake-up only.
  virtual Event Next(std::string& line, bool waitAfterEnd) = 0;

  // Makes a waiting (or the next) Next return Wake.
  virtual void Wake() = 0;

  // From now until the returned object is destroyed, SIGINT and SIGTERM make Next return
  // Signal instead of ending the process. Handlers installed earlier (the Java VM's) are
  // replaced for that time.
  virtual std::unique_ptr<SignalCatch> CatchSignals() = 0;
};

// The streams of this platform on the descriptors `inputFd` and `outputFd`, which stay
// open and are not closed here.
std::unique_ptr<ConsoleIo> CreateConsoleIo(int inputFd, int outputFd);

}  // namespace ui::console
