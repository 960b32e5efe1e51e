// The system directory and the path search of Windows.
#include "platform/SystemPaths.h"

#include "platform/win32/Win32.h"

namespace platform {

std::string SystemDirectory() {
  return win32::ReadSizedText(
      [](char* buffer, DWORD size) { return GetSystemDirectoryA(buffer, size); });
}

std::string SearchOnPath(const std::string& name) {
  if (name.empty()) return {};
  // No directory list of our own: Windows' own search order applies.
  return win32::ReadSizedText([&](char* buffer, DWORD size) {
    return SearchPathA(nullptr, name.c_str(), nullptr, size, buffer, nullptr);
  });
}

}  // namespace platform
