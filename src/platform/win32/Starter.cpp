// Starting the editor through the Windows shell.
#include "platform/Starter.h"

#include "platform/win32/Win32.h"
//
#include <shellapi.h>

namespace platform {

void StartEditor(const std::string& command, const std::string& parameters,
                 const std::string& defaultDir, void* ownerWindow) {
  // The shell locates the program; the result is not examined (a failed start is not
  // reported) and the program is not waited for.
  ShellExecuteA(static_cast<HWND>(ownerWindow), "open", command.c_str(), parameters.c_str(),
                defaultDir.empty() ? nullptr : defaultDir.c_str(), SW_SHOW);
}

}  // namespace platform
