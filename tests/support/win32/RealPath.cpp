#include "support/RealPath.h"

#include "platform/Files.h"

namespace testsupport {

std::string RealPath(const std::string& path) {
  // The spelling GetFullPathName and the search functions give.
  return platform::ExpandFileName(path);
}

}  // namespace testsupport
