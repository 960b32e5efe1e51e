// Starting the editor for a file (the platform part of the starter component). Windows:
// ShellExecuteA with the verb "open", `command` ("notepad"), the parameter text, no
// working directory and SW_SHOW. POSIX: the desktop's opener `xdg-open`, started
// directly (no shell) with the parameter text as its one argument. The program is not
// waited for and a failure to start it is not reported.
#pragma once

#include <string>

namespace platform {

void StartEditor(const std::string& command, const std::string& parameters,
                 const std::string& defaultDir);

}  // namespace platform
