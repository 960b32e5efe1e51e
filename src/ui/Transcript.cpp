/*
 * Builds transcript lines as plain strings and writes nothing itself. Only the text is escaped;
 * title and event go in as given.
 */
#include "ui/Transcript.h"

#include "platform/Trace.h"

namespace ui {

std::string EscapeTranscriptText(const std::string& text) {
  return platform::EscapeLineText(text);
}

std::string TranscriptLine(const std::string& title, const std::string& event,
                           const std::string& text) {
  std::string line = title.empty() ? std::string("TarvelLauncher") : title;
  line += ": ";
  // The event brings its own ": ", as in "message: ".
  line += event;
  line += EscapeTranscriptText(text);
  line += '\n';
  return line;
}

}  // namespace ui
