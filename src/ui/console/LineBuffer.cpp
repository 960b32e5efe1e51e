/*
 * Collects raw input in one string and cuts it into lines. Append tracks the unfinished line's
 * length across calls, so a line may arrive in pieces.
 */
#include "ui/console/LineBuffer.h"

namespace ui::console {

void LineBuffer::Append(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      // The line feed of a dropped line is not stored, or TakeLine would return an empty line.
      if (!FDiscarding) FBuffer += c;
      FDiscarding = false;
      FLineLength = 0;
      continue;
    }
    if (FDiscarding) continue;
    FBuffer += c;
    // A line of 65536 bytes stays; one more drops it.
    if (++FLineLength > MaxLine) {
      // Drop the unfinished overlong line, keep the complete lines before it.
      FBuffer.resize(FBuffer.size() - FLineLength);
      FLineLength = 0;
      FDiscarding = true;
    }
  }
}

bool LineBuffer::TakeLine(std::string& line, bool ended) {
  const auto end = FBuffer.find('\n');
  if (end == std::string::npos) {
    if (!ended || FBuffer.empty()) return false;
    line = std::move(FBuffer);
    FBuffer.clear();
    FLineLength = 0;
  } else {
    line = FBuffer.substr(0, end);
    FBuffer.erase(0, end + 1);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace ui::console
