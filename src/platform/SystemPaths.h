// The system directory and the platform's path search.
#pragma once

#include <string>

namespace platform {

// The system directory (GetSystemDirectory; on POSIX the directory named by
// TARVEL_SYSTEM_DIR, else /usr/lib, made a full path against the current directory),
// without a trailing delimiter. Empty when it cannot be obtained. No length limit is
// applied here.
std::string SystemDirectory();

// The platform's path search for a file name, the same on every platform: the
// launcher's own directory, then each absolute directory of PATH in order (on Windows
// a drive's root or a network share begins it: C:\x, \\server\share). An empty or
// relative entry would mean the current directory, and the current directory is never
// searched (Windows' SearchPath would search it). Returns the full path of the first
// existing file of that name, or empty text. No length limit is applied here.
std::string SearchOnPath(const std::string& name);

}  // namespace platform
