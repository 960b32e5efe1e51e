// Path and list rules of POSIX: '/' between names, ':' between list entries, the one
// root /, and file names compared exactly (they are case-sensitive).
#include "platform/PathRules.h"

#include <climits>

namespace platform {

const char PathDelim = '/';
const char PathListSep = ':';
const std::size_t MaxPathChars = PATH_MAX - 1;

std::string ParentDir(std::string_view path) {
  const auto at = path.rfind('/');
  if (at == std::string_view::npos) return {};
  // The '/' after a name is dropped; a leading one is the root and stays.
  if (at == 0) return "/";
  return std::string(path.substr(0, at));
}

std::string StripTrailingDelim(std::string path) {
  if (path.size() >= 2 && path.back() == '/') path.pop_back();
  return path;
}

bool SameClassPathEntry(std::string_view a, std::string_view b) {
  return a == b;
}

std::string ClassPathEntryKey(std::string_view entry) {
  return std::string(entry);
}

}  // namespace platform
