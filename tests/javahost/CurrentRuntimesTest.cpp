// The search for today's runtimes, after the Java 2 key table: JavaSoft version keys,
// vendor keys (HKEY_LOCAL_MACHINE, then HKEY_CURRENT_USER), JAVA_HOME and the JDK
// directories, over fixture homes in a temporary tree (a fake library at each layout,
// a release file with the version).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DiscoveryEnvironment.h"
#include "javahost/ClassPath.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/RuntimeFileNames.h"
#include "javahost/RuntimeVersion.h"
#include "support/ElfBytes.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace regtext = testsupport::regtext;

const std::string JavaSoftJDK = R"(\SOFTWARE\JavaSoft\JDK\)";
const std::string JavaSoftJRE = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\)";
const std::string JavaSoftNewJRE = R"(\SOFTWARE\JavaSoft\JRE\)";
const std::string JavaSoftKit = R"(\SOFTWARE\JavaSoft\Java Development Kit\)";

TEST(RuntimeVersion, ComparesAsVersionsNeverAsText) {
  // Each is older than the next.
  const char* ordered[] = {"",   "1.4.2_19", "1.5.0", "1.6.0_45", "1.8", "1.8.0_392", "9", "10.0.1",
                           "11", "11.0.2",   "17",    "17.0.1",   "21",  "21.0.5.11", "25"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SCOPED_TRACE(std::string(ordered[i]) + " < " + ordered[i + 1]);
    EXPECT_LT(CompareVersions(ordered[i], ordered[i + 1]), 0);
    EXPECT_GT(CompareVersions(ordered[i + 1], ordered[i]), 0);
  }
  EXPECT_EQ(CompareVersions("zulu-17", "17"), 0) << "a vendor's name around the number";
  EXPECT_EQ(CompareVersions("1.8", "8"), 0) << "the old 1.N form is N";
  EXPECT_GT(CompareVersions("99999999999", "99"), 0) << "long numbers are capped, not wrapped";

  EXPECT_TRUE(IsJava11Version("1.1"));
  EXPECT_TRUE(IsJava11Version("1.1.8"));
  EXPECT_TRUE(IsJava11Version("1.0.2"));
  EXPECT_FALSE(IsJava11Version("1.2"));
  EXPECT_FALSE(IsJava11Version("11"));
  EXPECT_FALSE(IsJava11Version("1"));

  EXPECT_EQ(ReleaseJavaVersion("IMPLEMENTOR=\"x\"\nJAVA_VERSION=\"17.0.15\"\nOS=\"Linux\"\n"),
            "17.0.15");
  EXPECT_EQ(ReleaseJavaVersion("JAVA_VERSION=1.8.0_392\r\n"), "1.8.0_392");
  EXPECT_EQ(ReleaseJavaVersion("JAVA_RUNTIME_VERSION=\"17\"\n"), "");
  EXPECT_EQ(ReleaseJavaVersion(""), "");
}

class CurrentRuntimes : public testsupport::DiscoveryEnvironment {
 protected:
  // A home at `relative` with a library at `layout` and, unless `version` is empty, a
  // release file naming it. Returns the home's full path.
  std::string MakeHome(const std::string& relative, const std::string& version,
                       const std::string& layout = "lib/server/libjvm.so") {
    T.WriteFile(relative + "/" + layout, testsupport::ElfBytes());
    if (!version.empty()) T.WriteFile(relative + "/release", "JAVA_VERSION=\"" + version + "\"\n");
    return T.Path(relative);
  }
};

