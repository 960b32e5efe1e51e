// Files, paths and the current directory.
#pragma once

#include <cstddef>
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

// How a read of a whole file ended.
enum class FileRead {
  Done,      // the file is in `bytes`
  NotRead,   // it cannot be opened or read, or it is no plain file
  TooLarge,  // it holds more than the bytes allowed
};

// Reads the file `path` whole into `bytes` when it holds at most `maxBytes` bytes. At
// most `maxBytes` + 1 bytes are read, whatever the file's size says: a file of /proc
// says 0 and may never end. A directory is no file; on POSIX neither is a FIFO or a
// device, which could block or never end. `bytes` is changed only when it is Done.
FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace platform
