// Path and list rules of Windows: '\' between names, ';' between list entries, drive
// roots such as C:\, and file names compared without regard to case in the user's locale.
#include "platform/PathRules.h"

#include "platform/win32/Win32.h"

namespace platform {

const char PathDelim = '\\';
const char PathListSep = ';';
const std::size_t MaxPathChars = MAX_PATH - 1;

std::string ParentDir(std::string_view path) {
  const auto at = path.find_last_of("\\:");
  if (at == std::string_view::npos) return {};
  // A '\' after a name is dropped; after a drive (C:\) or another '\' it stays, and so
  // does one at the very start. A ':' always stays.
  const bool dropDelim = path[at] == '\\' && at > 0 && path[at - 1] != ':' && path[at - 1] != '\\';
  return std::string(path.substr(0, dropDelim ? at : at + 1));
}

std::string StripTrailingDelim(std::string path) {
  const auto n = path.size();
  if (n >= 2 && path[n - 1] == '\\' && path[n - 2] != ':') path.pop_back();
  return path;
}

namespace {

int Length(std::string_view s) {
  return static_cast<int>(s.size());
}

}  // namespace

bool SameClassPathEntry(std::string_view a, std::string_view b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), Length(a), b.data(),
                        Length(b)) == CSTR_EQUAL;
}

std::string ClassPathEntryKey(std::string_view entry) {
  if (entry.empty()) return {};
  // The case-insensitive sort key is what CompareStringA compares, so two entries that
  // compare equal have equal keys, characters the comparison ignores included.
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int size =
      LCMapStringA(LOCALE_USER_DEFAULT, flags, entry.data(), Length(entry), nullptr, 0);
  if (size > 0) {
    std::string key(static_cast<std::size_t>(size), '\0');
    const int got =
        LCMapStringA(LOCALE_USER_DEFAULT, flags, entry.data(), Length(entry), key.data(), size);
    if (got > 0) {
      key.resize(static_cast<std::size_t>(got));
      return key;
    }
  }
  // No sort key: the upper-case spelling.
  std::string key(entry);
  CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

}  // namespace platform
