// Files, paths, the current directory and the path rules on POSIX, against real files.
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/PathRules.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Checks the path rules as pure text and the file functions against real files, links, FIFOs and
// /proc. The text rules must not look at the disk, so a link is not followed when a path is
// expanded, whereas FileExists judges a link by its target. Relative paths depend on the current
// directory, which belongs to the whole process, so those tests set it before they expand
// anything. Failing calls are checked for what they leave alone as well: the current directory, or
// the caller's text.
TEST(PathRulesTest, ParentDirTable) {
  // Root is its own parent, and a bare name has an empty one. A closing slash counts as a
  // delimiter, so the parent of "/opt/jre/" is the same directory without it.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/jre/bin", "/opt/jre"}, {"/opt/jre", "/opt"}, {"/opt", "/"}, {"/", "/"},
      {"opt/jre", "opt"},           {"jre", ""},          {"", ""},      {"/opt/jre/", "/opt/jre"},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(ParentDir(path), parent) << path;
  // Two and three parents up, as runtime discovery applies the rule.
  EXPECT_EQ(ParentDir(ParentDir("/usr/lib/jvm/java-17/lib/server/libjvm.so")),
            "/usr/lib/jvm/java-17/lib");
  // The first step already reaches "/", and the other two stay there instead of falling to empty
  // text.
  EXPECT_EQ(ParentDir(ParentDir(ParentDir("/libjavai.so"))), "/");
}

TEST(PathRulesTest, StripTrailingDelimAndComparison) {
  EXPECT_EQ(StripTrailingDelim("/opt/lib/"), "/opt/lib");
  EXPECT_EQ(StripTrailingDelim("/opt/lib//"), "/opt/lib/") << "one delimiter only";
  // Root keeps its only slash, because without it the path would be empty and no longer absolute.
  EXPECT_EQ(StripTrailingDelim("/"), "/");
  EXPECT_EQ(StripTrailingDelim("/opt"), "/opt");
  EXPECT_TRUE(SameClassPathEntry("/a/B.jar", "/a/B.jar"));
  EXPECT_FALSE(SameClassPathEntry("/a/B.jar", "/a/b.jar")) << "POSIX names are case-sensitive";
  EXPECT_EQ(ClassPathEntryKey("/a/B.jar"), "/a/B.jar");
  EXPECT_EQ(PathDelim, '/');
  EXPECT_EQ(PathListSep, ':');
  // PATH_MAX counts the closing NUL, so a path has one character less to use.
  EXPECT_EQ(MaxPathChars, static_cast<std::size_t>(PATH_MAX - 1));
}

TEST(FilesTest, ExpandFileNameTable) {
  testsupport::TempDir dir;
  // Two levels deep, so that ".." leads to a directory the test knows, work.
  const std::string cwd = dir.MakeDir("work/sub");
  testsupport::ScopedCurrentDir here(cwd);
  const std::string parent = dir.Path("work");
  const std::pair<std::string, std::string> cases[] = {
      {"", cwd},
      {".", cwd},
      {"./", cwd + "/"},
      {"a.jar", cwd + "/a.jar"},
      {"./a/../b.jar", cwd + "/b.jar"},
      {"..", parent},
      {"../x//y/./z", parent + "/x/y/z"},
      {"lib/", cwd + "/lib/"},
      {"Lib/A.JAR", cwd + "/Lib/A.JAR"},
      {"/", "/"},
      {"//", "/"},
      {"/..", "/"},
      {"/../../opt", "/opt"},
      {"/opt/./jre/../lib/", "/opt/lib/"},
      {"/opt/jre/.", "/opt/jre"},
      {"/opt/jre/..", "/opt"},
      {"/opt///jre", "/opt/jre"},
      {"/opt/...", "/opt/..."},
      {"/opt/.x/..y", "/opt/.x/..y"},
  };
  // A closing slash survives, but a closing "." or ".." leaves none: "/opt/jre/." becomes
  // "/opt/jre". Steps above root stay at root, and names such as "..." or "..y" are ordinary
  // names.
  for (const auto& [in, out] : cases) EXPECT_EQ(ExpandFileName(in), out) << '"' << in << '"';
}