TEST_F(CurrentRuntimes, JavaSoftVersionKeysNewestFirstAcrossAllFourPaths) {
  const std::string jdk17 = MakeHome("jdk17", "");
  const std::string jdk11 = MakeHome("jdk11", "");
  const std::string jre8 = MakeHome("jre8", "");
  const std::string jdk9 = MakeHome("jdk9", "");
  // As text "9" would come last and "1.8.0_392" first; as versions 17 is the newest.
  WriteRegistry(regtext::Key(JavaSoftJRE + "1.8.0_392") + regtext::String("JavaHome", jre8) +
                regtext::Key(JavaSoftKit + "9") + regtext::String("JavaHome", jdk9) +
                regtext::Key(JavaSoftJDK + "11.0.2") + regtext::String("JavaHome", jdk11) +
                regtext::Key(JavaSoftNewJRE + "17") + regtext::String("JavaHome", jdk17));
  auto runtime = Discover();
  EXPECT_EQ(runtime->JavaHome, jdk17);
  EXPECT_EQ(runtime->RuntimeLib, jdk17 + "/lib/server/libjvm.so");
  EXPECT_FALSE(runtime->IsJava11Style);
  EXPECT_EQ(runtime->VerifyMode, 1);
}

TEST_F(CurrentRuntimes, KeysThatNameNothingUsableArePassedOver) {
  const std::string jdk11 = MakeHome("jdk11", "");
  MakeHome("jdk17", "");
  const std::string jdk21 = T.MakeDir("jdk21");  // no library in it
  WriteRegistry(
      // Newest, but its home holds no library.
      regtext::Key(JavaSoftJDK + "21") + regtext::String("JavaHome", jdk21) +
      // A number where the home belongs: passed over in this stage, never an error.
      regtext::Key(JavaSoftJDK + "17") + regtext::Dword("JavaHome", 1) +
      regtext::Dword("RuntimeLib", 2) +
      // No value at all.
      regtext::Key(JavaSoftJDK + "12") +
      // A library named that is not there and a home without a library.
      regtext::Key(JavaSoftJDK + "11.0.9") +
      regtext::String("RuntimeLib", T.Path("gone/lib/server/libjvm.so")) +
      regtext::Key(JavaSoftJDK + "11") + regtext::String("JavaHome", jdk11));
  EXPECT_EQ(Discover()->JavaHome, jdk11);
}

// A library that cannot be loaded is found out when it is found, and its source passed
// over for the next one: cut short (the loader would end the process with SIGBUS), a
// FIFO (the loader would wait for ever), another machine's, or no library at all.
TEST_F(CurrentRuntimes, LibrariesThatCannotBeLoadedArePassedOverForTheNextSource) {
  const std::string good = MakeHome("jdk11", "");
  const std::string elf = testsupport::ElfBytes();
  platform::ElfTarget other = platform::OwnElfTarget();
  other.Machine = other.Machine == 183 ? 62 : 183;
  const std::string cut = MakeHome("cut", ""), fifo = T.MakeDir("fifo"),
                    foreign = MakeHome("foreign", ""), text = MakeHome("text", "");
  T.WriteFile("cut/lib/server/libjvm.so", elf.substr(0, elf.size() - 1));
  T.MakeDir("fifo/lib/server");
  ASSERT_EQ(::mkfifo(T.Path("fifo/lib/server/libjvm.so").c_str(), 0600), 0);
  T.WriteFile("foreign/lib/server/libjvm.so", testsupport::ElfBytes(other));
  T.WriteFile("text/lib/server/libjvm.so", "not a library\n");
  WriteRegistry(regtext::Key(JavaSoftJDK + "21") + regtext::String("JavaHome", cut) +
                regtext::Key(JavaSoftJDK + "20") + regtext::String("JavaHome", fifo) +
                regtext::Key(JavaSoftJDK + "19") + regtext::String("JavaHome", foreign) +
                regtext::Key(JavaSoftJDK + "18") + regtext::String("JavaHome", text) +
                regtext::Key(JavaSoftJDK + "11") + regtext::String("JavaHome", good));
  EXPECT_EQ(Discover()->JavaHome, good);
}

// Java 8 keeps its VM in a folder named as Java names the machine (its os.arch).
std::string Java8Library(const std::string& machine) {
  return "jre/lib/" + machine + "/server/libjvm.so";
}

