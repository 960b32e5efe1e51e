// A scratch directory for tests: a fresh, uniquely named directory under the system's
// temporary directory (/tmp), removed with everything in it by the destructor. Paths
// inside it are given relative to it, with '/' between names.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tarvel-test") {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device entropy;
    std::mt19937_64 random(
        entropy() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate = base / (prefix + "-" + std::to_string(random()));
      std::error_code error;
      // create_directory is false when the name is taken: try another one.
      if (std::filesystem::create_directory(candidate, error)) {
        FRoot = std::filesystem::canonical(candidate).generic_string();
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary directory under " + base.string());
  }
  ~TempDir() {
    std::error_code ignored;
    // Make every directory writable again first, so that a test that took the rights
    // away does not leave its files behind.
    for (auto it = std::filesystem::recursive_directory_iterator(
             FRoot, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(FRoot, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's full path, without a trailing delimiter.
  const std::string& Root() const { return FRoot; }

  // The full path of `relative` inside the directory (nothing is created).
  std::string Path(const std::string& relative) const { return FRoot + "/" + relative; }

  // Writes the file `relative` (creating its parent directories) with exactly
  // `content`, replacing an older one; returns its full path.
  std::string WriteFile(const std::string& relative, const std::string& content = "") const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
  }

  // Creates the directory `relative` with its parents; returns its full path.
  std::string MakeDir(const std::string& relative) const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::string FRoot;
};

}  // namespace testsupport