TEST(FilesTest, ExpandFileNameFollowsNoLink) {
  testsupport::TempDir dir;
  dir.MakeDir("real/deep");
  std::filesystem::create_directory_symlink(dir.Path("real/deep"), dir.Path("link"));
  // Lexically, link/.. is the scratch directory, although the link leads into real/.
  EXPECT_EQ(ExpandFileName(dir.Path("link/../x")), dir.Path("x"));
  // A link in the middle of the path also keeps its own name and is not replaced by its target.
  EXPECT_EQ(ExpandFileName(dir.Path("link/x")), dir.Path("link/x"));
}

TEST(FilesTest, FileExistsOnlyForThingsThatAreNotDirectories) {
  testsupport::TempDir dir;
  const std::string file = dir.WriteFile("f.txt", "x");
  dir.MakeDir("d");
  std::filesystem::create_symlink(file, dir.Path("to-file"));
  std::filesystem::create_directory_symlink(dir.Path("d"), dir.Path("to-dir"));
  std::filesystem::create_symlink(dir.Path("nothing"), dir.Path("dangling"));
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(dir.Path("to-file")));
  EXPECT_FALSE(FileExists(dir.Path("d")));
  EXPECT_FALSE(FileExists(dir.Path("to-dir")));
  // The link itself is there, but its target is not, and the target decides.
  EXPECT_FALSE(FileExists(dir.Path("dangling")));
  EXPECT_FALSE(FileExists(dir.Path("missing")));
  EXPECT_FALSE(FileExists(""));
  ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  EXPECT_TRUE(FileExists(dir.Path("fifo"))) << "a FIFO is a file that is not a directory";
}

TEST(FilesTest, CurrentDirectory) {
  testsupport::TempDir dir;
  const std::string a = dir.MakeDir("a");
  testsupport::ScopedCurrentDir keep(dir.Root());
  EXPECT_TRUE(SetCurrentDir(a));
  EXPECT_EQ(GetCurrentDir(), a);
  EXPECT_FALSE(SetCurrentDir(dir.Path("missing")));
  EXPECT_FALSE(SetCurrentDir(""));
  // Both failed calls above must have no effect, so the directory is still the one set first.
  EXPECT_EQ(GetCurrentDir(), a) << "a failed change keeps the directory";
  EXPECT_TRUE(SetCurrentDir("/"));
  EXPECT_EQ(GetCurrentDir(), "/");
}

TEST(FilesTest, RemovedCurrentDirectoryGivesEmptyText) {
  testsupport::TempDir dir;
  const std::string gone = dir.MakeDir("gone");
  testsupport::ScopedCurrentDir keep(dir.Root());
  ASSERT_TRUE(SetCurrentDir(gone));
  // Linux lets an empty directory be removed while a process stands in it; after that the system
  // has no path to report for it.
  ASSERT_EQ(::rmdir(gone.c_str()), 0);
  EXPECT_EQ(GetCurrentDir(), "");
  EXPECT_EQ(ExpandFileName("a.jar"), "a.jar") << "no full form without a current directory";
  // An absolute path needs no current directory, so it is still tidied.
  EXPECT_EQ(ExpandFileName("/opt/./x"), "/opt/x");
}

TEST(FilesTest, LongCurrentDirectoryIsReadWhole) {
  // Deeper than the first buffer the reader tries: the whole path comes back.
  testsupport::TempDir dir;
  std::string relative;
  // Forty names of 20 letters and 39 slashes make 839 characters, while each single name stays
  // well within the usual limit of 255.
  for (int i = 0; i < 40; ++i) relative += (i ? "/" : "") + std::string(20, 'a' + i % 26);
  const std::string deep = dir.MakeDir(relative);
  testsupport::ScopedCurrentDir here(deep);
  EXPECT_EQ(GetCurrentDir(), deep);
  EXPECT_GT(deep.size(), 800u);
}

