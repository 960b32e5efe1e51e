// Runtime discovery and the default class path against real registry keys and a fake
// jvm.dll. Each test runs in a process of its own (one runtime object per process), and
// destroys its runtime object at the end.
#include <gtest/gtest.h>

#include <memory>

#include "Win32DiscoveryEnvironment.h"
#include "javahost/ClassPath.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "platform/Files.h"
#include "platform/win32/Win32.h"

namespace {

using namespace testsupport;

const char* const Jre13 = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";
const char* const Jre14 = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.4";
const char* const Plugin11 = "\\SOFTWARE\\JavaSoft\\Java Plug-in\\1.1";

using Win32Discovery = Win32DiscoveryEnvironment;

TEST_F(Win32Discovery, Java2KeyWithRuntimeLibAndClassPathFromTheHome) {
  const std::string home = Home("jre13", {"bin\\classic\\jvm.dll"});
  FDir.WriteFile("jre13\\lib\\rt.jar", "");
  FDir.WriteFile("jre13\\lib\\ext\\ext.zip", "");
  FRegistry.Key(Jre13, {Sz("RuntimeLib", home + "\\bin\\classic\\jvm.dll"), Sz("JavaHome", home)});
  FRegistry.Key(Plugin11, {Sz("JavaHome", home)});  // a Java 1.1 key loses to Java 2
  const std::string start = FDir.MakeDir("start");
  FDir.WriteFile("start\\app.jar", "");
  // The empty entry between the two semicolons must vanish from the result. Neither a.jar nor
  // B.JAR is created on disk, so the expected text also shows that CLASSPATH entries are kept
  // without a check that they exist.
  ScopedEnvVar cp("CLASSPATH", "a.jar;;B.JAR");
  const std::string before = platform::GetCurrentDir();
  // Relative class path entries resolve against the current directory, so it has to change before
  // discovery runs. It is put back before the class path is compared, yet the expected text still
  // names the start directory.
  ASSERT_TRUE(platform::SetCurrentDir(start));

  auto runtime = Discover();
  ASSERT_TRUE(platform::SetCurrentDir(before));
  EXPECT_EQ(runtime->RuntimeLib, home + "\\bin\\classic\\jvm.dll");
  EXPECT_EQ(runtime->JavaHome, home);
  EXPECT_FALSE(runtime->IsJava11Style);
  // The order is part of the contract: current directory, CLASSPATH entries made absolute with
  // their case kept, archives found in the current directory, then the home's rt.jar and its ext
  // archives.
  EXPECT_EQ(TJavaRuntime::ClassPathText(), start + ";" + start + "\\a.jar;" + start + "\\B.JAR;" +
                                               start + "\\app.jar;" + home + "\\lib\\rt.jar;" +
                                               home + "\\lib\\ext\\ext.zip");
}

TEST_F(Win32Discovery, TableOrderAndHotspotPreference) {
  const std::string jre13 = Home("jre13", {"bin\\classic\\jvm.dll", "bin\\hotspot\\jvm.dll"});
  const std::string jre14 = Home("jre14", {"bin\\client\\jvm.dll"});
  // The 1.4 key is written first and its library exists, yet 1.3 must win, so the order of
  // creation has no influence.
  FRegistry.Key(Jre14, {Sz("RuntimeLib", jre14 + "\\bin\\client\\jvm.dll")});
  FRegistry.Key(Jre13, {Sz("RuntimeLib", jre13 + "\\bin\\classic\\jvm.dll")});
  auto runtime = Discover();
  // The key names the classic library; the hotspot one beside it is taken instead because it
  // exists too.
  EXPECT_EQ(runtime->RuntimeLib, jre13 + "\\bin\\hotspot\\jvm.dll");
  EXPECT_EQ(runtime->JavaHome, jre13);  // three parents up from the hotspot library
}

TEST_F(Win32Discovery, MissingLibrarySkipsTheKeyAndHomeBranchStripsOneBackslash) {
  const std::string jre = Home("jre11", {"bin\\javai.dll"});
  // This file is never created, so the search has to move on to the 1.4 key.
  FRegistry.Key(Jre13, {Sz("RuntimeLib", FDir.Path("missing\\jvm.dll"))});
  // With no RuntimeLib value, the library is looked for below JavaHome. The trailing backslash
  // must be gone from both results, and an expandable string is accepted like a plain one.
  FRegistry.Key(Jre14, {ExpandSz("JavaHome", jre + "\\")});
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jre + "\\bin\\javai.dll");
  EXPECT_EQ(runtime->JavaHome, jre);
  EXPECT_FALSE(runtime->IsJava11Style);  // the style follows the table, not the library
}

TEST_F(Win32Discovery, Java11KeyThroughTheLibraryBranchIsJava11Style) {
  const std::string jre = Home("jre", {"bin\\classic\\jvm.dll"});
  FRegistry.Key(Plugin11, {Sz("RuntimeLib", ""), Sz("JavaHome", jre)});
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jre + "\\bin\\classic\\jvm.dll");
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(Win32Discovery, NumericJavaHomeEndsTheSearch) {
  const std::string jre = Home("jre13", {"bin\\classic\\jvm.dll"});
  FRegistry.Key(Jre13, {Sz("RuntimeLib", jre + "\\bin\\classic\\jvm.dll"), Dword("JavaHome", 1)});
  // This key alone would give a usable runtime, so the exception proves that the bad value stops
  // the search instead of skipping one key.
  FRegistry.Key(Plugin11, {Sz("RuntimeLib", jre + "\\bin\\classic\\jvm.dll")});
  try {
    TJavaRuntime::Instance();
    FAIL() << "a runtime was found";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'JavaHome'");
  }
}

TEST_F(Win32Discovery, NoRuntimeAnywhere) {
  // The second attempt checks that a failed first call leaves nothing behind that changes the
  // outcome.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      TJavaRuntime::Instance();
      FAIL() << "a runtime was found";
    } catch (const EJavaRuntimeNotFound& e) {
      EXPECT_EQ(e.Message(), "MS Java runtime not found");
    }
  }
}

TEST_F(Win32Discovery, Java11LibraryOnTheSearchPathWins) {
  const std::string jre = Home("jdk11", {"bin\\javai.dll"});
  // The registered home is never created, so the result can only come from PATH.
  FRegistry.Key(Plugin11, {Sz("JavaHome", FDir.Path("other"))});
  ScopedEnvVar path("PATH", (jre + "\\bin"));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jre + "\\bin\\javai.dll");
  // The home is derived from the library's place: bin\javai.dll lies two levels below jdk11.
  EXPECT_EQ(runtime->JavaHome, jre);
  EXPECT_TRUE(runtime->IsJava11Style);
}

}  // namespace
