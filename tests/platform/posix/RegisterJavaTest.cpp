// scripts/register-java writes a registry file that TRegistry reads back, for homes
// whose paths hold the characters the file format escapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/Registry.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

const std::string Script = std::string(TARVEL_SOURCE_DIR) + "/scripts/register-java";
const std::string Key = "\\SOFTWARE\\JavaSoft\\JDK\\17";

// Runs the script with the arguments, each quoted for the shell; its exit status.
int RunScript(const std::vector<std::string>& args, const std::string& output) {
  std::string command = "'" + Script + "'";
  for (const std::string& a : args) {
    std::string quoted;
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " '" + quoted + "'";
  }
  command += " >'" + output + "' 2>&1";
  return std::system(command.c_str());
}

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RegisterJavaTest, RegisteredRuntimeReadsBack) {
  testsupport::TempDir dir;
  const std::string home = dir.Path("jdk \"17\" \\x 'q'");
  dir.WriteFile("jdk \"17\" \\x 'q'/lib/server/libjvm.so");
  dir.WriteFile("jdk \"17\" \\x 'q'/release", "IMPLEMENTOR=\"x\"\nJAVA_VERSION=\"17.0.15\"\n");
  const std::string reg = dir.Path("etc/tarvel/registry.reg");
  ASSERT_EQ(RunScript({home, reg}, dir.Path("out")), 0) << Contents(dir.Path("out"));
  EXPECT_EQ(Contents(dir.Path("out")), reg + "\n");

  testsupport::ScopedEnvVar use("TARVEL_REGISTRY", reg);
  platform::TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(Key));
  EXPECT_EQ(registry.ReadString("RuntimeLib"), home + "/lib/server/libjvm.so");
  EXPECT_EQ(registry.ReadString("JavaHome"), home);
}

TEST(RegisterJavaTest, TheKeyIsNamedAfterTheMajorVersion) {
  const struct {
    const char* release;
    const char* key;
  } cases[] = {
      {"JAVA_VERSION=\"1.8.0_392\"\n", "\\SOFTWARE\\JavaSoft\\JDK\\8"},
      {"JAVA_VERSION=\"25\"\n", "\\SOFTWARE\\JavaSoft\\JDK\\25"},
      {"JAVA_VERSION=\"21-ea\"\n", "\\SOFTWARE\\JavaSoft\\JDK\\21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.release);
    testsupport::TempDir dir;
    dir.WriteFile("jdk/lib/server/libjvm.so");
    dir.WriteFile("jdk/release", c.release);
    ASSERT_EQ(RunScript({dir.Path("jdk"), dir.Path("r.reg")}, dir.Path("out")), 0)
        << Contents(dir.Path("out"));
    testsupport::ScopedEnvVar use("TARVEL_REGISTRY", dir.Path("r.reg"));
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(c.key)) << Contents(dir.Path("r.reg"));
    EXPECT_EQ(registry.ReadString("JavaHome"), dir.Path("jdk"));
  }

  // Without a version to name the key by, nothing is written.
  testsupport::TempDir dir;
  dir.WriteFile("jdk/lib/server/libjvm.so");
  EXPECT_NE(RunScript({dir.Path("jdk"), dir.Path("r.reg")}, dir.Path("out")), 0);
  EXPECT_NE(Contents(dir.Path("out")).find("cannot tell the Java version"), std::string::npos);
  EXPECT_FALSE(std::ifstream(dir.Path("r.reg")).good());
}

TEST(RegisterJavaTest, Java8LayoutsOfEveryMachineAreFound) {
  // A Java 8 home keeps its VM in a folder named as Java names its machine; a home whose
  // own name holds the characters of a file-name pattern is still taken as written.
  for (const char* library : {"jre/lib/amd64/server/libjvm.so", "jre/lib/aarch64/server/libjvm.so",
                              "jre/lib/ppc64le/server/libjvm.so", "lib/i386/server/libjvm.so"}) {
    SCOPED_TRACE(library);
    testsupport::TempDir dir;
    dir.WriteFile("jdk [8] */" + std::string(library));
    dir.WriteFile("jdk [8] */release", "JAVA_VERSION=\"1.8.0_392\"\n");
    const std::string home = dir.Path("jdk [8] *");
    ASSERT_EQ(RunScript({home, dir.Path("r.reg")}, dir.Path("out")), 0)
        << Contents(dir.Path("out"));
    testsupport::ScopedEnvVar use("TARVEL_REGISTRY", dir.Path("r.reg"));
    platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK\\8"));
    EXPECT_EQ(registry.ReadString("RuntimeLib"), home + "/" + library);
  }
}

TEST(RegisterJavaTest, DefaultsToTheVariableAndFailsWithoutALibrary) {
  testsupport::TempDir dir;
  dir.WriteFile("jre/lib/server/libjvm.so");
  dir.WriteFile("jre/release", "JAVA_VERSION=\"11.0.2\"\n");
  testsupport::ScopedEnvVar use("TARVEL_REGISTRY", dir.Path("reg/file.reg"));
  ASSERT_EQ(RunScript({dir.Path("jre")}, dir.Path("out")), 0) << Contents(dir.Path("out"));
  EXPECT_EQ(Contents(dir.Path("out")), dir.Path("reg/file.reg") + "\n");

  dir.MakeDir("empty");
  EXPECT_NE(RunScript({dir.Path("empty"), dir.Path("other.reg")}, dir.Path("out")), 0);
  EXPECT_NE(Contents(dir.Path("out")).find("no libjvm.so"), std::string::npos);
  std::ifstream written(dir.Path("other.reg"));
  EXPECT_FALSE(written.good()) << "nothing is written for a home without a library";
}

// A mistaken argument is answered with what to give instead, and nothing is written.
TEST(RegisterJavaTest, MistakesSayWhatToGiveInstead) {
  testsupport::TempDir dir;
  dir.WriteFile("jdk/lib/server/libjvm.so");
  dir.WriteFile("jdk/bin/java");
  dir.WriteFile("jdk/release", "JAVA_VERSION=\"17.0.15\"\n");
  dir.WriteFile("plain-file");
  dir.MakeDir("a-directory");
  const std::string home = dir.Path("jdk");
  const std::string pointAtIt = "export TARVEL_REGISTRY=";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      // The java program in place of its home: the home is named.
      {{home + "/bin/java", dir.Path("r.reg")},
       {"is the java program, not a runtime's home directory", "register-java " + home}},
      {{dir.Path("missing"), dir.Path("r.reg")}, {"is not a directory; give the home directory"}},
      // A registry file that cannot be written: a file of one's own and TARVEL_REGISTRY.
      {{home, dir.Path("plain-file/registry.reg")},
       {"cannot write " + dir.Path("plain-file/registry.reg"), pointAtIt}},
      {{home, dir.Path("a-directory")}, {"(it is a directory)", pointAtIt}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(RunScript(c.args, dir.Path("out")), 0) << c.args[0];
    const std::string said = Contents(dir.Path("out"));
    for (const std::string& part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
  }
  std::ifstream written(dir.Path("r.reg"));
  EXPECT_FALSE(written.good());
}

}  // namespace
