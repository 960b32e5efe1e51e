// The real spelling of an existing directory, as the launcher and the platform layer
// spell it: POSIX resolves links (the launcher names its directory by the real path of
// its executable); Windows gives the full path. One implementation per platform, in
// posix/ and win32/.
#pragma once

#include <string>

namespace testsupport {

std::string RealPath(const std::string& path);

}  // namespace testsupport
