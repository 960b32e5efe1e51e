// Environment variables on Windows.
#include "platform/Environment.h"

#include "platform/win32/Win32.h"

namespace platform {

std::optional<std::string> ReadEnvironment(const std::string& name) {
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::string value;
  for (int attempt = 0; attempt < 8; ++attempt) {
    value.assign(size, '\0');
    SetLastError(ERROR_SUCCESS);
    const DWORD got = GetEnvironmentVariableA(name.c_str(), value.data(), size);
    if (got == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // set, and empty
    }
    if (got < size) {
      value.resize(got);
      return value;
    }
    size = got;  // changed between the two calls
  }
  return std::nullopt;
}

}  // namespace platform
