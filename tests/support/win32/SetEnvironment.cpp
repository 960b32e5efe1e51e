#include "platform/win32/Win32.h"
#include "support/ScopedEnv.h"

namespace testsupport {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // Names and values in UTF-8, as the launcher reads them.
  SetEnvironmentVariableW(platform::win32::Wide(name).c_str(),
                          value ? platform::win32::Wide(*value).c_str() : nullptr);
}

}  // namespace testsupport
