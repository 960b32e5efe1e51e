/*
 * Makes a uniquely named directory, hands out paths under it and removes the whole tree at the
 * end. The constructor settles FPath once, in its real spelling with a trailing delimiter, and the
 * other methods append relative names to it. They create missing parents first and throw on
 * failure, while the destructor ignores errors.
 */
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"
#include "support/RealPath.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir(const std::string& prefix) {
  const fs::path base = fs::temp_directory_path();
  std::random_device entropy;
  // The clock is mixed in so that seeds still differ between runs where random_device yields a
  // fixed sequence.
  std::mt19937_64 random(
      entropy() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / (prefix + "-" + std::to_string(random()));
    std::error_code error;
    // create_directory is false when the name is taken: try another one.
    if (fs::create_directory(candidate, error)) {
      // RealPath needs an existing directory on POSIX, so it is called only after the creation.
      FPath = platform::IncludeTrailingDelim(RealPath(candidate.string()));
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory under " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Everything writable again first, so that a test that took the rights away (or made
  // a file read-only) does not leave its files behind.
  for (auto it = fs::recursive_directory_iterator(
           FPath, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Setting permissions follows links, so without this test a link in the tree would change the
    // rights of its target, possibly outside the directory.
    if (!it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(FPath, ignored);
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& content) const {
  const std::string path = Path(relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
  // caught by the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempDir::MakeDir(const std::string& relative) const {
  const std::string path = Path(relative);
  fs::create_directories(path);
  return path;
}

std::string TempDir::CopyFile(const std::string& from, const std::string& relative) const {
  const std::string path = Path(relative);
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(from, path, fs::copy_options::overwrite_existing);
  return path;
}

}  // namespace testsupport
