// TIniFile over real files: read lazily, once; a missing file is an empty one, one of
// more than 16 MB is refused.
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "support/TempDir.h"

using platform::TIniFile;

TEST(IniFileTest, ReadsOnFirstLookUpAndKeepsWhatItRead) {
  testsupport::TempDir dir;
  const std::string path = dir.Path("profile.ini");
  TIniFile ini(path);  // nothing is read yet: the file is written afterwards
  dir.WriteFile("profile.ini", "[Demo]\nLabel=\"Demo app\"\n");
  EXPECT_TRUE(ini.SectionExists("demo"));
  EXPECT_EQ(ini.ReadString("DEMO", "label", "dflt"), "Demo app");
  dir.WriteFile("profile.ini", "[Other]\nk=v\n");
  EXPECT_TRUE(ini.SectionExists("Demo")) << "the file is read once";
  EXPECT_EQ(ini.FileName(), path);
}

TEST(IniFileTest, MissingKeySectionOrFileGivesTheDefault) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("cfg.ini", "[tarvel]\nlog=logs/app.log\n");
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("tarvel", "log", "d"), "logs/app.log");
  EXPECT_EQ(ini.ReadString("tarvel", "other", "d"), "d");
  EXPECT_EQ(ini.ReadString("nosuch", "log", "d"), "d");

  const TIniFile missing(dir.Path("missing.ini"));
  EXPECT_FALSE(missing.SectionExists("tarvel"));
  EXPECT_EQ(missing.ReadString("tarvel", "log", "d"), "d");

  const TIniFile directory(dir.Root());  // a directory reads as an empty file
  EXPECT_EQ(directory.ReadString("tarvel", "log", ""), "");
}

// A profile is a few lines: a file of more than 16 MB is refused with a message instead
// of being read into memory, also one whose size says nothing (a file of /proc, which
// never ends).
TEST(IniFileTest, FileOfMoreThanSixteenMegabytesIsRefused) {
  testsupport::TempDir dir;
  const std::string path = dir.WriteFile("big.ini", "[app]\nLabel=Big\n");
  std::filesystem::resize_file(path, std::uintmax_t{16} * 1024 * 1024);
  EXPECT_EQ(TIniFile(path).ReadString("app", "Label", ""), "Big") << "at the limit it is read";

  std::filesystem::resize_file(path, std::uintmax_t{16} * 1024 * 1024 + 1);
  std::vector<std::string> files{path};
#ifndef _WIN32
  // Windows has no file that says it is empty and never ends.
  files.push_back(dir.Path("endless.ini"));
  std::filesystem::create_symlink("/proc/self/pagemap", files.back());
#endif
  for (const std::string& file : files) {
    const TIniFile ini(file);
    try {
      ini.SectionExists("app");
      ADD_FAILURE() << file << ": no exception";
    } catch (const EFileTooLarge& e) {
      EXPECT_EQ(e.Message(), file + " is larger than 16 MB and is not read");
    }
  }
}