TEST_F(CurrentRuntimes, RuntimeLibWhenItIsAFileThenTheHomeLayoutsInOrder) {
  ASSERT_STRNE(javahost::JavaMachineName, "") << "a machine whose Java name is unknown";
  const std::string java8 = Java8Library(javahost::JavaMachineName);
  struct Case {
    const char* what;
    std::vector<std::string> libraries;  // under the home
    std::string runtimeLib;              // the key's RuntimeLib, under the home; "" for none
    std::string expected;                // under the home
  };
  const Case cases[] = {
      {"Java 9 and later", {"lib/server/libjvm.so"}, "", "lib/server/libjvm.so"},
      {"client VM", {"lib/client/libjvm.so"}, "", "lib/client/libjvm.so"},
      {"zero VM", {"lib/zero/libjvm.so"}, "", "lib/zero/libjvm.so"},
      {"Java 8", {java8}, "", java8},
      {"server before client before zero before Java 8",
       {java8, "lib/zero/libjvm.so", "lib/client/libjvm.so", "lib/server/libjvm.so"},
       "",
       "lib/server/libjvm.so"},
      {"RuntimeLib that is a file comes first",
       {"lib/server/libjvm.so", "lib/other/libjvm.so"},
       "lib/other/libjvm.so",
       "lib/other/libjvm.so"},
      {"RuntimeLib that is missing falls back to the layouts",
       {"lib/client/libjvm.so"},
       "lib/server/libjvm.so",
       "lib/client/libjvm.so"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string home = T.MakeDir("home" + std::to_string(++n));
    for (const std::string& library : c.libraries)
      T.WriteFile("home" + std::to_string(n) + "/" + library, testsupport::ElfBytes());
    std::string values = regtext::String("JavaHome", home + "/");  // a trailing '/' goes
    if (!c.runtimeLib.empty()) values += regtext::String("RuntimeLib", home + "/" + c.runtimeLib);
    WriteRegistry(regtext::Key(JavaSoftJDK + "17") + values);
    auto runtime = Discover();
    EXPECT_EQ(runtime->RuntimeLib, home + "/" + c.expected);
    EXPECT_EQ(runtime->JavaHome, home);
  }
}

TEST_F(CurrentRuntimes, Java8OfAnotherMachineIsPassedOver) {
  // uname's name of the machine and Java's name of another one: neither is this
  // launcher's Java 8 folder, so the older key's home is taken.
  const std::string own = javahost::JavaMachineName;
  for (const std::string& other :
       {std::string("x86_64"), std::string(own == "amd64" ? "aarch64" : "amd64")}) {
    SCOPED_TRACE(other);
    const std::string foreign = MakeHome("foreign-" + other, "", Java8Library(other));
    const std::string usable = MakeHome("usable-" + other, "");
    WriteRegistry(regtext::Key(JavaSoftJDK + "17") + regtext::String("JavaHome", foreign) +
                  regtext::Key(JavaSoftJDK + "11") + regtext::String("JavaHome", usable));
    EXPECT_EQ(Discover()->JavaHome, usable);
  }
}

TEST_F(CurrentRuntimes, JavaHomeOnlyFromTheLibraryWhenTheKeyNamesNone) {
  const std::string home = MakeHome("jdk", "");
  WriteRegistry(regtext::Key(JavaSoftJDK + "17") +
                regtext::String("RuntimeLib", home + "/lib/server/libjvm.so"));
  EXPECT_EQ(Discover()->JavaHome, home) << "three parents up from the library";
}

TEST_F(CurrentRuntimes, Java11KeysAreLeftToTheJava11Search) {
  // A 1.1 key whose home also holds a VM library of today's layout: the Java 1.1 search
  // takes it, as it did before.
  const std::string home = MakeHome("jre11", "");
  T.WriteFile("jre11/bin/libjavai.so", testsupport::ElfBytes());
  WriteRegistry(regtext::Key(JavaSoftJRE + "1.1") + regtext::String("JavaHome", home));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, home + "/bin/libjavai.so");
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(CurrentRuntimes, TheKeyTableComesFirstAndItsNumberStillEndsTheSearch) {
  const std::string old = T.WriteFile("jre13/bin/classic/libjvm.so", testsupport::ElfBytes());
  const std::string jdk = MakeHome("jdk17", "17");
  WriteRegistry(regtext::Key(JavaSoftJRE + "1.3") + regtext::String("RuntimeLib", old) +
                regtext::Key(JavaSoftJDK + "17") + regtext::String("JavaHome", jdk));
  EXPECT_EQ(Discover()->RuntimeLib, old);

  WriteRegistry(regtext::Key(JavaSoftJRE + "1.3") + regtext::Dword("JavaHome", 1) +
                regtext::Key(JavaSoftJDK + "17") + regtext::String("JavaHome", jdk));
  EXPECT_THROW(TJavaRuntime::Instance(), ERegistryException);
}

TEST_F(CurrentRuntimes, VendorKeysAfterJavaSoftMachineBeforeUser) {
  const std::string adoptium = MakeHome("adoptium", "");
  const std::string zulu = MakeHome("zulu", "");
  const std::string user = MakeHome("user", "");
  const std::string javasoft = MakeHome("javasoft", "");
  const std::string adoptiumKey = R"(\SOFTWARE\Eclipse Adoptium\JDK\21.0.5.11\hotspot\MSI)";
  // The MSI key holds JavaHome as a number; only Path names the home.
  const std::string adoptiumValues = regtext::String("Path", adoptium + "/") +
                                     regtext::Dword("JavaHome", 1) + regtext::Dword("Main", 1);
  const std::string zuluKey = R"(\SOFTWARE\Azul Systems\Zulu\zulu-17)";
  const std::string userKey = R"(\SOFTWARE\Microsoft\JDK\25.0.1\hotspot\MSI)";

  // JavaSoft's 11 comes before every vendor's key, newer or not.
  WriteRegistry(regtext::Key(adoptiumKey) + adoptiumValues + regtext::Key(JavaSoftJDK + "11") +
                regtext::String("JavaHome", javasoft));
  EXPECT_EQ(Discover()->JavaHome, javasoft);

  // Alone, the Adoptium key with its number JavaHome gives its home's library.
  WriteRegistry(regtext::Key(adoptiumKey) + adoptiumValues);
  auto runtime = Discover();
  EXPECT_EQ(runtime->JavaHome, adoptium);
  EXPECT_EQ(runtime->RuntimeLib, adoptium + "/lib/server/libjvm.so");
  runtime.reset();

  // All vendors of one root together, newest first; the machine's before the user's,
  // even when the user's is newer.
  WriteRegistry(regtext::Key(zuluKey) + regtext::String("InstallationPath", zulu) +
                regtext::Key(adoptiumKey) + adoptiumValues + regtext::UserKey(userKey) +
                regtext::String("Path", user));
  EXPECT_EQ(Discover()->JavaHome, adoptium);

  // A per-user install alone.
  WriteRegistry(regtext::UserKey(userKey) + regtext::String("Path", user) +
                regtext::UserKey(zuluKey) + regtext::String("InstallationPath", zulu));
  EXPECT_EQ(Discover()->JavaHome, user);
}

// A runtime unpacked from an archive and registered by its user (reg add HKCU\...):
// the user's JavaSoft keys come after the machine's, before any vendor's key.
TEST_F(CurrentRuntimes, UserJavaSoftKeysBetweenMachineJavaSoftAndVendors) {
  const std::string machine = MakeHome("machine", "");
  const std::string user = MakeHome("user", "");
  const std::string vendor = MakeHome("vendor", "");
  const std::string vendorKeys =
      regtext::Key(R"(\SOFTWARE\Eclipse Adoptium\JDK\25.0.1\hotspot\MSI)") +
      regtext::String("Path", vendor);
  const std::string userKey =
      regtext::UserKey(JavaSoftJDK + "21") + regtext::String("JavaHome", user);

  // The user's 21 before the machine's newer vendor key.
  WriteRegistry(vendorKeys + userKey);
  EXPECT_EQ(Discover()->JavaHome, user);
  // The machine's JavaSoft 17 before the user's newer 21.
  WriteRegistry(vendorKeys + userKey + regtext::Key(JavaSoftJRE + "17") +
                regtext::String("JavaHome", machine));
  EXPECT_EQ(Discover()->JavaHome, machine);
  // A user key that names nothing usable is passed over for the vendors'.
  WriteRegistry(vendorKeys + regtext::UserKey(JavaSoftJDK + "21") +
                regtext::String("JavaHome", user + "-gone"));
  EXPECT_EQ(Discover()->JavaHome, vendor);
}

TEST_F(CurrentRuntimes, EveryVendorKeyShape) {
  const char* keys[][2] = {
      {R"(\SOFTWARE\Eclipse Adoptium\JRE\17.0.9.9\hotspot\MSI)", "Path"},
      {R"(\SOFTWARE\Eclipse Adoptium\JDK\17.0.9.9\openj9\MSI)", "Path"},
      {R"(\SOFTWARE\Eclipse Foundation\JDK\17.0.9.9\hotspot\MSI)", "Path"},
      {R"(\SOFTWARE\AdoptOpenJDK\JRE\11.0.2\openj9\MSI)", "Path"},
      {R"(\SOFTWARE\Microsoft\JDK\17.0.9.8\hotspot\MSI)", "Path"},
      {R"(\SOFTWARE\Semeru\JRE\17.0.9.9\openj9\MSI)", "Path"},
      {R"(\SOFTWARE\Semeru\JDK\17.0.9.9\openj9\MSI)", "Path"},
      {R"(\SOFTWARE\Azul Systems\Zulu\zulu-8)", "InstallationPath"},
      {R"(\SOFTWARE\BellSoft\Liberica\Liberica JDK 21)", "InstallationPath"},
  };
  const std::string home = MakeHome("vendor", "");
  for (const auto& [key, value] : keys) {
    SCOPED_TRACE(key);
    WriteRegistry(regtext::Key(key) + regtext::String(value, home));
    EXPECT_EQ(Discover()->JavaHome, home);
  }
  // The same shapes with the value under another name give nothing.
  WriteRegistry(regtext::Key(keys[0][0]) + regtext::String("InstallationPath", home) +
                regtext::Key(keys[7][0]) + regtext::String("Path", home));
  EXPECT_THROW(TJavaRuntime::Instance(), EJavaRuntimeNotFound);
}

TEST_F(CurrentRuntimes, JavaHomeAfterTheKeysBeforeTheDirectories) {
  const std::string keyed = MakeHome("keyed", "11");
  const std::string fromVariable = MakeHome("variable", "17");
  MakeHome("jvm/jdk-21", "21");
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("jvm"));
  testsupport::ScopedEnvVar javaHome("JAVA_HOME", fromVariable + "/");

  WriteRegistry(regtext::Key(JavaSoftJDK + "11") + regtext::String("JavaHome", keyed));
  EXPECT_EQ(Discover()->JavaHome, keyed);

  WriteRegistry("");
  auto runtime = Discover();
  EXPECT_EQ(runtime->JavaHome, fromVariable);
  EXPECT_EQ(runtime->RuntimeLib, fromVariable + "/lib/server/libjvm.so");
  runtime.reset();

  // A JAVA_HOME without a library is passed over; a relative one is taken from the
  // start directory, as a full path.
  testsupport::ScopedEnvVar empty("JAVA_HOME", T.MakeDir("nothing"));
  EXPECT_EQ(Discover()->JavaHome, T.Path("jvm/jdk-21"));
  testsupport::ScopedEnvVar relative("JAVA_HOME", "../variable");
  EXPECT_EQ(Discover()->JavaHome, fromVariable);
}

