// Directory searches on POSIX with both filters, against real directories.
#include "platform/DirectorySearch.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "support/TempDir.h"

using platform::DirectorySearch;
using platform::SearchFilter;

namespace {

// Lists a real directory through DirectorySearch and compares the names with what each filter lets
// through. The fixture fills a fresh directory for each test, and Search drains one search into a
// vector by calling Next until it returns false. The results are compared as sets where several
// names may come in whatever order the file system has, and as vectors where a single name or the
// order itself is tested.
std::vector<std::string> Search(const std::string& dir, const std::string& mask,
                                SearchFilter filter) {
  DirectorySearch search(dir, mask, filter);
  std::vector<std::string> names;
  std::string name;
  while (search.Next(name)) names.push_back(name);
  EXPECT_FALSE(search.Next(name)) << "an ended search stays ended";
  return names;
}

std::set<std::string> AsSet(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

class DirectorySearchTest : public testing::Test {
 protected:
  void SetUp() override {
    // The closing slash is part of the directory text handed to the search.
    Dir = FDir.MakeDir("lib") + "/";
    FDir.WriteFile("lib/a.jar");
    FDir.WriteFile("lib/B.JAR");
    FDir.WriteFile("lib/.hidden.jar");
    FDir.WriteFile("lib/c.zip");
    FDir.WriteFile("lib/notes.txt");
    // A directory whose name fits the mask, so that only the filter can keep it out.
    FDir.MakeDir("lib/z.jar");
    std::filesystem::create_symlink(FDir.Path("lib/a.jar"), FDir.Path("lib/link.jar"));
    std::filesystem::create_symlink(FDir.Path("lib/nothing"), FDir.Path("lib/dangling.jar"));
    // The link names itself, so following it never reaches a file; it can be listed but not
    // resolved.
    std::filesystem::create_symlink(FDir.Path("lib/loop.jar"), FDir.Path("lib/loop.jar"));
    std::filesystem::create_directory_symlink(FDir.Path("lib/z.jar"), FDir.Path("lib/dir.jar"));
  }
  testsupport::TempDir FDir;
  std::string Dir;
};

TEST_F(DirectorySearchTest, AnyEntryTakesHiddenFilesDirectoriesAndLinks) {
  EXPECT_EQ(AsSet(Search(Dir, "*.jar", SearchFilter::AnyEntry)),
            (std::set<std::string>{"a.jar", "B.JAR", ".hidden.jar", "z.jar", "link.jar",
                                   "dangling.jar", "loop.jar", "dir.jar"}));
  // The mask is tested too: c.zip is the fixture's only name ending in .zip.
  EXPECT_EQ(Search(Dir, "*.zip", SearchFilter::AnyEntry), std::vector<std::string>{"c.zip"});
}

TEST_F(DirectorySearchTest, PlainFilesOnlyTakesRegularVisibleFiles) {
  // A link counts by its target: one to a regular file is a plain file; a dangling or
  // looping link and one to a directory are not.
  EXPECT_EQ(AsSet(Search(Dir, "*.jar", SearchFilter::PlainFilesOnly)),
            (std::set<std::string>{"a.jar", "B.JAR", "link.jar"}));
}

TEST_F(DirectorySearchTest, DotEntriesNeverMatch) {
  const auto all = Search(Dir, "*", SearchFilter::AnyEntry);
  // The fixture makes ten entries: five files, one directory and four links. A count of 12 would
  // mean that the two dot entries had slipped in.
  EXPECT_EQ(all.size(), 10u);
  for (const std::string& name : all) EXPECT_TRUE(name != "." && name != "..");
}

TEST_F(DirectorySearchTest, OrderIsTheFileSystemsOrder) {
  std::vector<std::string> expected;
  // The directory is read a second time with plain readdir, and as nothing changes in between,
  // both readings should give the same order.
  DIR* d = ::opendir(Dir.c_str());
  ASSERT_NE(d, nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    // Two spellings are enough here because the fixture holds no other mix of case, such as .Jar.
    if (n.size() > 4 && (n.substr(n.size() - 4) == ".jar" || n.substr(n.size() - 4) == ".JAR"))
      expected.push_back(n);
  }
  ::closedir(d);
  // Compared as vectors, so a search that sorted its names would fail unless the file system
  // happened to give them sorted.
  EXPECT_EQ(Search(Dir, "*.jar", SearchFilter::AnyEntry), expected);
}

TEST_F(DirectorySearchTest, MissingOrUnreadableDirectoryGivesNothing) {
  EXPECT_TRUE(Search(FDir.Path("missing/"), "*.jar", SearchFilter::AnyEntry).empty());
  // a.jar is a regular file, so the path with a slash after it cannot be opened as a directory.
  EXPECT_TRUE(Search(FDir.Path("lib/a.jar/"), "*", SearchFilter::AnyEntry).empty());
  EXPECT_TRUE(Search("", "*", SearchFilter::AnyEntry).empty());
}

TEST_F(DirectorySearchTest, ARelativeDirectoryIsTakenFromTheCurrentOne) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(Dir);
  const auto names = Search("./", "*.zip", SearchFilter::PlainFilesOnly);
  // The old directory is set again before the check, so a mismatch cannot leave the process inside
  // the scratch directory.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(names, std::vector<std::string>{"c.zip"});
}

}  // namespace
