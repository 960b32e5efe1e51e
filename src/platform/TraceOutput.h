// Where the trace's lines go (Trace.h), the part of it that differs per platform.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends `lines` to the file at `path` in one write, making the file when there is
// none, so that the lines of several writers do not cut into each other. False when
// the file cannot be opened or written.
bool AppendToTraceFile(const std::string& path, std::string_view lines);

// Writes `lines` to standard error. Windows: to a console as UTF-16, so that the
// console shows them whatever its code page; elsewhere as the bytes.
void WriteToStandardError(std::string_view lines);

// Called once at the start of the process when the trace is on and goes to standard
// error. Windows: a program of the desktop has no standard error of its own when it is
// started from a console window; it then attaches to that console
// (AttachConsole(ATTACH_PARENT_PROCESS)), which becomes its standard error, so the trace
// shows there, and the console's closing ends the launcher as a console close does
// (status 129). Nothing happens when standard error is usable or there is no such
// console. POSIX: nothing to do.
void AttachTraceConsole();

}  // namespace platform