TEST_F(CurrentRuntimes, DirectoriesDefaultFirstThenNewestThenUnversionedByName) {
  MakeHome("a/jdk-11", "11.0.21");
  MakeHome("a/jdk-8", "1.8.0_392", Java8Library(javahost::JavaMachineName));
  MakeHome("b/jdk-21", "21.0.1");
  MakeHome("b/jdk-9", "9");
  MakeHome("b/zz-unversioned", "");
  MakeHome("b/aa-unversioned", "");
  T.WriteFile("b/no-release-value/release", "IMPLEMENTOR=\"x\"\n");
  T.WriteFile("b/no-release-value/lib/server/libjvm.so", testsupport::ElfBytes());
  T.WriteFile("a/a-file-not-a-home");
  T.MakeDir("a/empty-dir");
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("a") + "::" + T.Path("b") + "/");

  // Default runtime of the second directory, though older than the rest.
  std::filesystem::create_directory_symlink(T.Path("b/jdk-9"), T.Path("b/default-java"));
  EXPECT_EQ(Discover()->JavaHome, T.Path("b/jdk-9")) << "as the directory it really is";
  std::filesystem::remove(T.Path("b/default-java"));

  // Then newest first across both directories, each home once; the ones without a
  // version last, in name order. Each is taken away in turn to show the next.
  const std::vector<std::string> order = {
      "b/jdk-21",         "a/jdk-11",           "b/jdk-9",         "a/jdk-8",
      "b/aa-unversioned", "b/no-release-value", "b/zz-unversioned"};
  for (const std::string& home : order) {
    SCOPED_TRACE(home);
    auto runtime = Discover();
    EXPECT_EQ(runtime->JavaHome, T.Path(home));
    runtime.reset();
    std::filesystem::remove_all(T.Path(home));
  }
  EXPECT_THROW(TJavaRuntime::Instance(), EJavaRuntimeNotFound);
}

