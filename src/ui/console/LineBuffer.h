// The console backend's input, cut into command lines. Bytes are appended as they are
// read; complete lines are taken out one at a time. A line longer than MaxLine is no
// command: its text is dropped up to the next line feed, so endless input without a
// line feed cannot exhaust memory. Both platforms' streams use it (posix/, win32/).
#pragma once

#include <cstddef>
#include <string>

namespace ui::console {

class LineBuffer {
 public:
  static constexpr std::size_t MaxLine = 64 * 1024;

  void Append(const char* bytes, std::size_t count);

  // Moves the next complete line, without its LF or CR LF, into `line`. Once the input
  // has `ended`, an unfinished last line counts as complete. False when there is none.
  bool TakeLine(std::string& line, bool ended);

 private:
  std::string FBuffer;  // complete lines, and the unfinished last one
  bool FDiscarding = false;
  std::size_t FLineLength = 0;  // of the unfinished last line in FBuffer
};

}  // namespace ui::console
