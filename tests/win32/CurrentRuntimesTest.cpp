// The search for today's runtimes under Windows, against real registry keys: JavaSoft's
// version keys, the vendors' keys of the machine and of the user, JAVA_HOME, the PE
// machine check, and the load of a jvm.dll that needs the C runtime of its home's bin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "Win32DiscoveryEnvironment.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/RuntimeChoice.h"
#include "platform/DynamicLibrary.h"
#include "platform/win32/Win32.h"

namespace {

using namespace testsupport;

// The first bytes of a 32-bit x86 DLL: enough for the machine check, never loaded.
std::string Image32() {
  std::string bytes(0x100, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3C] = '\x80';
  bytes.replace(0x80, 4, std::string("PE\0\0", 4));
  bytes[0x84] = '\x4C';
  bytes[0x85] = '\x01';
  return bytes;
}

using Win32CurrentRuntimes = Win32DiscoveryEnvironment;

TEST_F(Win32CurrentRuntimes, JavaSoftKeysNewestVersionFirstAndTheHomesLayouts) {
  const std::string jre8 = Home("jre8", {"bin\\server\\jvm.dll"});
  const std::string jdk9 = Home("jdk9", {"bin\\server\\jvm.dll"});
  const std::string jdk11 = Home("jdk11", {"jre\\bin\\client\\jvm.dll"});
  const std::string jdk17 = Home("jdk17", {"bin\\client\\jvm.dll", "jre\\bin\\server\\jvm.dll"});
  FRegistry.Key("SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.8.0_392",
                {Sz("JavaHome", jre8), Sz("RuntimeLib", jre8 + "\\bin\\server\\jvm.dll")});
  FRegistry.Key("SOFTWARE\\JavaSoft\\Java Development Kit\\9", {Sz("JavaHome", jdk9)});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\11.0.2", {Sz("JavaHome", jdk11)});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JRE\\17", {ExpandSz("JavaHome", jdk17)});
  {
    auto runtime = Discover();
    EXPECT_EQ(runtime->RuntimeLib, jdk17 + "\\bin\\client\\jvm.dll");
    EXPECT_EQ(runtime->JavaHome, jdk17);
    EXPECT_EQ(runtime->LibraryDependencyDir, jdk17 + "\\bin");
    EXPECT_FALSE(runtime->IsJava11Style);
  }
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JRE");
  {
    auto runtime = Discover();
    EXPECT_EQ(runtime->RuntimeLib, jdk11 + "\\jre\\bin\\client\\jvm.dll");
    EXPECT_EQ(runtime->LibraryDependencyDir, jdk11 + "\\jre\\bin");
  }
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JDK");
  EXPECT_EQ(Discover()->JavaHome, jdk9) << "9 is newer than 1.8.0_392";
}

// A runtime shipped with the application whose only jvm.dll is a 32-bit one: said, and
// no registered runtime is taken instead.
TEST_F(Win32CurrentRuntimes, ABundledRuntimeOfAnotherMachineIsNotUsable) {
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\21",
                {Sz("JavaHome", Home("jdk21", {"bin\\server\\jvm.dll"}))});
  FDir.WriteFile("app\\runtime\\bin\\server\\jvm.dll", Image32());
  const std::string bundled = FDir.Path("app\\runtime");
  runtimechoice::SetRequest(RuntimeRequest{bundled, {}});
  try {
    Discover();
    ADD_FAILURE() << "a runtime was taken";
  } catch (const EJavaRuntimeNotFound& e) {
    EXPECT_EQ(e.Message(),
              "The application's Java runtime " + bundled + " is not usable: its VM library " +
                  bundled + "\\bin\\server\\jvm.dll cannot be loaded: built for another machine");
  }
  runtimechoice::SetRequest({});
}

// The key an Eclipse Adoptium MSI writes, alone: Path with its trailing backslash, and
// JavaHome as a number, which this search passes over instead of failing.
TEST_F(Win32CurrentRuntimes, AdoptiumMsiKeyAloneLoadsItsServerLibrary) {
  const std::string home = Home("jdk-21.0.5.11-hotspot", {"bin\\server\\jvm.dll"});
  FRegistry.Key("SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.5.11\\hotspot\\MSI",
                {Sz("Path", home + "\\"), Dword("JavaHome", 1), Dword("Main", 1),
                 Dword("EnvironmentPath", 1)});
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, home + "\\bin\\server\\jvm.dll");
  EXPECT_EQ(runtime->JavaHome, home);
  EXPECT_FALSE(runtime->IsJava11Style);
  runtime->LoadRuntime();
  EXPECT_TRUE(runtime->LibHandle.Loaded());
}

TEST_F(Win32CurrentRuntimes, VendorKeysOfTheMachineThenOfTheUserThenJavaHome) {
  const std::string zulu = Home("zulu17", {"bin\\server\\jvm.dll"});
  const std::string user = Home("user21", {"bin\\server\\jvm.dll"});
  const std::string variable = Home("variable", {"bin\\server\\jvm.dll"});
  FRegistry.Key("SOFTWARE\\Azul Systems\\Zulu\\zulu-17", {Sz("InstallationPath", zulu)});
  FRegistry.UserKey("SOFTWARE\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", {Sz("Path", user)});
  ScopedEnvVar javaHome("JAVA_HOME", variable);
  EXPECT_EQ(Discover()->JavaHome, zulu) << "the machine's before the user's newer one";
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Azul Systems");
  EXPECT_EQ(Discover()->JavaHome, user) << "a per-user install";
  RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\JDK");
  EXPECT_EQ(Discover()->JavaHome, variable);
}

