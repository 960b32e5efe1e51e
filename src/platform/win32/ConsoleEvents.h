// The launcher's console control handler, the one EndOnTerminationSignals installs:
// Ctrl+C and Ctrl+Break end the process with 130 (SIGINT), the closing of the console,
// a log-off or a shutdown with 129 (SIGHUP), as a java process ends; any other event
// is left to the next handler (FALSE).
#pragma once

#include "platform/win32/Win32.h"

namespace platform::win32 {

BOOL WINAPI EndOnConsoleEvent(DWORD event);

}  // namespace platform::win32
