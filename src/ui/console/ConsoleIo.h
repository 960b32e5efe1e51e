// The console backend's two streams: commands read one line at a time from an input
// descriptor, transcript lines written to an output descriptor, and the wake-up of the
// message loop. Termination signals are no events here: they end the process
// (platform/TerminationSignals.h).
#pragma once

#include <memory>
#include <string>

namespace ui::console {

class ConsoleIo {
 public:
  enum class Event {
    Line,        // `line` holds the next input line, without its CR LF or LF
    EndOfInput,  // the input has ended and no line is left
    Wake,        // Wake was called
  };

  virtual ~ConsoleIo() = default;

  // Writes `text` at once, whole (one transcript line).
  virtual void Write(const std::string& text) = 0;

  // Waits for the next event. Once the input has ended, `waitAfterEnd` false returns
  // EndOfInput at once; true waits for a wake-up only.
  virtual Event Next(std::string& line, bool waitAfterEnd) = 0;

  // Makes a waiting (or the next) Next return Wake.
  virtual void Wake() = 0;

  // True when the input is a terminal (a person types the commands), not a pipe or file.
  virtual bool InputIsTerminal() const = 0;
};

// The streams of this platform on the descriptors `inputFd` and `outputFd`, which stay
// open and are not closed here.
std::unique_ptr<ConsoleIo> CreateConsoleIo(int inputFd, int outputFd);

}  // namespace ui::console
