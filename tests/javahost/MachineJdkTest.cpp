// Discovery of this machine's JDK through the registry file that scripts/register-java
// writes. Run by the MachineJdk CTest test, which writes the file and names it in
// TARVEL_MACHINE_REGISTRY; skipped when run without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "javahost/JavaRuntime.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

TEST(MachineJdk, IsFoundAsAJava2Runtime) {
  const char* file = std::getenv("TARVEL_MACHINE_REGISTRY");
  if (!file || !*file) GTEST_SKIP() << "TARVEL_MACHINE_REGISTRY is not set";

  testsupport::TempDir t;
  testsupport::ScopedEnvVar registry("TARVEL_REGISTRY", std::string(file));
  testsupport::ScopedEnvVar systemDir("TARVEL_SYSTEM_DIR", t.MakeDir("system"));
  testsupport::ScopedEnvVar searchPath("PATH", t.MakeDir("path"));

  std::unique_ptr<TJavaRuntime> runtime(TJavaRuntime::Instance());
  EXPECT_FALSE(runtime->IsJava11Style);
  EXPECT_TRUE(std::filesystem::is_regular_file(runtime->RuntimeLib)) << runtime->RuntimeLib;
  EXPECT_EQ(std::filesystem::path(runtime->RuntimeLib).filename(), "libjvm.so");
  EXPECT_TRUE(std::filesystem::is_directory(runtime->JavaHome + "/lib")) << runtime->JavaHome;
  EXPECT_EQ(runtime->RuntimeLib.rfind(runtime->JavaHome + "/", 0), 0u)
      << runtime->RuntimeLib << " lies outside " << runtime->JavaHome;
  std::cout << "found " << runtime->RuntimeLib << " in " << runtime->JavaHome << "\n";
}
