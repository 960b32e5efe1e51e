#include "ui/Transcript.h"

namespace ui {

std::string EscapeTranscriptText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\r')
      escaped += "\\r";
    else if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return escaped;
}

std::string TranscriptLine(const std::string& title, const std::string& event,
                           const std::string& text) {
  std::string line = title.empty() ? std::string("TarvelLauncher") : title;
  line += ": ";
  line += event;
  line += EscapeTranscriptText(text);
  line += '\n';
  return line;
}

}  // namespace ui
