// The system directory and the path search on POSIX.
#include "platform/SystemPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using platform::SearchOnPath;
using platform::SystemDirectory;
using testsupport::ScopedCurrentDir;
using testsupport::ScopedEnvVar;
using testsupport::TempDir;

namespace {

// An empty variable counts as an unset one; both give /usr/lib.
TEST(SystemDirectoryTest, FromTheVariableElseUsrLib) {
  {
    ScopedEnvVar unset("TARVEL_SYSTEM_DIR", std::nullopt);
    EXPECT_EQ(SystemDirectory(), "/usr/lib");
  }
  {
    ScopedEnvVar empty("TARVEL_SYSTEM_DIR", "");
    EXPECT_EQ(SystemDirectory(), "/usr/lib");
  }
  // A relative name is made full in the current directory.
  const std::string cwd = platform::GetCurrentDir();
  // A trailing slash is dropped, as in "/opt/sys/", except for "/" alone, where dropping it would
  // leave no path at all.
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/sys", "/opt/sys"}, {"/opt/sys/", "/opt/sys"}, {"/", "/"}, {"rel/", cwd + "/rel"}};
  for (const auto& [value, expected] : cases) {
    ScopedEnvVar set("TARVEL_SYSTEM_DIR", value);
    EXPECT_EQ(SystemDirectory(), expected) << value;
  }
}

// The process id in Name keeps the probe from matching a real library on the search path, and
// keeps test processes running side by side from touching each other's file in the launcher's
// directory.
class SearchOnPathTest : public testing::Test {
 protected:
  TempDir FDir;
  const std::string Name = "libtarvel-probe-" + std::to_string(::getpid()) + ".so";
};

TEST_F(SearchOnPathTest, FirstPathDirectoryWithTheFileWins) {
  const std::string one = FDir.MakeDir("one"), two = FDir.MakeDir("two");
  const std::string three = FDir.MakeDir("three");
  FDir.WriteFile("two/" + Name);
  FDir.WriteFile("three/" + Name);
  FDir.MakeDir("one/" + Name);  // a directory of that name is no match
  // The empty entries are passed over, "one" holds only a directory of that name, and "two/" wins
  // over "three" by order. Its trailing slash must not show up doubled in the result.
  ScopedEnvVar path("PATH", "::" + one + ":" + two + "/:" + three);
  EXPECT_EQ(SearchOnPath(Name), two + "/" + Name);
}

TEST_F(SearchOnPathTest, NeverTheCurrentDirectoryNorARelativeEntry) {
  const std::string cwd = FDir.MakeDir("cwd");
  FDir.WriteFile("cwd/" + Name);
  FDir.WriteFile("cwd/sub/" + Name);
  ScopedCurrentDir here(cwd);
  // The probe file lies in both cwd and cwd/sub, so each non-empty relative entry here would find
  // one if it were followed.
  for (const char* list : {"", ":", ".", "./", "sub", ".:sub::"}) {
    ScopedEnvVar path("PATH", list);
    EXPECT_EQ(SearchOnPath(Name), "") << "PATH=" << list;
  }
  ScopedEnvVar unset("PATH", std::nullopt);
  EXPECT_EQ(SearchOnPath(Name), "");
  EXPECT_EQ(SearchOnPath(""), "");
}

TEST_F(SearchOnPathTest, LauncherDirectoryComesBeforePath) {
  // The path is joined to Name without a separator, so it has to end in the delimiter.
  const std::string own = platform::ExtractFilePath(platform::ExecutablePath());
  const std::string inOwn = own + Name;
  FDir.WriteFile("p/" + Name);
  ScopedEnvVar path("PATH", FDir.Path("p"));
  EXPECT_EQ(SearchOnPath(Name), FDir.Path("p/" + Name));
  {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the search.
    std::ofstream(inOwn).put('x');
    EXPECT_EQ(SearchOnPath(Name), inOwn);
    // This directory is not part of FDir, so nothing else would clean up the probe.
    std::filesystem::remove(inOwn);
  }
}

// The directory q is never made, so the system would reject the entry as written. The ".." has to
// be folded away in the text before the file is looked for.
TEST_F(SearchOnPathTest, PathEntryIsResolvedToAFullPath) {
  FDir.WriteFile("p/" + Name);
  ScopedEnvVar path("PATH", FDir.Root() + "/q/../p");
  EXPECT_EQ(SearchOnPath(Name), FDir.Path("p/" + Name));
}

}  // namespace
