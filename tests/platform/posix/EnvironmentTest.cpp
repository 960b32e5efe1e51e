// Environment variables on POSIX.
#include "platform/Environment.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

using platform::ReadEnvironment;
using testsupport::ScopedEnvVar;

// Reads variables set for the test and tells an empty value, which is text, from an unset one,
// which is nullopt; the 100000 characters show that long values are not cut.
TEST(EnvironmentTest, ReadsTheWholeValue) {
  const std::string longValue(100000, 'c');
  ScopedEnvVar set("TARVEL_TEST_LONG", longValue);
  ScopedEnvVar empty("TARVEL_TEST_EMPTY", std::string());
  ScopedEnvVar unset("TARVEL_TEST_UNSET", std::nullopt);
  EXPECT_EQ(ReadEnvironment("TARVEL_TEST_LONG"), longValue);
  EXPECT_EQ(ReadEnvironment("TARVEL_TEST_EMPTY"), std::string());
  EXPECT_EQ(ReadEnvironment("TARVEL_TEST_UNSET"), std::nullopt);
}

TEST(EnvironmentTest, NamesThatCanNameNoVariable) {
  ScopedEnvVar set("TARVEL_TEST_A", "B=C");
  // With TARVEL_TEST_A set to "B=C", the environment holds "TARVEL_TEST_A=B=C", so a plain prefix
  // match on this name would wrongly find "C".
  EXPECT_EQ(ReadEnvironment("TARVEL_TEST_A=B"), std::nullopt);
  EXPECT_EQ(ReadEnvironment(""), std::nullopt);
}
