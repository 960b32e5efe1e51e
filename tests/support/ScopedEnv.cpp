/*
 * Each guard saves the old state in its initializer list before its body changes anything, so
 * nested guards unwind correctly in reverse order. FName must be initialized before FOld, which
 * reads the variable through it.
 */
#include "support/ScopedEnv.h"

#include <system_error>

#include "platform/Environment.h"

namespace testsupport {

ScopedEnvVar::ScopedEnvVar(std::string name, const std::optional<std::string>& value)
    : FName(std::move(name)), FOld(platform::ReadEnvironment(FName)) {
  SetEnvironment(FName, value);
}

ScopedEnvVar::~ScopedEnvVar() {
  SetEnvironment(FName, FOld);
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) : FOld(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  // Failing to go back is ignored, because an exception leaving a destructor would end the
  // program.
  std::error_code ignored;
  std::filesystem::current_path(FOld, ignored);
}

}  // namespace testsupport
