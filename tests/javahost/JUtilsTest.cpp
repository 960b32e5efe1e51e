// The small helpers: dotted names, the search path and environment variables.
#include <gtest/gtest.h>

#include <string>

#include "Scratch.h"
#include "javahost/JUtils.h"

namespace {

TEST(DotsToSlashes, ReplacesEveryDot) {
  EXPECT_EQ(DotsToSlashes("org.tarvel.Main"), "org/tarvel/Main");
  EXPECT_EQ(DotsToSlashes("..a."), "//a/");
  EXPECT_EQ(DotsToSlashes("Plain"), "Plain");
  EXPECT_EQ(DotsToSlashes(""), "");
}

TEST(ReadEnvVar, UnsetOrEmptyLeavesTheValue) {
  std::string value = "before";
  {
    scratch::EnvVar unset("TARVEL_TEST_VAR", std::nullopt);
    ReadEnvVar("TARVEL_TEST_VAR", value);
    EXPECT_EQ(value, "before");
  }
  {
    scratch::EnvVar empty("TARVEL_TEST_VAR", "");
    ReadEnvVar("TARVEL_TEST_VAR", value);
    EXPECT_EQ(value, "before");
  }
  scratch::EnvVar set("TARVEL_TEST_VAR", " a b ");
  ReadEnvVar("TARVEL_TEST_VAR", value);
  EXPECT_EQ(value, " a b ");
}

TEST(ReadEnvVar, LongValueIsReadWhole) {
  // Far beyond the 1022 characters a fixed buffer would hold.
  std::string text;
  for (int i = 0; i < 600; ++i) text += "/lib/archive" + std::to_string(i) + ".jar:";
  scratch::EnvVar set("TARVEL_TEST_VAR", text);
  std::string value;
  ReadEnvVar("TARVEL_TEST_VAR", value);
  EXPECT_EQ(value, text);
}

TEST(FindOnSearchPath, FirstDirectoryOfPathThatHoldsTheFile) {
  scratch::TempTree t;
  t.Dir("empty");
  t.Dir("one/libthing.so");  // a directory of that name is no match
  const std::string second = t.File("two/libthing.so");
  t.File("three/libthing.so");
  scratch::EnvVar path(
      "PATH", t.Path("empty") + "::" + t.Path("one") + ":" + t.Path("two") + ":" + t.Path("three"));
  EXPECT_EQ(FindOnSearchPath("libthing.so"), second);
  EXPECT_EQ(FindOnSearchPath("libnothing.so"), "");
}

TEST(FindOnSearchPath, CurrentDirectoryIsNotSearched) {
  scratch::TempTree t;
  t.File("here/libthing.so");
  scratch::EnvVar path("PATH", t.Dir("empty"));
  scratch::CurrentDir here(t.Path("here"));
  EXPECT_EQ(FindOnSearchPath("libthing.so"), "");
}

}  // namespace
