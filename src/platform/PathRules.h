// The path and list rules of the platform, as the core applies them. On Windows a path
// is separated by '\' and lists by ';'; on POSIX by '/' and ':'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path delimiter ('\' or '/').
extern const char PathDelim;
// The separator of path lists such as CLASSPATH and the class path text (';' or ':').
extern const char PathListSep;
// The longest path the fixed-limit operations accept (259 on Windows, PATH_MAX - 1 on POSIX),
// its length counted as TextLength counts it.
extern const std::size_t MaxPathChars;

// The entries of a path list such as CLASSPATH or PATH: the text between the PathListSep
// separators, in order, empty entries left out. The views point into `list`.
std::vector<std::string_view> SplitPathList(std::string_view list);

// Parent directory of a path. Windows: the text before the last '\' or ':'; that '\' is
// dropped unless the character before it is ':' or '\' (C:\jre\bin -> C:\jre,
// C:\jre -> C:\, C:\ -> C:\). POSIX: the text before the last '/'; the parent of /x is
// /, of / is /. A path without any delimiter has an empty parent.
std::string ParentDir(std::string_view path);

// Removes one trailing delimiter from a full path unless it marks a root (C:\ or /).
std::string StripTrailingDelim(std::string path);

// Class-path entries compared as the platform compares file names: exactly on POSIX,
// without regard to case in the user's locale on Windows.
bool SameClassPathEntry(std::string_view a, std::string_view b);
// A key such that SameClassPathEntry(a, b) implies equal keys (used for indexing).
std::string ClassPathEntryKey(std::string_view entry);

}  // namespace platform
