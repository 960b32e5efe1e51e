// The termination signals (SIGINT, SIGTERM, SIGHUP; on Windows the console's Ctrl+C and
// close events) end the launcher as they end a java process: the hosted application's
// shutdown hooks run and the status is 128 + the signal's number (130, 143, 129).
//
// Once the Java VM exists it handles these signals itself: it runs the shutdown hooks
// and ends through its exit hook (javahost's VMEnd), which ends the process with that
// status. Before, and with a runtime that handles none of them, the launcher's own
// handler ends the process at once with the same status; there are no hooks yet.
#pragma once

namespace platform {

// Installs the launcher's handler for each termination signal that is not ignored (a
// signal the launcher was started with ignoring, as under nohup, stays ignored, as a
// java process leaves it). The Java VM replaces it when it installs its own.
void EndOnTerminationSignals();

}  // namespace platform
