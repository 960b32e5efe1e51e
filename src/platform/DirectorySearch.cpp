// The mask matching of directory searches, the same on every platform.
#include "platform/DirectorySearch.h"

#include "platform/AsciiCase.h"

namespace platform {

bool MatchesMask(const std::string& name, const std::string& mask) {
  // '*' takes any run of characters (also none), '?' exactly one. On a mismatch the
  // last '*' takes one character more and matching resumes after it: no recursion,
  // and at most name length times mask length steps.
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || FoldAsciiCase(mask[m]) == FoldAsciiCase(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace platform
