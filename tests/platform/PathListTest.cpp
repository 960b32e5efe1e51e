// Splitting a path list (CLASSPATH, PATH) at the platform's list separator: empty
// entries are left out, the others keep their order and their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PathRules.h"

namespace {

TEST(SplitPathList, KeepsTheNonEmptyEntriesInOrder) {
  const std::string sep(1, platform::PathListSep);
  struct Case {
    std::string list;
    std::vector<std::string_view> entries;
  };
  const Case cases[] = {
      {"", {}},
      {sep, {}},
      {sep + sep + sep, {}},
      {"a", {"a"}},
      {"a" + sep + "b c" + sep + "d", {"a", "b c", "d"}},
      {sep + "a" + sep + sep + "b" + sep, {"a", "b"}},
      {" " + sep + " ", {" ", " "}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitPathList(c.list), c.entries) << c.list;
}

}  // namespace
