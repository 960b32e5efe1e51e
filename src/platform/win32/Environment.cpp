// Environment variables on Windows, read as UTF-16 (GetEnvironmentVariableW).
#include "platform/Environment.h"

#include "platform/win32/Win32.h"

namespace platform {

// Asks for the size, then reads into a buffer that large, again if the value has grown; nullopt
// means unset, an empty string set but empty.
std::optional<std::string> ReadEnvironment(const std::string& name) {
  const std::wstring wideName = win32::Wide(name);
  // Cleared so that a stale ERROR_ENVVAR_NOT_FOUND cannot make an empty variable look unset.
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value;
  for (int attempt = 0; attempt < 8; ++attempt) {
    value.assign(size, L'\0');
    SetLastError(ERROR_SUCCESS);
    const DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    if (got == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // set, and empty
    }
    // Success leaves the NUL uncounted: for "abc", size is 4 and got 3.
    if (got < size) {
      value.resize(got);
      return win32::Narrow(value);
    }
    size = got;  // changed between the two calls
  }
  // Outgrown on all eight attempts: the same answer as unset.
  return std::nullopt;
}

}  // namespace platform
