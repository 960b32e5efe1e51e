// Version bounds and the test of a runtime's version against them.
#include "javahost/JavaVersionRange.h"

#include "javahost/RuntimeVersion.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// -1, 0 or 1 as the first numbers of `version`, as many as `bound` has (missing ones
// count as 0), are below, equal to or above `bound`.
int CompareToBound(const std::vector<std::uint32_t>& version,
                   const std::vector<std::uint32_t>& bound) {
  for (std::size_t i = 0; i < bound.size(); ++i) {
    const std::uint32_t n = i < version.size() ? version[i] : 0;
    if (n != bound[i]) return n < bound[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

bool IsJavaVersionText(std::string_view text) {
  bool digitBefore = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digitBefore = true;
    } else if ((c == '.' || c == '_') && digitBefore) {
      digitBefore = false;
    } else {
      return false;
    }
  }
  return digitBefore;
}

JavaVersionRange::JavaVersionRange(std::string min, std::string max)
    : FMin(std::move(min)),
      FMax(std::move(max)),
      FMinNumbers(VersionNumbers(FMin)),
      FMaxNumbers(VersionNumbers(FMax)) {}

bool JavaVersionRange::Empty() const {
  if (FMin.empty() || FMax.empty()) return false;
  // The lowest version the minimum admits is the minimum itself, padded with zeros.
  return CompareToBound(FMinNumbers, FMaxNumbers) > 0;
}

bool JavaVersionRange::Admits(std::string_view version) const {
  if (!Given()) return true;
  const std::vector<std::uint32_t> numbers = VersionNumbers(version);
  if (numbers.empty()) return false;
  if (!FMin.empty() && CompareToBound(numbers, FMinNumbers) < 0) return false;
  if (!FMax.empty() && CompareToBound(numbers, FMaxNumbers) > 0) return false;
  return true;
}

std::string JavaVersionRange::Describe() const {
  if (FMax.empty()) return "Java " + FMin + " or later";
  if (FMin.empty()) return "Java " + FMax + " or earlier";
  if (FMinNumbers == FMaxNumbers) return "Java " + FMin;
  return "Java " + FMin + " to " + FMax;
}
