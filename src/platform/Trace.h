// The launcher's diagnostics on demand, one switch: with TARVEL_TRACE=1 the launcher
// writes to standard error what it decides while it starts, one line each,
//
//   TarvelLauncher: trace: <area>: <text>
//
// runtime  every source the runtime search probes and why it was taken or passed over,
//          then the runtime chosen;
// vm       the library loaded, the class path and the VM options handed to the VM;
// ui       the toolkit backend chosen and why;
// classpath  a JARS_DIR that names no folder or one without .jar files, CLASSPATH
//          entries that do not exist;
// java     a class or main method not found, or a main that ended with a Java
//          exception: the exception with its stack trace follows, written by the VM;
// note     on a desktop, what the user needs to act on a message just shown (the class
//          path's files, the profile's sections, the icon file); the console writes it
//          as its note: line instead.
//
// The same switch turns on the start-up timing lines (StartupTrace.h) and the Qt
// backend's transcript lines; TARVEL_TRACE_STARTUP=1 and TARVEL_UI_TRACE=1 still turn
// on those parts alone. Without it nothing here is written and the launcher makes no
// call it would not make otherwise (no JNI call in particular). The lines go to standard
// error, or, when TARVEL_TRACE_FILE names a file, are appended to that file instead
// (which works however the launcher was started: from a batch file with `start`, from
// Explorer). A Java exception's stack trace is written by the VM to its own standard
// error, never to the file. The launcher keeps no log of its own.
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

// Called once at the start of the process: when a trace is on and goes to standard
// error, makes sure it can be seen (on Windows a launcher started from a console window
// writes to that console; TraceOutput.h).
void PrepareTraceOutput();

// Writes whole lines of the trace where the trace goes: appended to the file named by
// TARVEL_TRACE_FILE when that is set and not empty, else to standard error. A file that
// cannot be written is said once on standard error, and its lines go there.
void WriteTrace(const std::string& lines);

}  // namespace platform