TEST(FilesTest, ExecutablePathAndPathPieces) {
  const std::string exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  // On Linux this link of /proc leads to the running program, which gives an answer independent of
  // ExecutablePath.
  EXPECT_EQ(exe, std::filesystem::canonical("/proc/self/exe").string());
  // The directory part keeps its closing slash, so joining it to the file name gives the whole
  // path with nothing added.
  EXPECT_EQ(ExtractFilePath(exe) + std::filesystem::path(exe).filename().string(), exe);
  EXPECT_EQ(ExtractFilePath("/opt/jre/bin/java"), "/opt/jre/bin/");
  EXPECT_EQ(ExtractFilePath("/java"), "/");
  EXPECT_EQ(ExtractFilePath("java"), "");
  EXPECT_EQ(IncludeTrailingDelim("/opt"), "/opt/");
  EXPECT_EQ(IncludeTrailingDelim("/opt/"), "/opt/");
  // Empty text becomes root, not the current directory, so a caller that means "here" must not
  // pass it.
  EXPECT_EQ(IncludeTrailingDelim(""), "/");
  for (const char* absolute : {"/", "/opt/app.ini"}) EXPECT_TRUE(IsAbsolutePath(absolute));
  // Only a leading slash makes a path absolute here; a drive letter is just part of a name on
  // POSIX.
  for (const char* relative : {"", "app.ini", "./app.ini", "C:\\app.ini"})
    EXPECT_FALSE(IsAbsolutePath(relative)) << relative;
}

TEST(FilesTest, ReadFileUpTo) {
  testsupport::TempDir dir;
  std::string content(200000, 'x');
  // A zero byte near the start shows that the content is handled by its length and not as a C
  // string, which would end after 5 bytes.
  content[5] = '\0';
  const std::string file = dir.WriteFile("data.bin", content);
  std::string bytes = "old";
  ASSERT_EQ(ReadFileUpTo(file, content.size(), bytes), FileRead::Done);
  EXPECT_EQ(bytes, content);
  // The limit is inclusive: a file of 0 bytes fits a limit of 0, and the old text is replaced by
  // empty text.
  ASSERT_EQ(ReadFileUpTo(dir.WriteFile("empty"), 0, bytes), FileRead::Done);
  EXPECT_EQ(bytes, "");

  bytes = "kept";
  // One byte under the size is already too little, and the file is refused whole instead of being
  // cut to fit.
  EXPECT_EQ(ReadFileUpTo(file, content.size() - 1, bytes), FileRead::TooLarge);
  EXPECT_EQ(ReadFileUpTo(dir.Path("missing"), 10, bytes), FileRead::NotRead);
  EXPECT_EQ(ReadFileUpTo(dir.Root(), 10, bytes), FileRead::NotRead) << "a directory is no file";
  ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  // A plain open for reading would wait here until some writer came.
  EXPECT_EQ(ReadFileUpTo(dir.Path("fifo"), 10, bytes), FileRead::NotRead)
      << "a FIFO with no writer must not block";
  EXPECT_EQ(bytes, "kept") << "a read that is not done leaves the text as it was";
}

// Files of /proc say they hold 0 bytes: the limit holds all the same, also for one that
// never ends (pagemap describes the whole address space, terabytes of it).
TEST(FilesTest, ReadFileUpToHoldsItsLimitWhateverTheSizeSays) {
  std::string bytes;
  ASSERT_EQ(ReadFileUpTo("/proc/self/status", 1 << 20, bytes), FileRead::Done);
  EXPECT_NE(bytes.find("Name:"), std::string::npos) << "a size of 0 is only a hint";
  bytes = "kept";
  // The reported size of 0 would pass this limit, so only counting the bytes really read can
  // refuse the file.
  EXPECT_EQ(ReadFileUpTo("/proc/self/status", 10, bytes), FileRead::TooLarge);
  EXPECT_EQ(ReadFileUpTo("/proc/self/pagemap", 1 << 20, bytes), FileRead::TooLarge);
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
