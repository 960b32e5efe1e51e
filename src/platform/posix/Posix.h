// Small owners of POSIX handles shared by the POSIX parts of the platform layer.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace platform::posix {

// Owns a file descriptor; closes it in the destructor.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd = -1) : FFd(fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  bool Valid() const { return FFd >= 0; }
  int Get() const { return FFd; }

 private:
  int FFd;
};

// Opens `path` for reading without blocking on a FIFO or a device that waits for a
// writer, the descriptor not inherited by started programs.
inline TFileDescriptor OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return TFileDescriptor(fd);
}

// Reads everything left in `fd` and appends it to `bytes`; false on a read error.
bool ReadAll(int fd, std::string& bytes);

// Calls `probe` with each absolute directory of PATH, in order, and returns its first
// non-empty answer (or empty text). Empty and relative entries are passed over: they
// would mean the current directory, which is never searched for a program or library.
std::string FirstInPathDirs(const std::function<std::string(const std::string& dir)>& probe);

}  // namespace platform::posix