TEST_F(CurrentRuntimes, ReleaseFilesThatAreNoneCountAsNoVersion) {
  // Each of these homes would be the newest by its release file; all are read as
  // without a version, after the home of version 8.
  MakeHome("jvm/a-fifo", "");
  ASSERT_EQ(::mkfifo(T.Path("jvm/a-fifo/release").c_str(), 0600), 0);
  MakeHome("jvm/b-directory", "");
  T.MakeDir("jvm/b-directory/release");
  MakeHome("jvm/c-huge", "");
  T.WriteFile("jvm/c-huge/release", "JAVA_VERSION=\"99\"\n" + std::string(2 << 20, '#'));
  // A file of /proc says it holds 0 bytes and never ends.
  MakeHome("jvm/c-never-ends", "");
  std::filesystem::create_symlink("/proc/self/pagemap", T.Path("jvm/c-never-ends/release"));
  MakeHome("jvm/d-no-number", "early-access");
  const std::string old = MakeHome("jvm/z-jdk8", "1.8.0_392");
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("jvm"));
  EXPECT_EQ(Discover()->JavaHome, old);
}

// Release files as JDKs write them (1.2 to 1.6 KB on this machine), and one with a
// long module list (a jlink'ed runtime with many modules): their size is no reason to
// pass them over, wherever JAVA_VERSION stands.
TEST_F(CurrentRuntimes, RealisticReleaseFilesOrderTheirHomesByVersion) {
  const auto release = [](const std::string& version, std::size_t modules, bool versionLast) {
    std::string list;
    for (std::size_t i = 0; list.size() < modules; ++i) list += " jdk.module" + std::to_string(i);
    const std::string line = "JAVA_VERSION=\"" + version + "\"\n";
    return "IMPLEMENTOR=\"Vendor\"\nJAVA_RUNTIME_VERSION=\"" + version + "+7-LTS\"\n" +
           (versionLast ? "" : line) +
           "JAVA_VERSION_DATE=\"2026-04-21\"\nLIBC=\"gnu\"\nMODULES=\"" + list.substr(1) +
           "\"\nOS_ARCH=\"x86_64\"\nOS_NAME=\"Linux\"\nSOURCE=\".:git:cda0a17\"\n" +
           (versionLast ? line : "");
  };
  struct Home {
    const char* name;
    std::string text;
  };
  const Home homes[] = {{"jdk-a", release("11.0.2", 1400, false)},
                        {"jdk-b", release("21.0.1", 64 * 1024 - 300, true)},
                        {"jdk-c", release("17.0.15", 1500, true)},
                        {"jdk-d", release("25.0.3", 8 * 1024, false)}};
  for (const Home& home : homes) {
    MakeHome(std::string("jvm/") + home.name, "");
    T.WriteFile(std::string("jvm/") + home.name + "/release", home.text);
  }
  EXPECT_GE(homes[0].text.size(), 1536u);
  EXPECT_LE(homes[1].text.size(), 64u * 1024);
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("jvm"));
  for (const char* home : {"jvm/jdk-d", "jvm/jdk-b", "jvm/jdk-c", "jvm/jdk-a"}) {
    SCOPED_TRACE(home);
    auto runtime = Discover();
    EXPECT_EQ(runtime->JavaHome, T.Path(home));
    runtime.reset();
    std::filesystem::remove_all(T.Path(home));
  }
}

