// The scratch machine of the discovery tests: a registry file, a system directory and a
// PATH of the test's own, no JARS_DIR, CLASSPATH or JAVA_HOME, no JDK directories (so that
// only what a test makes names a runtime), and a start directory made current.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "javahost/JavaRuntime.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace testsupport {

class DiscoveryEnvironment : public ::testing::Test {
 protected:
  DiscoveryEnvironment()
      : Registry("TARVEL_REGISTRY", T.Path("registry.reg")),
        SystemDir("TARVEL_SYSTEM_DIR", T.MakeDir("system")),
        SearchPath("PATH", T.MakeDir("path")),
        JarsDir("JARS_DIR", std::nullopt),
        ClassPath("CLASSPATH", std::nullopt),
        JavaHome("JAVA_HOME", std::nullopt),
        JvmDirs("TARVEL_JVM_DIRS", ""),
        Start(T.MakeDir("start")) {}

  // The registry file: the export header, then `body`.
  void WriteRegistry(const std::string& body) {
    T.WriteFile("registry.reg", regtext::Header() + body);
  }

  // The process-wide runtime, owned by the test so that the next test searches again.
  std::unique_ptr<TJavaRuntime> Discover() {
    return std::unique_ptr<TJavaRuntime>(TJavaRuntime::Instance());
  }

  TempDir T;
  ScopedEnvVar Registry, SystemDir, SearchPath, JarsDir, ClassPath, JavaHome, JvmDirs;
  ScopedCurrentDir Start;
};

}  // namespace testsupport
