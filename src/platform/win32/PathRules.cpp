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

int Length(const std::wstring& s) {
  return static_cast<int>(s.size());
}

}  // namespace

bool SameClassPathEntry(std::string_view a, std::string_view b) {
  const std::wstring wideA = win32::Wide(a), wideB = win32::Wide(b);
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), Length(wideA),
                        wideB.data(), Length(wideB)) == CSTR_EQUAL;
}

std::string ClassPathEntryKey(std::string_view entry) {
  if (entry.empty()) return {};
  const std::wstring wide = win32::Wide(entry);
  // The case-insensitive sort key is what CompareStringW compares, so two entries that
  // compare equal have equal keys, characters the comparison ignores included. The key
  // is bytes, its size counted in bytes.
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int size = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), Length(wide), nullptr, 0);
  if (size > 0) {
    std::string key(static_cast<std::size_t>(size), '\0');
    const int got = LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), Length(wide),
                                 reinterpret_cast<wchar_t*>(key.data()), size);
    if (got > 0) {
      key.resize(static_cast<std::size_t>(got));
      return key;
    }
  }
  // No sort key: the upper-case spelling.
  std::wstring upper = wide;
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  return win32::Narrow(upper);
}

}  // namespace platform
