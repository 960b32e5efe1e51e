// The trace's output on POSIX: the file and standard error as they are.
#include "platform/TraceOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/UniqueHandle.h"

namespace platform {

namespace {

struct DescriptorTraits {
  using Handle = int;
  static int Invalid() { return -1; }
  // Zero is a valid descriptor, so only negative values count as no file.
  static bool IsValid(int fd) { return fd >= 0; }
  static void Close(int fd) { ::close(fd); }
};

}  // namespace

bool AppendToTraceFile(const std::string& path, std::string_view lines) {
  int fd;
  do {
    // O_APPEND puts each write at the current end of the file, so lines added by another process
    // are not overwritten.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  const UniqueHandle<DescriptorTraits> file(fd);
  if (!file.Valid()) return false;
  while (!lines.empty()) {
    const ssize_t written = ::write(file.Get(), lines.data(), lines.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part of the text: if 60 of 100 bytes go out, the next pass sends the
    // other 40. After a failure the bytes already written stay in the file.
    lines.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void WriteToStandardError(std::string_view lines) {
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  std::fflush(stderr);
}

void AttachTraceConsole() {}

}  // namespace platform
