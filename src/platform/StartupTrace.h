// Start-up timing, for finding where start-up time goes. With the environment variable
// TARVEL_TRACE=1 (all of the launcher's diagnostics, see Trace.h) or
// TARVEL_TRACE_STARTUP=1 (these lines alone) each call writes one line where the trace
// goes (standard error, or the file of TARVEL_TRACE_FILE; Trace.h):
//
//   TarvelLauncher: startup: <event>: <ms> ms (clock <ms> ms)
//
// the first figure counted from the program's start (its first static initialiser,
// after the loader has mapped the executable and its libraries), the second the
// monotonic clock itself (CLOCK_MONOTONIC on Linux), so that a process that started the
// launcher can count from its own fork. Off by default, and then it costs one look at
// the environment per event: the launcher keeps no log of its own.
#pragma once

namespace platform {

void TraceStartup(const char* event);

}  // namespace platform
