// Versions of Java runtimes, as registry key names ("1.8.0_392", "17", "21.0.5.11",
// "zulu-17") and the JAVA_VERSION line of a home's release file give them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers of a version text: its runs of decimal digits, in order, each capped at
// 999999999. The old form "1.N..." of Java 2 to 8 counts as "N...": 1.8.0_392 gives
// 8, 0, 392. A text without digits gives none.
std::vector<std::uint32_t> VersionNumbers(std::string_view text);

// Compares two version texts by their numbers, left to right; where one list of numbers
// is the start of the other, the shorter one is older. Less than, equal to or greater
// than 0 as `a` is older than, as new as or newer than `b`:
// 1.8.0_392 < 9 < 11.0.2 < 17 < 21, never compared as text.
int CompareVersions(std::string_view a, std::string_view b);

// True for a version of Java 1.0 or 1.1 ("1.1", "1.1.8"): keys of such versions belong
// to the Java 1.1 search.
bool IsJava11Version(std::string_view text);

// The value of the JAVA_VERSION line of a release file's text, without its quotes
// (JAVA_VERSION="17.0.15" gives 17.0.15); empty when there is none.
std::string ReleaseJavaVersion(std::string_view releaseText);
