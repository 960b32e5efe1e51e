// POSIX helpers shared by the POSIX parts of the platform layer and of the toolkit:
// the owner of a file descriptor, reading a file whole, the walk over PATH.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/UniqueHandle.h"

namespace platform::posix {

struct FileDescriptorTraits {
  using Handle = int;
  static int Invalid() { return -1; }
  static bool IsValid(int fd) { return fd >= 0; }
  static void Close(int fd) { ::close(fd); }
};
// An owned file descriptor.
using FileDescriptor = UniqueHandle<FileDescriptorTraits>;

// Opens `path` for reading without blocking on a FIFO or a device that waits for a
// writer, the descriptor not inherited by started programs.
inline FileDescriptor OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return FileDescriptor(fd);
}

// Appends what is left in `fd` to `bytes` until the end, or until `bytes` holds more
// than `limit` bytes (then at most `limit` + 1); false on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes);

// Calls `probe` with each absolute directory of PATH, in order, and returns its first
// non-empty answer (or empty text). Empty and relative entries are passed over: they
// would mean the current directory, which is never searched for a program or library.
std::string FirstInPathDirs(const std::function<std::string(const std::string& dir)>& probe);

}  // namespace platform::posix
