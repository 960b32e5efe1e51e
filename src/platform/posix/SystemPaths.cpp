// The system directory and the path search on POSIX.
#include "platform/SystemPaths.h"

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/posix/Posix.h"

namespace platform {

std::string SystemDirectory() {
  std::string dir = ReadEnvironment("TARVEL_SYSTEM_DIR").value_or(std::string());
  if (dir.empty()) dir = "/usr/lib";
  // A relative name is made full here, in the directory it was given for: a library
  // found there is loaded after start-up has changed the current directory.
  return StripTrailingDelim(IsAbsolutePath(dir) ? dir : ExpandFileName(dir));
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

  // Then each absolute directory of PATH in order.
  return posix::FirstInPathDirs([&name](const std::string& dir) { return Probe(dir, name); });
}

namespace posix {

std::string FirstInPathDirs(const std::function<std::string(const std::string& dir)>& probe) {
  const std::string path = ReadEnvironment("PATH").value_or(std::string());
  for (const std::string_view dir : SplitPathList(path)) {
    if (dir[0] != PathDelim) continue;
    if (std::string found = probe(std::string(dir)); !found.empty()) return found;
  }
  return {};
}

}  // namespace posix

}  // namespace platform
