// Scratch state for the runtime-host tests: a temporary directory tree removed at the
// end, and guards that set an environment variable or the current directory for one
// test and put the old state back.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scratch {

// A fresh directory under the system's temporary directory, removed with everything in
// it by the destructor. Paths are given relative to it with '/'.
class TempTree {
 public:
  TempTree() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarvel-javahost-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    FRoot = std::filesystem::canonical(buffer.data()).string();
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(FRoot, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's full path, without a trailing '/'.
  const std::string& Root() const { return FRoot; }
  // The full path of `relative` inside the tree (nothing is created).
  std::string Path(const std::string& relative) const { return FRoot + "/" + relative; }

  // Creates the file `relative` (and its parent directories) holding `content`.
  std::string File(const std::string& relative, const std::string& content = "") const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
  }
  // Creates the directory `relative` with its parents.
  std::string Dir(const std::string& relative) const {
    const std::string path = Path(relative);
    std::filesystem::create_directories(path);
    return path;
  }

 private:
  std::string FRoot;
};

// Sets (or, with no value, unsets) an environment variable until the end of the scope.
class EnvVar {
 public:
  EnvVar(std::string name, const std::optional<std::string>& value) : FName(std::move(name)) {
    if (const char* old = getenv(FName.c_str())) FOld = old;
    Set(value);
  }
  ~EnvVar() { Set(FOld); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(FName.c_str(), value->c_str(), 1);
    else
      unsetenv(FName.c_str());
  }
  std::string FName;
  std::optional<std::string> FOld;
};

// Makes a directory current until the end of the scope.
class CurrentDir {
 public:
  explicit CurrentDir(const std::string& dir) : FOld(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~CurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(FOld, ignored);
  }
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::filesystem::path FOld;
};

// Pieces of a registry file in the export format the POSIX registry reads.
inline std::string RegKey(const std::string& keyPath) {
  return "[HKEY_LOCAL_MACHINE" + keyPath + "]\n";
}
inline std::string RegString(const std::string& name, const std::string& text) {
  std::string quoted;
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return "\"" + name + "\"=\"" + quoted + "\"\n";
}
inline std::string RegDword(const std::string& name, unsigned value) {
  char digits[9];
  snprintf(digits, sizeof digits, "%08x", value);
  return "\"" + name + "\"=dword:" + digits + "\n";
}

}  // namespace scratch
