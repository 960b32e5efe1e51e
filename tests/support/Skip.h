// Skips for a test whose prerequisite is missing. A prerequisite that ./scripts/test
// installs (a tool, the JDK, a display for Wine) is never missing under CI (CI=true):
// there the test fails instead of skipping, so that a green CI run has always run it.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace testsupport {

inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace testsupport

// As GTEST_SKIP() (the reason streamed after it; it returns from the function it is
// used in), but a fatal failure under CI.
#define TARVEL_SKIP_MISSING()                                                                  \
  return ::testing::internal::AssertHelper(                                                    \
             ::testsupport::UnderCi() ? ::testing::TestPartResult::kFatalFailure               \
                                      : ::testing::TestPartResult::kSkip,                      \
             __FILE__, __LINE__,                                                               \
             ::testsupport::UnderCi() ? "missing under CI, where ./scripts/test installs it: " \
                                      : "") = ::testing::Message()
