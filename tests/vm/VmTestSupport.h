// Helpers of the VM tests. The runtime object, the loaded library, the environment slot
// and the VM are process-wide and a process holds at most one VM, so CTest runs every
// test of these programs in a process of its own (gtest_discover_tests); a second test
// in the same process is skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RegistryText.h"

namespace testsupport {

// Lines of a text file, without their line ends; empty when the file is missing.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A registry file with one key under HKEY_LOCAL_MACHINE and its string values.
inline std::string RegistryText(const std::string& keyPath,
                                const std::vector<std::pair<std::string, std::string>>& values) {
  std::string text = regtext::Header() + regtext::Key(keyPath);
  for (const auto& [name, value] : values) text += regtext::String(name, value);
  return text;
}

// Registry keys that discovery probes: one of the Java 2 table, one of the Java 1.1 table.
inline const char Java2Key[] = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";
inline const char Java11Key[] = "\\SOFTWARE\\JavaSoft\\Java Plug-in\\1.1";

// Base fixture: a fresh work directory named after the test (under `root`), the
// environment that discovery and the class path read set to known values.
class ProcessTest : public ::testing::Test {
 protected:
  explicit ProcessTest(std::string root) : FRoot(std::move(root)) {}

  void SetUp() override {
    static bool used = false;
    if (used) GTEST_SKIP() << "each VM test needs a process of its own (run it alone)";
    used = true;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dir = FRoot + "/" + info->test_suite_name() + "." + info->name() + "/";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    ::unsetenv("JARS_DIR");
    // Only the registry file names runtimes: no JAVA_HOME, no JDK directories.
    ::unsetenv("JAVA_HOME");
    ::setenv("TARVEL_JVM_DIRS", "", 1);
    ::setenv("CLASSPATH", (Dir + "classes").c_str(), 1);
  }

  // Writes the registry file that discovery reads and points TARVEL_REGISTRY at it.
  void UseRegistry(const std::string& keyPath,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string path = Dir + "registry.reg";
    WriteText(path, RegistryText(keyPath, values));
    ::setenv("TARVEL_REGISTRY", path.c_str(), 1);
  }

  std::string Dir;  // ends with '/'

 private:
  std::string FRoot;
};

}  // namespace testsupport
