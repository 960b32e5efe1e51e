// Starting the editor through the Windows shell.
#include "platform/Starter.h"

#include <string>

#include "platform/win32/Win32.h"
//
#include <shellapi.h>

namespace platform {

std::string StartEditor(const std::string& command, const std::string& parameters,
                        const std::string& defaultDir, void* ownerWindow) {
  // The shell locates the program; it is not waited for. A result of 32 or less is the
  // shell's error code.
  const std::wstring wideCommand = win32::Wide(command), wideParameters = win32::Wide(parameters),
                     wideDir = win32::Wide(defaultDir);
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
      static_cast<HWND>(ownerWindow), L"open", wideCommand.c_str(), wideParameters.c_str(),
      defaultDir.empty() ? nullptr : wideDir.c_str(), SW_SHOW));
  if (result > 32) return {};
  return command + " could not be started (shell error " + std::to_string(result) + ")";
}

std::string OpenAddress(const std::string& address, void* ownerWindow) {
  // The address itself is the shell's file: its handler for the scheme opens it.
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(static_cast<HWND>(ownerWindow),
                                                              L"open", win32::Wide(address).c_str(),
                                                              nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return {};
  return "the shell could not open it (shell error " + std::to_string(result) + ")";
}

}  // namespace platform
