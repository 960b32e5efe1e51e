// On POSIX the launcher's text is the bytes as given: only four-byte UTF-8 changes on
// its way to the JNI.
#include <gtest/gtest.h>

#include "javahost/JavaText.h"

TEST(PosixJavaText, IsUtf8WithSurrogatePairs) {
  EXPECT_EQ(javahost::ToJavaText("C:/Users/Jos\xC3\xA9/app.cfg"), "C:/Users/Jos\xC3\xA9/app.cfg");
  EXPECT_EQ(javahost::ToJavaText("x\xF0\x9F\x98\x80y"), "x\xED\xA0\xBD\xED\xB8\x80y");
  EXPECT_EQ(javahost::ToJavaText("\xFF raw"), "\xFF raw");
}
