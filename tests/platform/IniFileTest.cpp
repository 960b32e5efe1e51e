// TIniFile over real files: read lazily, once; a missing file is an empty one.
#include "platform/IniFile.h"

#include <gtest/gtest.h>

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
