// Files, paths and the current directory on Windows, through the ...W functions.
#include "platform/Files.h"

#include <algorithm>

#include "platform/PathRules.h"
#include "platform/win32/Win32.h"

namespace platform {

using win32::Narrow;
using win32::ReadSizedText;
using win32::Wide;

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string ExpandFileName(const std::string& path) {
  if (path.empty()) return GetCurrentDir();
  const std::wstring wide = Wide(path);
  std::string full = ReadSizedText([&](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
  });
  // GetFullPathName fails only on names it cannot parse: keep the name as given.
  return full.empty() ? path : full;
}

std::string GetCurrentDir() {
  return ReadSizedText(
      [](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
}

bool SetCurrentDir(const std::string& dir) {
  return SetCurrentDirectoryW(Wide(dir).c_str()) != 0;
}

std::string ExecutablePath() {
  // GetModuleFileNameW does not report the size it needs: grow until the name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got == 0) return {};
    if (got < buffer.size()) {
      buffer.resize(got);
      return Narrow(buffer);
    }
    if (buffer.size() >= 32768) return {};  // longer than any Windows path
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

std::string ExtractFilePath(const std::string& path) {
  const auto at = path.find_last_of("\\:");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool IsAbsolutePath(const std::string& path) {
  const auto delim = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 2 && delim(path[0]) && delim(path[1])) return true;
  const char drive = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
  return path.size() >= 3 && drive >= 'a' && drive <= 'z' && path[1] == ':' && delim(path[2]);
}

std::string IncludeTrailingDelim(const std::string& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened, as intended.
  win32::KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return FileRead::NotRead;
  // A pipe or a device could block or never end.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return FileRead::NotRead;
  std::string content;
  char chunk[65536];
  while (content.size() <= maxBytes) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) return FileRead::NotRead;
    if (got == 0) break;
    content.append(chunk, std::min<std::size_t>(got, maxBytes + 1 - content.size()));
  }
  if (content.size() > maxBytes) return FileRead::TooLarge;
  bytes = std::move(content);
  return FileRead::Done;
}

}  // namespace platform
