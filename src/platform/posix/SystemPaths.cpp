// The system directory and the path search on POSIX.
#include "platform/SystemPaths.h"

#include <string_view>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

namespace platform {

std::string SystemDirectory() {
  std::string dir = ReadEnvironment("TARVEL_SYSTEM_DIR").value_or(std::string());
  if (dir.empty()) dir = "/usr/lib";
  return StripTrailingDelim(std::move(dir));
}

namespace {

// The full path of `name` in `dir` if a file of that name exists there, else empty.
std::string Probe(const std::string& dir, const std::string& name) {
  const std::string candidate = ExpandFileName(IncludeTrailingDelim(dir) + name);
  return FileExists(candidate) ? candidate : std::string();
}

}  // namespace

std::string SearchOnPath(const std::string& name) {
  if (name.empty()) return {};
  // An absolute name is looked at where it is.
  if (name[0] == PathDelim) return FileExists(name) ? ExpandFileName(name) : std::string();

  // The launcher's own directory first.
  const std::string own = ExtractFilePath(ExecutablePath());
  if (!own.empty()) {
    if (std::string found = Probe(own, name); !found.empty()) return found;
  }

  // Then each directory of PATH in order. An empty or relative entry would mean the
  // current directory (or a directory below it), which is never searched.
  const std::string path = ReadEnvironment("PATH").value_or(std::string());
  const std::string_view list(path);
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(PathListSep, start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view dir = list.substr(start, end - start);
    if (!dir.empty() && dir[0] == PathDelim) {
      if (std::string found = Probe(std::string(dir), name); !found.empty()) return found;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace platform
