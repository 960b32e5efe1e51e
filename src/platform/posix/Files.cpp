// Files, paths and the current directory on POSIX.
#include "platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/PathRules.h"
#include "platform/posix/Posix.h"

namespace platform {

namespace posix {

bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
  // Whole chunks: some files of /proc refuse a read of an odd size. What goes past the
  // limit's one byte is dropped at once.
  char chunk[65536];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    bytes.append(chunk, std::min(static_cast<std::size_t>(got), limit + 1 - bytes.size()));
  }
  return true;
}

}  // namespace posix

bool FileExists(const std::string& path) {
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
  return !S_ISDIR(info.st_mode);
}

namespace {

// Resolves "." and ".." and repeated '/' in an absolute path, without looking at the
// file system. ".." at the root stays at the root. A trailing '/' is kept.
std::string NormaliseAbsolute(const std::string& path) {
  std::vector<std::size_t> starts;  // where each kept name begins in `out`
  std::string out = "/";
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    const std::size_t end = std::min(path.find('/', i), path.size());
    const std::string_view name(path.data() + i, end - i);
    if (name.empty() || name == ".") {
      // nothing to keep
    } else if (name == "..") {
      if (!starts.empty()) {
        out.resize(starts.back());
        starts.pop_back();
      }
    } else {
      starts.push_back(out.size());
      out.append(name);
      out += '/';
    }
    i = end;
  }
  // `out` ends in '/' here; keep it only where the input ended in one.
  if (out.size() > 1 && path.back() != '/') out.pop_back();
  return out;
}

}  // namespace

std::string ExpandFileName(const std::string& path) {
  if (path.empty()) return GetCurrentDir();
  if (path[0] == '/') return NormaliseAbsolute(path);
  const std::string current = GetCurrentDir();
  // Without a current directory (it has been removed) a relative name has no full
  // form: keep it as given.
  if (current.empty()) return path;
  return NormaliseAbsolute(current + '/' + path);
}

std::string GetCurrentDir() {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(buffer.find('\0'));
      // Linux reports a directory that cannot be reached from the root this way.
      if (buffer.empty() || buffer[0] != '/') return {};
      return buffer;
    }
    if (errno != ERANGE) return {};
    buffer.assign(buffer.size() * 2, '\0');
  }
}

bool SetCurrentDir(const std::string& dir) {
  return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

std::string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) return {};
    if (static_cast<std::size_t>(got) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    buffer.assign(buffer.size() * 2, '\0');  // may have been cut: try a larger buffer
  }
}

std::string ExtractFilePath(const std::string& path) {
  const auto at = path.rfind('/');
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool IsAbsolutePath(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string IncludeTrailingDelim(const std::string& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

FileRead ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  const posix::FileDescriptor file = posix::OpenForReading(path);
  if (!file.Valid()) return FileRead::NotRead;
  // Only a regular file is read: a directory is no file, and a FIFO or a device could
  // block or never end.
  struct stat info;
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::NotRead;
  // The size is only a hint (0 for a file of /proc): the read itself stops after the
  // limit.
  if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return FileRead::TooLarge;
  std::string content;
  if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
  if (!posix::ReadUpTo(file.Get(), maxBytes, content)) return FileRead::NotRead;
  if (content.size() > maxBytes) return FileRead::TooLarge;
  bytes = std::move(content);
  return FileRead::Done;
}

}  // namespace platform
