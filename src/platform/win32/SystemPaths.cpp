// The system directory and the path search of Windows.
#include "platform/SystemPaths.h"

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/win32/Win32.h"

namespace platform {

std::string SystemDirectory() {
  return win32::ReadSizedText(
      [](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

namespace {

// A directory that names the same place whatever the current directory and drive are:
// a drive and its root (C:\, C:/) or a network share (\\server\share).
bool IsFullyQualified(std::string_view dir) {
  const auto delim = [](char c) { return c == '\\' || c == '/'; };
  if (dir.size() >= 3 && dir[1] == ':' && delim(dir[2])) {
    const char drive = dir[0];
    return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  }
  return dir.size() >= 2 && delim(dir[0]) && delim(dir[1]);
}

// The full path of `name` in `dir` if a file of that name exists there, else empty.
std::string Probe(const std::string& dir, const std::string& name) {
  const std::string candidate = ExpandFileName(IncludeTrailingDelim(dir) + name);
  return FileExists(candidate) ? candidate : std::string();
}

}  // namespace

std::string SearchOnPath(const std::string& name) {
  if (name.empty()) return {};
  // SearchPath with no list of its own would look in the current directory too, so a
  // library left in a download folder would be picked up: the list is our own.
  const std::string own = ExtractFilePath(ExecutablePath());
  if (!own.empty()) {
    if (std::string found = Probe(own, name); !found.empty()) return found;
  }
  const std::string path = ReadEnvironment("PATH").value_or(std::string());
  for (const std::string_view dir : SplitPathList(path)) {
    if (!IsFullyQualified(dir)) continue;  // "", ".", "bin", "\bin", "C:bin" hang on where we stand
    if (std::string found = Probe(std::string(dir), name); !found.empty()) return found;
  }
  return {};
}

}  // namespace platform