TEST_F(CurrentRuntimes, AHomeUnderTwoNamesCountsOnce) {
  // Debian's alias java-1.17.0-openjdk-amd64 -> java-17-openjdk-amd64: found as the
  // real directory.
  const std::string real = MakeHome("jvm/java-17-openjdk-amd64", "17.0.15");
  std::filesystem::create_directory_symlink("java-17-openjdk-amd64",
                                            T.Path("jvm/java-1.17.0-openjdk-amd64"));
  // A second directory of the list that is a link to the first.
  std::filesystem::create_directory_symlink(T.Path("jvm"), T.Path("jvm-alias"));
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("jvm") + ":" + T.Path("jvm-alias"));
  auto runtime = Discover();
  EXPECT_EQ(runtime->JavaHome, real);
  EXPECT_EQ(runtime->RuntimeLib, real + "/lib/server/libjvm.so");
}

TEST_F(CurrentRuntimes, EmptyDirectoryListScansNothing) {
  MakeHome("jvm/jdk-17", "17");
  for (const char* list : {"", ":", "::"}) {
    SCOPED_TRACE(std::string("TARVEL_JVM_DIRS=") + list);
    testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", std::string(list));
    EXPECT_THROW(TJavaRuntime::Instance(), EJavaRuntimeNotFound);
  }
  testsupport::ScopedEnvVar dirs("TARVEL_JVM_DIRS", T.Path("missing") + ":" + T.Path("jvm"));
  EXPECT_EQ(Discover()->JavaHome, T.Path("jvm/jdk-17"));
}

