// Writes to a closed pipe. On POSIX such a write raises SIGPIPE, which ends the process
// by default: a launcher whose standard error reader has gone would vanish before it
// had even found a runtime. Windows has no such signal.
#pragma once

namespace platform {

// From now on a write to a closed pipe fails (EPIPE) instead of ending the process.
// Programs the launcher starts get the default back (the starter resets every signal).
void IgnoreBrokenPipes();

}  // namespace platform
