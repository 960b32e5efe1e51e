// Scope guards for tests: an environment variable or the current directory set for one
// scope, the old state put back by the destructor. The variable is set the way the
// launcher reads it (POSIX: the C library's environment; Windows: the process's,
// which GetEnvironmentVariableA reads).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// Sets `name` to `value`, or unsets it for no value. One implementation per platform.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

// Sets (or, with no value, unsets) an environment variable until the end of the scope.
class ScopedEnvVar {
 public:
  ScopedEnvVar(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvVar();
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  std::string FName;
  std::optional<std::string> FOld;
};

// Makes a directory current until the end of the scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path FOld;
};

}  // namespace testsupport
