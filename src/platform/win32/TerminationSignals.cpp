// Windows: Ctrl+C and Ctrl+Break stand for SIGINT (2) and the closing of the console, a
// log-off or a shutdown for SIGHUP (1), as a java process maps them. The Java VM adds
// its own console handler, which is called first once it exists.
#include "platform/TerminationSignals.h"

#include "platform/win32/ConsoleEvents.h"
#include "platform/win32/Win32.h"

namespace platform {

namespace win32 {

BOOL WINAPI EndOnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ExitProcess(128 + 2);
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      ExitProcess(128 + 1);
    default:
      return FALSE;
  }
}

}  // namespace win32

void EndOnTerminationSignals() {
  SetConsoleCtrlHandler(&win32::EndOnConsoleEvent, TRUE);
}

}  // namespace platform
