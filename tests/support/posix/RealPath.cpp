/*
 * Resolves links, "." and ".." with canonical, which throws when the path does not exist.
 */
#include "support/RealPath.h"

#include <filesystem>

namespace testsupport {

std::string RealPath(const std::string& path) {
  return std::filesystem::canonical(path).string();
}

}  // namespace testsupport
