// The mask matching of directory searches.
#include <gtest/gtest.h>

#include <string>

#include "platform/DirectorySearch.h"

namespace {

// Runs MatchesMask over a table of names and masks, then over a 20000-character name with many
// stars. The table fixes that a mask must cover the whole name, that '?' takes exactly one
// character while '*' may take none, and that letter case folds for ASCII only.
struct MaskCase {
  const char* name;
  const char* mask;
  bool matches;
};

TEST(MatchesMaskTest, Table) {
  const MaskCase cases[] = {
      {"a.jar", "*.jar", true},
      {"A.JAR", "*.jar", true},
      {"a.Jar", "*.JAR", true},
      {".jar", "*.jar", true},
      {"a.jar.zip", "*.jar", false},
      {"a.jarx", "*.jar", false},
      {"ajar", "*.jar", false},
      {"a.jar", "*", true},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"a.b.c.jar", "*.*.jar", true},
      {"xxjarjar.jar", "*jar.jar", true},
      {"lib.jar", "l*b.j?r", true},
      {"\xC3\x84.jar", "\xC3\xA4.jar", false},  // only ASCII letters fold
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(platform::MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(MatchesMaskTest, ManyStarsOnALongNameEndQuickly) {
  // Backtracking over many '*' must not explode (no recursion, bounded steps).
  const std::string name(20000, 'a');
  // The name holds no 'b', so each way of sharing it out among the 50 stars fails; the next mask
  // matches only through the appended 'b'.
  EXPECT_FALSE(platform::MatchesMask(name, std::string(50, '*') + "b"));
  EXPECT_TRUE(platform::MatchesMask(name + "b", "*a*a*a*a*a*b"));
}

}  // namespace
