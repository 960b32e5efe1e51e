#include "platform/win32/Win32.h"
#include "support/ScopedEnv.h"

namespace testsupport {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

}  // namespace testsupport
