// Files, paths and the current directory.
#pragma once

#include <string>

namespace platform {

// True when `path` names an existing file that is not a directory.
bool FileExists(const std::string& path);

// The full path of `path`: a relative path is joined to the current directory, "." and
// ".." parts are resolved lexically, letter case is kept and no link is followed
// (GetFullPathName on Windows). An empty path gives the current directory.
std::string ExpandFileName(const std::string& path);

// The current directory, without a trailing delimiter except at a root. Empty when it
// cannot be obtained (for example when it has been removed).
std::string GetCurrentDir();

// Makes `dir` the current directory; false when that fails.
bool SetCurrentDir(const std::string& dir);

// The full path of the running executable.
std::string ExecutablePath();

// The directory part of `path` up to and including its last delimiter (empty if none).
std::string ExtractFilePath(const std::string& path);

// True when `path` names its file without reference to the current directory: POSIX, a
// leading '/'; Windows, a drive and a delimiter (C:\ or C:/) or a network name (\\server).
bool IsAbsolutePath(const std::string& path);

// `path` with a delimiter appended unless it already ends in one.
std::string IncludeTrailingDelim(const std::string& path);

// Reads a whole file into `bytes`; false when the file cannot be opened or read (a
// directory cannot be opened as a file).
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace platform
