// The launcher's diagnostics on demand, one switch: with TARVEL_TRACE=1 the launcher
// writes to standard error what it decides while it starts, one line each,
//
//   TarvelLauncher: trace: <area>: <text>
//
// runtime  every source the runtime search probes and why it was taken or passed over,
//          then the runtime chosen;
// vm       the library loaded, the class path and the VM options handed to the VM;
// ui       the toolkit backend chosen and why;
// java     a class or main method not found, or a main that ended with a Java
//          exception: the exception with its stack trace follows, written by the VM.
//
// The same switch turns on the start-up timing lines (StartupTrace.h) and the Qt
// backend's transcript lines; TARVEL_TRACE_STARTUP=1 and TARVEL_UI_TRACE=1 still turn
// on those parts alone. Without it nothing here is written and the launcher makes no
// call it would not make otherwise (no JNI call in particular). The launcher keeps no
// log of its own: the lines go only to standard error.
#pragma once

#include <string>

namespace platform {

// True when TARVEL_TRACE is 1 (read at every call).
bool TraceOn();

// True when TARVEL_TRACE is 1 or `partVariable` (TARVEL_TRACE_STARTUP, TARVEL_UI_TRACE)
// is 1.
bool TraceOn(const char* partVariable);

// Writes the line of `area` when TraceOn(), its text escaped by EscapeLineText.
void Trace(const std::string& area, const std::string& text);

// `text` as one line of the launcher's standard-error output writes it, so that no text
// can break the line or drive the terminal: CR as the two characters "\r", LF as "\n",
// every other control character (0x00 to 0x1F, 0x7F, and U+0080 to U+009F in UTF-8) as
// "\xNN", one for each byte. Everything else is kept, a '\' too.
std::string EscapeLineText(const std::string& text);

}  // namespace platform
