// Scope guards for tests: an environment variable or the current directory set for one
// scope, the old state put back by the destructor.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testsupport {

// Sets (or, with no value, unsets) an environment variable until the end of the scope.
class ScopedEnvVar {
 public:
  ScopedEnvVar(std::string name, const std::optional<std::string>& value) : FName(std::move(name)) {
    if (const char* old = getenv(FName.c_str())) FOld = old;
    Set(value);
  }
  ~ScopedEnvVar() { Set(FOld); }
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    _putenv_s(FName.c_str(), value ? value->c_str() : "");
#else
    if (value)
      setenv(FName.c_str(), value->c_str(), 1);
    else
      unsetenv(FName.c_str());
#endif
  }
  std::string FName;
  std::optional<std::string> FOld;
};

// Makes a directory current until the end of the scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir) : FOld(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(FOld, ignored);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path FOld;
};

}  // namespace testsupport
