// The release file of a runtime home, which names the runtime's version.
#pragma once

#include <string>

// The JAVA_VERSION of the release file of `home` (17.0.15, 1.8.0_392); empty when there
// is none, it is no plain file of a sensible size, or the value holds no number.
std::string ReleaseFileVersion(const std::string& home);
