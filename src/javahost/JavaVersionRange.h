// The Java versions an application runs on, as its profile's MinJavaVersion and
// MaxJavaVersion give them: both bounds inclusive, each optional, each written in
// either notation (8, 1.8, 1.8.0_392, 11, 17.0.2, 21).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True when `text` is a version a bound may name: runs of decimal digits joined by
// single '.' or '_' ("17", "1.8", "1.8.0_392", "21.0.5"), nothing else, not even blanks.
bool IsJavaVersionText(std::string_view text);

class JavaVersionRange {
 public:
  // No bound: every version, an unknown one too, is admitted.
  JavaVersionRange() = default;
  // `min` and `max` are empty (no bound) or IsJavaVersionText.
  JavaVersionRange(std::string min, std::string max);

  // True when at least one bound is given.
  bool Given() const { return !FMin.empty() || !FMax.empty(); }
  const std::string& Min() const { return FMin; }
  const std::string& Max() const { return FMax; }

  // True when the bounds admit no version at all (the minimum above the maximum).
  bool Empty() const;

  // True when `version` (a release file's or a registry key's text: "17.0.15",
  // "1.8.0_392", "21.0.5.11") lies in the range. A bound compares as much of the version
  // as it names itself: a maximum of 17 admits 17.0.15, a minimum of 17.0.2 refuses
  // 17.0.1 (and 17, which is 17.0.0). "1.N" is N for N >= 2. With a bound given, a
  // version without a number is unknown and never admitted.
  bool Admits(std::string_view version) const;

  // The range as a user reads it: "Java 17 or later", "Java 11 or earlier",
  // "Java 8 to 11", "Java 17" (both bounds the same); the bounds as the profile wrote them.
  std::string Describe() const;

 private:
  std::string FMin, FMax;
  std::vector<std::uint32_t> FMinNumbers, FMaxNumbers;
};