// What the README's reg add "HKCU\Software\JavaSoft\JDK\21" writes, for a runtime unzipped
// under a user folder outside the ANSI code page: read after the machine's JavaSoft
// keys, before any vendor's key.
TEST_F(Win32CurrentRuntimes, UserJavaSoftKeysAfterTheMachinesBeforeTheVendors) {
  const std::string machine = Home("jdk17", {"bin\\server\\jvm.dll"});
  const std::string user = Home("\xC5\x81ukasz\\jdk-21", {"bin\\server\\jvm.dll"});
  const std::string vendor = Home("zulu25", {"bin\\server\\jvm.dll"});
  FRegistry.Key("SOFTWARE\\Azul Systems\\Zulu\\zulu-25", {Sz("InstallationPath", vendor)});
  FRegistry.UserKey("Software\\JavaSoft\\JDK\\21", {Sz("JavaHome", user)});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\17", {Sz("JavaHome", machine)});
  EXPECT_EQ(Discover()->JavaHome, machine) << "the machine's JavaSoft key first";
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft");
  {
    auto runtime = Discover();
    EXPECT_EQ(runtime->JavaHome, user) << "before the machine's newer vendor key";
    EXPECT_EQ(runtime->RuntimeLib, user + "\\bin\\server\\jvm.dll");
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\JavaSoft");
  EXPECT_EQ(Discover()->JavaHome, vendor);
}

TEST_F(Win32CurrentRuntimes, LibraryOfAnotherMachineIsPassedOver) {
  // The newest home holds only a 32-bit library; the next one a 32-bit server VM and a
  // 64-bit client VM.
  FDir.WriteFile("x86\\bin\\server\\jvm.dll", Image32());
  const std::string mixed = Home("mixed", {"bin\\client\\jvm.dll"});
  FDir.WriteFile("mixed\\bin\\server\\jvm.dll", Image32());
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\21", {Sz("JavaHome", FDir.Path("x86"))});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\17", {Sz("JavaHome", mixed)});
  EXPECT_EQ(Discover()->RuntimeLib, mixed + "\\bin\\client\\jvm.dll");

  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JDK\\17");
  EXPECT_THROW(TJavaRuntime::Instance(), EJavaRuntimeNotFound);
}

TEST_F(Win32CurrentRuntimes, LibraryThatIsNoImageIsPassedOverForALaterSource) {
  // Newer homes whose jvm.dll is no PE image at all (text, nothing, a DOS header whose
  // PE header lies beyond the file, a header without the PE signature); a later source
  // has a library of this machine.
  std::string stubOnly(0x40, '\0');
  stubOnly[0] = 'M';
  stubOnly[1] = 'Z';
  stubOnly[0x3C] = '\x80';
  std::string noSignature = Image32();
  noSignature.replace(0x80, 4, std::string("NE\0\0", 4));
  const std::pair<const char*, std::string> damaged[] = {
      {"text", "not a library\r\n"}, {"empty", ""}, {"stub", stubOnly}, {"unsigned", noSignature}};
  int version = 30;
  for (const auto& [name, bytes] : damaged) {
    FDir.WriteFile(std::string(name) + "\\bin\\server\\jvm.dll", bytes);
    FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\" + std::to_string(version--),
                  {Sz("JavaHome", FDir.Path(name))});
  }
  const std::string good = Home("good", {"bin\\server\\jvm.dll"});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\17", {Sz("JavaHome", good)});
  EXPECT_EQ(Discover()->RuntimeLib, good + "\\bin\\server\\jvm.dll");
}

// Today's jvm.dll imports the C runtime that lies in <home>\bin, beside no other copy.
class Win32RuntimeDependencies : public Win32CurrentRuntimes {
 protected:
  void SetUp() override {
    CopyFileOrFail(ProgramDir() + "win32-fakejvm-crt\\jvm.dll", FHome + "\\bin\\server\\jvm.dll");
    CopyFileOrFail(ProgramDir() + "win32-fakecrt\\tarvelcrt.dll", FHome + "\\bin\\tarvelcrt.dll");
    CopyFileOrFail(ProgramDir() + "win32-fakecrt\\tarvelcrt.dll", FHome + "\\bin\\tarvelother.dll");
  }

  const std::string FHome = FDir.Path("jdk");
  const std::string FLibrary = FHome + "\\bin\\server\\jvm.dll";
};

TEST_F(Win32RuntimeDependencies, AreFoundInTheHomesBinForThatLoadAlone) {
  {
    platform::DynamicLibrary plain;
    ASSERT_FALSE(plain.Load(FLibrary)) << "the C runtime must not be found elsewhere";
  }
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\17", {Sz("JavaHome", FHome)});
  auto runtime = Discover();
  ASSERT_EQ(runtime->RuntimeLib, FLibrary);
  runtime->LoadRuntime();
  EXPECT_TRUE(runtime->LibHandle.Loaded());
  // The process's own search is as it was: another library of that folder is not found.
  EXPECT_EQ(LoadLibraryA("tarvelother.dll"), nullptr);
}

TEST_F(Win32RuntimeDependencies, KeyTableRuntimeIsLoadedByItsPathAlone) {
  // A runtime of the key table is loaded as it always was: here that fails.
  FRegistry.Key("SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3", {Sz("RuntimeLib", FLibrary)});
  auto runtime = Discover();
  ASSERT_EQ(runtime->RuntimeLib, FLibrary);
  EXPECT_TRUE(runtime->LibraryDependencyDir.empty());
  try {
    runtime->LoadRuntime();
    ADD_FAILURE() << "loaded";
  } catch (const EJavaRuntimeCreation& e) {
    EXPECT_EQ(e.Message(), "Could not load DLL " + FLibrary);
  }
}

}  // namespace
