// The transcript line format shared by the console backend and the Qt backend's trace
// (TARVEL_TRACE=1 or TARVEL_UI_TRACE=1): "<title>: <event>: <text>", one line per event, with a
// carriage return or line feed inside the text written as the two characters \r or \n
// and every other control character as \xNN, so that no text can drive the terminal.
#pragma once

#include <string>

namespace ui {

// `text` with CR written as "\r", LF as "\n" and the other control characters as
// "\xNN" (platform::EscapeLineText).
std::string EscapeTranscriptText(const std::string& text);

// The whole line, ending in a line feed: the application title `title`
// ("TarvelLauncher" when it is still empty), ": ", then `event` (for example
// "message: " or "tray: hint: ") followed by the escaped `text`. A pure function: the
// Qt module links its own copy of it (tarvel_ui_base).
std::string TranscriptLine(const std::string& title, const std::string& event,
                           const std::string& text);

}  // namespace ui
