// The small helpers: dotted names, the search path and environment variables.
#include <gtest/gtest.h>

#include <string>

#include "javahost/JUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

TEST(DotsToSlashes, ReplacesEveryDot) {
  EXPECT_EQ(DotsToSlashes("org.tarvel.Main"), "org/tarvel/Main");
  // Leading, trailing and neighbouring dots are replaced one for one; nothing is merged or
  // trimmed.
  EXPECT_EQ(DotsToSlashes("..a."), "//a/");
  EXPECT_EQ(DotsToSlashes("Plain"), "Plain");
  EXPECT_EQ(DotsToSlashes(""), "");
}

// The caller can put a default in the variable first, as "before" does here: an empty setting
// counts as unset. Any other text replaces it whole, outer spaces included.
TEST(ReadEnvVar, UnsetOrEmptyLeavesTheValue) {
  std::string value = "before";
  {
    testsupport::ScopedEnvVar unset("TARVEL_TEST_VAR", std::nullopt);
    ReadEnvVar("TARVEL_TEST_VAR", value);
    EXPECT_EQ(value, "before");
  }
  {
    testsupport::ScopedEnvVar empty("TARVEL_TEST_VAR", "");
    ReadEnvVar("TARVEL_TEST_VAR", value);
    EXPECT_EQ(value, "before");
  }
  testsupport::ScopedEnvVar set("TARVEL_TEST_VAR", " a b ");
  ReadEnvVar("TARVEL_TEST_VAR", value);
  EXPECT_EQ(value, " a b ");
}

TEST(ReadEnvVar, LongValueIsReadWhole) {
  // Far beyond the 1022 characters a fixed buffer would hold.
  std::string text;
  // The pieces add up to 11,890 characters.
  for (int i = 0; i < 600; ++i) text += "/lib/archive" + std::to_string(i) + ".jar:";
  testsupport::ScopedEnvVar set("TARVEL_TEST_VAR", text);
  std::string value;
  ReadEnvVar("TARVEL_TEST_VAR", value);
  EXPECT_EQ(value, text);
}

TEST(FindOnSearchPath, FirstDirectoryOfPathThatHoldsTheFile) {
  testsupport::TempDir t;
  t.MakeDir("empty");
  t.MakeDir("one/libthing.so");  // a directory of that name is no match
  const std::string second = t.WriteFile("two/libthing.so");
  t.WriteFile("three/libthing.so");
  testsupport::ScopedEnvVar path(
      "PATH", t.Path("empty") + "::" + t.Path("one") + ":" + t.Path("two") + ":" + t.Path("three"));
  // The walk passes a directory without the file, an empty entry and a directory that bears the
  // file's name, then stops at two, so three is not reached. No match gives an empty string, not
  // an error.
  EXPECT_EQ(FindOnSearchPath("libthing.so"), second);
  EXPECT_EQ(FindOnSearchPath("libnothing.so"), "");
}

TEST(FindOnSearchPath, CurrentDirectoryIsNotSearched) {
  testsupport::TempDir t;
  t.WriteFile("here/libthing.so");
  // PATH names just an empty directory, so a hit could come only from the current directory, where
  // the file does exist.
  testsupport::ScopedEnvVar path("PATH", t.MakeDir("empty"));
  testsupport::ScopedCurrentDir here(t.Path("here"));
  EXPECT_EQ(FindOnSearchPath("libthing.so"), "");
}

}  // namespace
