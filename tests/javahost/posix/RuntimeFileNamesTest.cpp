// The POSIX spelling of a runtime's files: the Windows names with '/' and "libNAME.so".
#include "javahost/RuntimeFileNames.h"

#include <gtest/gtest.h>

TEST(PosixRuntimeFiles, NamesAndSuffixesAreThePosixOnes) {
  EXPECT_STREQ(javahost::RuntimeFiles.Java11Library, "libjavai.so");
  EXPECT_STREQ(javahost::RuntimeFiles.ClassicJvmSuffix, "/bin/classic/libjvm.so");
  EXPECT_STREQ(javahost::RuntimeFiles.LibExtDirSuffix, "/lib/ext/");
}