// The class path of a modular runtime leaves out its lib and lib/ext archives.
TEST(ModularRuntimeClassPath, LeavesOutTheRuntimesOwnArchives) {
  testsupport::TempDir t;
  testsupport::ScopedEnvVar jars("JARS_DIR", std::nullopt);
  testsupport::ScopedEnvVar list("CLASSPATH", std::nullopt);
  testsupport::ScopedCurrentDir start(t.MakeDir("w"));
  const std::string T = t.Root();
  for (const char* home : {"modular", "classic"}) {
    t.WriteFile(std::string(home) + "/lib/src.zip");
    t.WriteFile(std::string(home) + "/lib/jrt-fs.jar");
    t.WriteFile(std::string(home) + "/lib/ext/x.jar");
    t.WriteFile(std::string(home) + "/classes");
  }
  t.WriteFile("modular/lib/modules");

  TClassPath modular;
  AssembleClassPath(modular, T + "/modular");
  EXPECT_EQ(modular.AsText(), T + "/w:" + T + "/modular/classes");

  TClassPath classic;
  AssembleClassPath(classic, T + "/classic");
  EXPECT_EQ(classic.AsText(), T + "/w:" + T + "/classic/lib/src.zip:" + T +
                                  "/classic/lib/jrt-fs.jar:" + T + "/classic/lib/ext/x.jar:" + T +
                                  "/classic/classes");
}

}  // namespace
