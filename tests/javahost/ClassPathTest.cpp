// The class path list: normalising, moving re-added entries forward, list splitting and
// the text form, checked against a plain model of the list where order matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "javahost/ClassPath.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Entries = std::vector<std::string>;

class ClassPathList : public ::testing::Test {
 protected:
  // The initialisers rely on the member order: T comes first, since it makes the directory that
  // Start enters and W names. Destruction runs backwards, so Start goes before the tree.
  ClassPathList() : Start(T.MakeDir("w")), W(T.Path("w")) {}
  testsupport::TempDir T;
  testsupport::ScopedCurrentDir Start;
  const std::string W;
  TClassPath Path;
};

TEST_F(ClassPathList, EntriesAreFullPathsWithoutATrailingDelimiter) {
  const struct {
    std::string added;
    std::string stored;
  } cases[] = {
      {"a.jar", W + "/a.jar"},   {"./sub/../b.jar", W + "/b.jar"},
      {"lib/", W + "/lib"},      {"/", "/"},
      {"..", T.Root()},          {"", W},
      {" c.jar", W + "/ c.jar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("added: '" + c.added + "'");
    TClassPath one;
    // An empty string names the current directory here, while AddList drops empty pieces.
    one.AddEntry(c.added);
    EXPECT_EQ(one.Entries(), Entries{c.stored});
    EXPECT_EQ(one.AsText(), c.stored);
  }
}

TEST_F(ClassPathList, ReaddingAnEntryMovesItToTheNewestPlace) {
  Path.AddEntry("a.jar");
  Path.AddEntry("b.jar");
  // The ".." is resolved in the text alone: no directory x exists.
  Path.AddEntry(W + "/x/../a.jar");
  // Entries() runs from oldest to newest and AsText() from newest to oldest: adding a, b and a
  // again leaves b, a in the first and a, b in the second.
  EXPECT_EQ(Path.Entries(), (Entries{W + "/b.jar", W + "/a.jar"}));
  EXPECT_EQ(Path.AsText(), W + "/a.jar:" + W + "/b.jar");
  EXPECT_EQ(Path.Count(), 2u);
}

TEST_F(ClassPathList, SpellingsThatDifferInCaseAreTwoEntries) {
  Path.AddEntry("/j/App.jar");
  Path.AddEntry("/j/APP.JAR");
  Path.AddEntry("/j/App.jar");
  EXPECT_EQ(Path.Entries(), (Entries{"/j/APP.JAR", "/j/App.jar"}));
}

TEST_F(ClassPathList, EmptyListGivesEmptyText) {
  EXPECT_EQ(Path.AsText(), "");
  Path.AddList("");
  Path.AddList(":::");
  EXPECT_EQ(Path.AsText(), "");
  EXPECT_EQ(Path.Count(), 0u);
}

TEST_F(ClassPathList, ListPiecesKeepTheirOrderAheadOfOlderEntries) {
  const struct {
    std::string list;
    std::string text;
  } cases[] = {
      {"a.jar::b.jar:", "{W}/a.jar:{W}/b.jar:/old"},    {":a.jar", "{W}/a.jar:/old"},
      {"b.jar:/old:a.jar", "{W}/b.jar:/old:{W}/a.jar"}, {"a.jar:a.jar", "{W}/a.jar:/old"},
      {" a.jar :b.jar", "{W}/ a.jar :{W}/b.jar:/old"},  {"/old/", "/old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("list: '" + c.list + "'");
    TClassPath path;
    path.AddEntry("/old");
    // The first piece has to end up foremost, so it must count as the newest. In
    // "b.jar:/old:a.jar" the older /old is pulled from the back into the middle, and "a.jar:a.jar"
    // leaves a single entry.
    path.AddList(c.list);
    std::string expected = c.text;
    for (std::size_t at; (at = expected.find("{W}")) != std::string::npos;)
      expected.replace(at, 3, W);
    EXPECT_EQ(path.AsText(), expected);
  }
}

TEST_F(ClassPathList, ManyReadditionsMatchAPlainModel) {
  // Enough re-additions to squeeze out dead slots many times over.
  std::mt19937 random(12345);
  // With 300 names over 20000 rounds, at least 19700 of the additions are re-additions.
  std::uniform_int_distribution<int> pick(0, 299);
  Entries model;
  for (int i = 0; i < 20000; ++i) {
    const std::string entry = "/e/" + std::to_string(pick(random)) + ".jar";
    model.erase(std::remove(model.begin(), model.end(), entry), model.end());
    model.push_back(entry);
    Path.AddEntry(entry);
    // A wrong squeeze shows within 997 rounds instead of only at the end.
    if (i % 997 == 0) {
      ASSERT_EQ(Path.Entries(), model) << "after " << i << " additions";
    }
  }
  EXPECT_EQ(Path.Entries(), model);
  // Count() has to leave dead slots out.
  EXPECT_EQ(Path.Count(), model.size());

  std::string text;
  for (auto it = model.rbegin(); it != model.rend(); ++it) text += (text.empty() ? "" : ":") + *it;
  EXPECT_EQ(Path.AsText(), text);
}

TEST_F(ClassPathList, MatchesIncludeHiddenFilesAndDirectories) {
  T.WriteFile("d/a.jar");
  T.WriteFile("d/.hidden.jar");
  T.MakeDir("d/sub.jar");
  T.WriteFile("d/B.JAR");
  T.WriteFile("d/c.zip");
  // The mask ignores letter case, so B.JAR matches and only c.zip stays out.
  Path.AddMatches(T.Path("d/"), "*.jar");
  Entries found = Path.Entries();
  // A directory listing has no fixed order. Sorted by bytes, '.' comes before 'B' and 'B' before
  // 'a', which gives the order expected below.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Entries{T.Path("d/.hidden.jar"), T.Path("d/B.JAR"), T.Path("d/a.jar"),
                            T.Path("d/sub.jar")}));

  // A missing directory is no error and adds nothing.
  TClassPath none;
  none.AddMatches(T.Path("missing/"), "*.jar");
  EXPECT_EQ(none.Count(), 0u);
}

}  // namespace
