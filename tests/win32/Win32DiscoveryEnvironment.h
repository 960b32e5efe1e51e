// The scratch machine of the Windows discovery tests: registry keys of the test's own
// (made and removed again by TestRegistry), runtime homes in a scratch directory that
// hold the fake jvm.dll, and no JAVA_HOME, CLASSPATH or JARS_DIR, so that only what a
// test makes names a runtime or a class-path entry.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "Win32Scratch.h"
#include "javahost/JavaRuntime.h"

namespace testsupport {

class Win32DiscoveryEnvironment : public ::testing::Test {
 protected:
  // The fake runtime library built beside the test program.
  static std::string FakeJvm() { return ProgramDir() + "win32-fakejvm\\jvm.dll"; }

  // A runtime home `name` in the scratch directory, with the fake jvm.dll at each of
  // `libs` (paths below the home).
  std::string Home(const std::string& name, std::initializer_list<const char*> libs) {
    for (const char* lib : libs) CopyFileOrFail(FakeJvm(), FDir.Path(name + "\\" + lib));
    return FDir.Path(name);
  }

  // The process-wide runtime, owned by the test so that the next test searches again.
  std::unique_ptr<TJavaRuntime> Discover() {
    return std::unique_ptr<TJavaRuntime>(TJavaRuntime::Instance());
  }

  TempDir FDir;
  TestRegistry FRegistry;
  ScopedEnvVar FJavaHome{"JAVA_HOME", std::nullopt};
  ScopedEnvVar FClassPath{"CLASSPATH", std::nullopt};
  ScopedEnvVar FJars{"JARS_DIR", std::nullopt};
};

}  // namespace testsupport
