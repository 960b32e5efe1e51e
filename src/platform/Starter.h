// Starting the editor for a file: the one starter of each platform, behind the
// toolkit's TLMDStarter (the console backend starts nothing and writes its transcript
// line instead). Windows: ShellExecuteW with the verb "open", `command` ("notepad"), the
// parameter text, no working directory and SW_SHOW. POSIX: the desktop's opener
// `xdg-open`, started directly (no shell) with the parameter text as its one argument,
// /dev/null as its standard input, the launcher's standard output and error, and no
// other descriptor of the launcher.
// The program is not waited for; a failure to start it is returned, for the toolkit to
// say so.
#pragma once

#include <string>

namespace platform {

// `defaultDir`: the started program's working directory; empty for the launcher's own.
// `ownerWindow`: on Windows the window (HWND) that owns any message the shell shows,
// null for none; unused on POSIX.
// Returns empty text when the program was started, else why it was not (for example
// "xdg-open was not found in the directories of PATH; install xdg-utils").
std::string StartEditor(const std::string& command, const std::string& parameters,
                        const std::string& defaultDir, void* ownerWindow = nullptr);

// Opens `address` (an http:// or https:// address) with the desktop's handler for
// addresses, never with the editor. Windows: ShellExecuteA with the verb "open" on the
// address itself; POSIX: xdg-open, started directly with the address as its one
// argument. Not waited for. Returns empty text when it was handed on, else why not.
std::string OpenAddress(const std::string& address, void* ownerWindow = nullptr);

// The plain message shown when `address` could not be opened.
std::string AddressNotOpenedMessage(const std::string& address, const std::string& why);

// The plain message shown when the editor for `file` could not be started.
std::string EditorNotStartedMessage(const std::string& file, const std::string& why);

}  // namespace platform
