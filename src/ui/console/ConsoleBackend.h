// The console backend, for machines without a desktop and for the end-to-end tests.
//
// Output: one transcript line per event, "<title>: <event>: <text>" (the title is the
// application's, "TarvelLauncher"; see Transcript.h for the escaping of CR and LF):
//   message: <plain message>          error: <exception report, full stop rule applied>
//   confirm: <confirmation text>      tray: hint: <tip as shown, at most 63 characters>
//   tray: icon: <file loaded>         start: <command> <parameters>
//   about: <caption>                  (every Show of a form; the About form is the only one)
//   note: <what to do about the message before it>
// Activating the tray icon writes nothing, and neither does loading an image that is
// not from a file.
//
// When its input is a terminal, the message loop first writes, once,
//   console: Type a menu command: Edit Logs, Edit Configuration, About, Exit
// (not with a pipe or a file, which a program or a test writes).
//
// Input: the message loop reads one command a line (a trailing CR is dropped): a caption
// of a visible, non-separator item of the active tray icon's PopupMenu, or "DblClick".
// Other lines are ignored. A confirmation reads one answer line: "OK" goes on, anything
// else or the end of input is Cancel. The end of input ends nothing: the loop then waits
// for Exit. The backend handles no signal: SIGINT, SIGTERM and SIGHUP end the process as
// they do in every phase (platform/TerminationSignals.h).
//
// The console starter starts nothing; it writes its start: line.
#pragma once

#include <memory>

#include "ui/Backend.h"

namespace ui {

// The backend over `host` on `inputFd` and `outputFd` (not owned, not closed); the
// tests hand it pipes. CreateConsoleBackend(host) of Backend.h uses standard input and
// standard error.
std::unique_ptr<Backend> CreateConsoleBackend(BackendHost& host, int inputFd, int outputFd);

}  // namespace ui
