// Runtime discovery against real files: a registry file (TARVEL_REGISTRY), a system
// directory (TARVEL_SYSTEM_DIR) and a search path (PATH), all inside a temporary tree;
// no JAVA_HOME and no JDK directories (TARVEL_JVM_DIRS set but empty).
// Each test destroys the runtime object it made, which clears the process-wide one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DiscoveryEnvironment.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "platform/Files.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace regtext = testsupport::regtext;

// Key paths of the Java 2, Java 1.1 and kit tables. Raw strings keep the single backslashes as
// they stand, and the `)` in `Java(TM)` does not end the literal, since only `)"` does.
const std::string JRE13 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)";
const std::string Plugin13 = R"(\SOFTWARE\JavaSoft\Java Plug-in\1.3)";
const std::string JRE12 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.2)";
const std::string JRE14 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.4)";
const std::string Plugin14 = R"(\SOFTWARE\JavaSoft\Java Plug-in\1.4)";
const std::string Plugin11 = R"(\SOFTWARE\JavaSoft\Java Plug-in\1.1)";
const std::string IBM11 = R"(\SOFTWARE\IBM\IBM WIN32 Runtime Environment, Java(TM) Edition)";
const std::string JRE11 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.1)";
const std::string IBMKit118 =
    R"(\SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Tech. Edition\1.1.8)";
const std::string IBMKit117 = R"(\SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Edition\1.1.7)";
const std::string JDK11 = R"(\SOFTWARE\JavaSoft\Java Development Kit\1.1)";
const std::string Runtime116 = R"(\SOFTWARE\JavaSoft\Java Runtime\1.1.6)";

// Gives the suite its name. GoogleTest makes a new fixture for each test, so files and registry
// text from one test never reach the next, and a test that calls Discover without writing a
// registry runs with no registry file.
class Discovery : public testsupport::DiscoveryEnvironment {};

// All the sources are present at once: a Java 2 key, a Java 1.1 key, a Java 1.1 library on PATH
// and Microsoft's library. The Java 1.1 key is written first, so the order of the file cannot
// explain the result.
TEST_F(Discovery, Java2IsPreferredOverJava11AndMicrosoft) {
  const std::string jvm = T.WriteFile("jre2/bin/classic/libjvm.so");
  T.WriteFile("jre11/bin/libjavai.so");
  T.WriteFile("path/libjavai.so");
  T.WriteFile("system/libmsjava.so");
  WriteRegistry(regtext::Key(JRE11) + regtext::String("JavaHome", T.Path("jre11")) +
                regtext::Key(JRE13) + regtext::String("RuntimeLib", jvm) +
                regtext::String("JavaHome", T.Path("jre2")));

  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jvm);
  EXPECT_EQ(runtime->JavaHome, T.Path("jre2"));
  EXPECT_FALSE(runtime->IsJava11Style);
  EXPECT_EQ(runtime->VerifyMode, 1);
  // While the object lives, Instance hands out the same pointer instead of searching again. A
  // second call to Discover at this point would give it two owners and delete it twice.
  EXPECT_EQ(TJavaRuntime::Instance(), runtime.get());
}

TEST_F(Discovery, Java2KeysAreProbedInTableOrder) {
  // The file lists 1.4 first; the table puts 1.3 and 1.2 before it.
  const std::string jvm13 = T.WriteFile("jre13/bin/classic/libjvm.so");
  const std::string jvm14 = T.WriteFile("jre14/bin/classic/libjvm.so");
  const std::string jvm12 = T.WriteFile("jre12/bin/classic/libjvm.so");
  WriteRegistry(regtext::Key(JRE14) + regtext::String("RuntimeLib", jvm14) + regtext::Key(JRE12) +
                regtext::String("RuntimeLib", jvm12) + regtext::Key(JRE13) +
                regtext::String("RuntimeLib", jvm13));
  // The temporary owner dies at the end of this statement, which clears the process-wide object.
  // Without that, the second half would get this runtime back and not read the new registry file.
  EXPECT_EQ(Discover()->RuntimeLib, jvm13);

  // The JRE 1.4 key borrows the library in jre12 just to have a result of its own. Directory names
  // play no part in the choice; the key that names the library decides.
  WriteRegistry(regtext::Key(Plugin14) + regtext::String("RuntimeLib", jvm14) +
                regtext::Key(JRE14) + regtext::String("RuntimeLib", jvm12));
  EXPECT_EQ(Discover()->RuntimeLib, jvm12) << "JRE 1.4 comes before Plug-in 1.4";
}

TEST_F(Discovery, KeyWhoseLibraryIsMissingIsSkipped) {
  const std::string jvm = T.WriteFile("plugin/bin/classic/libjvm.so");
  WriteRegistry(regtext::Key(JRE13) +
                regtext::String("RuntimeLib", T.Path("gone/bin/classic/libjvm.so")) +
                regtext::String("JavaHome", T.Path("gone")) + regtext::Key(Plugin13) +
                regtext::String("RuntimeLib", jvm));
  // The skipped key also has a JavaHome, which must not leak into the result. The Plug-in key has
  // none, so the home is worked out from the library: plugin/bin/classic/libjvm.so loses the file
  // name, then classic, then bin.
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jvm);
  EXPECT_EQ(runtime->JavaHome, T.Path("plugin")) << "three parents up from the library";
}

// A relative library is made full in the start directory, where it was found: the VM
// is created later, after start-up has made the launcher directory current. The home
// keeps the key's text.
TEST_F(Discovery, RelativeLibraryIsMadeFullWhereItIsFound) {
  const std::string start = platform::GetCurrentDir();
  T.WriteFile("start/rel/bin/classic/libjvm.so");
  T.WriteFile("start/old/bin/libjavai.so");
  T.WriteFile("start/sys/libmsjava.so");
  struct Case {
    std::string registry, systemDir, library, home;
  };
  // One case for each way to reach a library: named by RuntimeLib, made from JavaHome for an empty
  // RuntimeLib, made by the home branch, and found in the system directory. The second shows the
  // two texts parting: "./rel" stays as the home while the library path loses its "./". The last
  // has no key text to keep, so its home is full as well.
  const Case cases[] = {
      {regtext::Key(JRE13) + regtext::String("RuntimeLib", "rel/bin/classic/libjvm.so"), "",
       start + "/rel/bin/classic/libjvm.so", "rel"},
      {regtext::Key(JRE13) + regtext::String("RuntimeLib", "") +
           regtext::String("JavaHome", "./rel"),
       "", start + "/rel/bin/classic/libjvm.so", "./rel"},
      {regtext::Key(JRE11) + regtext::String("JavaHome", "old/"), "",
       start + "/old/bin/libjavai.so", "old"},
      {"", "sys", start + "/sys/libmsjava.so", start + "/sys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    WriteRegistry(c.registry);
    // Set only for the case that names a system directory; otherwise the fixture's own stays in
    // force. Being local to the loop body, the override ends with its round.
    std::optional<testsupport::ScopedEnvVar> systemDir;
    if (!c.systemDir.empty()) systemDir.emplace("TARVEL_SYSTEM_DIR", c.systemDir);
    auto runtime = Discover();
    EXPECT_EQ(runtime->RuntimeLib, c.library);
    EXPECT_EQ(runtime->JavaHome, c.home);
  }
}

TEST_F(Discovery, EmptyRuntimeLibMeansClassicLibraryUnderJavaHome) {
  // The home text is used as it stands, trailing '/' and all.
  T.WriteFile("jre/bin/classic/libjvm.so");
  const std::string home = T.Path("jre") + "/";
  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", "") +
                regtext::String("JavaHome", home));
  auto runtime = Discover();
  // The home already ends in '/', so the expected path holds "jre//bin/classic". Only the home
  // branch, taken when the key has no RuntimeLib value, strips a delimiter.
  EXPECT_EQ(runtime->RuntimeLib, home + "/bin/classic/libjvm.so");
  EXPECT_EQ(runtime->JavaHome, home);
}

TEST_F(Discovery, HotspotLibraryIsPreferredAndGivesTheTopDirectory) {
  const std::string classic = T.WriteFile("jre/bin/classic/libjvm.so");
  const std::string hotspot = T.WriteFile("jre/bin/hotspot/libjvm.so");
  // The key names the classic library outright, yet the hotspot one beside it is taken. With no
  // JavaHome value the home comes from the library chosen, and three parents up from
  // jre/bin/hotspot/libjvm.so is still jre.
  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", classic));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, hotspot);
  EXPECT_EQ(runtime->JavaHome, T.Path("jre"));
}

// The preference applies to the library that an empty RuntimeLib makes from JavaHome too.
TEST_F(Discovery, HotspotLibraryIsPreferredOverTheClassicOneMadeFromJavaHome) {
  T.WriteFile("jre/bin/classic/libjvm.so");
  const std::string hotspot = T.WriteFile("jre/bin/hotspot/libjvm.so");
  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", "") +
                regtext::String("JavaHome", T.Path("jre")));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, hotspot);
  EXPECT_EQ(runtime->JavaHome, T.Path("jre")) << "the JavaHome value, unchanged";
}

TEST_F(Discovery, HomeBranchStripsExactlyOneTrailingDelimiter) {
  struct Case {
    std::string home;
    std::string library;
    std::string javaHome;
  };
  T.WriteFile("jre/bin/libjavai.so");
  const std::string jre = T.Path("jre");
  // The stripped text serves both as the home and as the start of the library path. For "jre//"
  // one '/' goes, leaving the home "jre/", and adding "/bin/libjavai.so" gives
  // "jre//bin/libjavai.so".
  const Case cases[] = {
      {jre, jre + "/bin/libjavai.so", jre},
      {jre + "/", jre + "/bin/libjavai.so", jre},
      {jre + "//", jre + "//bin/libjavai.so", jre + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    // RuntimeLib is left out here, not written empty. An absent value leads to bin/libjavai.so
    // under the home, an empty one to bin/classic/libjvm.so, so the two forms are not
    // interchangeable in these tests.
    WriteRegistry(regtext::Key(JRE13) + regtext::String("JavaHome", c.home));
    auto runtime = Discover();
    EXPECT_EQ(runtime->RuntimeLib, c.library);
    EXPECT_EQ(runtime->JavaHome, c.javaHome);
    EXPECT_FALSE(runtime->IsJava11Style) << "a Java 2 key gives the Java 2 style";
  }
}

TEST_F(Discovery, HomeBranchTakesTheFirstHomeValuePresentEvenIfEmpty) {
  T.WriteFile("home/bin/libjavai.so");
  T.WriteFile("java_home/bin/libjavai.so");
  const std::string lib = T.WriteFile("lib/bin/classic/libjvm.so");

  // Both homes hold a usable library and java_home is written first, so only the fixed order of
  // the value names can make Home win.
  WriteRegistry(regtext::Key(JRE13) + regtext::String("java_home", T.Path("java_home")) +
                regtext::String("Home", T.Path("home")));
  EXPECT_EQ(Discover()->JavaHome, T.Path("home"));

  // An empty JavaHome wins over java_home and names no library: the key fails and the
  // search goes on with the next key.
  WriteRegistry(regtext::Key(JRE13) + regtext::String("JavaHome", "") +
                regtext::String("java_home", T.Path("java_home")) + regtext::Key(JRE12) +
                regtext::String("RuntimeLib", lib));
  EXPECT_EQ(Discover()->RuntimeLib, lib);
}

TEST_F(Discovery, HomeValuesAreTakenJavaHomeThenHomeThenJavaUnderscoreHome) {
  // Every candidate home gets a library, so a wrong order shows up as a wrong home and not as a
  // failed search. The values are then written in the reverse of the order in which they are
  // taken.
  for (const char* dir : {"javahome", "home", "java_home"})
    T.WriteFile(dir + std::string("/bin/libjavai.so"));
  WriteRegistry(regtext::Key(JRE13) + regtext::String("java_home", T.Path("java_home")) +
                regtext::String("Home", T.Path("home")) +
                regtext::String("JavaHome", T.Path("javahome")));
  EXPECT_EQ(Discover()->JavaHome, T.Path("javahome"));
}

// Within each Java 1.1 table the first key present wins, whatever the file's order; and
// every key of the kit table is probed.
TEST_F(Discovery, Java11TablesAreProbedInTheirOrder) {
  struct Case {
    std::vector<std::string> keys;  // written in this order, each with a home of its own
    std::string found;
  };
  // Neighbours in each table, the later written first; and each kit key alone.
  const Case cases[] = {
      {{IBM11, Plugin11}, Plugin11},
      {{JRE11, IBM11}, IBM11},
      {{IBMKit117, IBMKit118}, IBMKit118},
      {{JDK11, IBMKit117}, IBMKit117},
      {{Runtime116, JDK11}, JDK11},
      {{IBMKit118}, IBMKit118},
      {{IBMKit117}, IBMKit117},
      {{JDK11}, JDK11},
      {{Runtime116}, Runtime116},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    // Each key's home is named after the key's place in the tables' order.
    auto homeOf = [](const std::string& key) {
      // The index gives each key a directory of its own: Plugin11 gets home0, IBMKit118 gets
      // home3. A key used in the cases but left out of this list would get home7, and two such
      // keys would share a home and hide a wrong choice.
      const std::string order[] = {Plugin11, IBM11, JRE11, IBMKit118, IBMKit117, JDK11, Runtime116};
      return "home" + std::to_string(std::find(std::begin(order), std::end(order), key) - order);
    };
    std::string body;
    for (const std::string& key : c.keys) {
      // Libraries from earlier rounds stay on disk. They do no harm, because the registry file is
      // written anew each round and names only the homes of that round's keys.
      T.WriteFile(homeOf(key) + "/bin/libjavai.so");
      body += regtext::Key(key) + regtext::String("JavaHome", T.Path(homeOf(key)));
    }
    WriteRegistry(body);
    auto runtime = Discover();
    EXPECT_EQ(runtime->JavaHome, T.Path(homeOf(c.found)));
    EXPECT_TRUE(runtime->IsJava11Style);
  }
}

// The counterpart of the home-branch test, where a Java 2 key leads to libjavai.so and keeps the
// Java 2 style. Here a Java 1.1 key names a libjvm.so and the style is still Java 1.1.
TEST_F(Discovery, StyleFollowsTheFlavourNotTheLibrary) {
  const std::string jvm = T.WriteFile("jre/bin/classic/libjvm.so");
  WriteRegistry(regtext::Key(Plugin11) + regtext::String("RuntimeLib", jvm));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, jvm);
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(Discovery, Java11KeysComeBeforeTheKitKeys) {
  T.WriteFile("ibm/bin/libjavai.so");
  T.WriteFile("kit/bin/libjavai.so");
  T.WriteFile("old/bin/libjavai.so");
  // The keys are written in the reverse of the expected order, and each home holds a library. The
  // second half drops the IBM runtime key, so the search has to go on to the kit table, where the
  // JDK key precedes the 1.1.6 runtime.
  WriteRegistry(regtext::Key(Runtime116) + regtext::String("Home", T.Path("old")) +
                regtext::Key(IBMKit118) + regtext::String("JavaHome", T.Path("kit")) +
                regtext::Key(IBM11) + regtext::String("JavaHome", T.Path("ibm")));
  EXPECT_EQ(Discover()->JavaHome, T.Path("ibm"));

  WriteRegistry(regtext::Key(Runtime116) + regtext::String("Home", T.Path("old")) +
                regtext::Key(JDK11) + regtext::String("JavaHome", T.Path("kit")));
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, T.Path("kit/bin/libjavai.so"));
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(Discovery, Java11LibraryOnTheSearchPathWinsOverTheRegistry) {
  T.WriteFile("jre11/bin/libjavai.so");
  const std::string onPath = T.WriteFile("found/bin/libjavai.so");
  WriteRegistry(regtext::Key(JRE11) + regtext::String("JavaHome", T.Path("jre11")));
  // The empty entry between the colons and the directory without the library must not stop the
  // walk before found/bin. The home is then two parents up from the library, not three as for
  // bin/classic/libjvm.so.
  testsupport::ScopedEnvVar path("PATH", T.Path("path") + "::" + T.Path("found/bin"));

  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, onPath);
  EXPECT_EQ(runtime->JavaHome, T.Path("found"));
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(Discovery, MicrosoftVMInTheSystemDirectory) {
  const std::string lib = T.WriteFile("system/libmsjava.so");
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, lib);
  // The home is the directory that holds the library itself, with no parent taken.
  EXPECT_EQ(runtime->JavaHome, T.Path("system"));
  EXPECT_TRUE(runtime->IsJava11Style);
}

TEST_F(Discovery, NoRuntimeRaisesTheLastNotFoundAndSearchesAgainNextTime) {
  // Keys that exist but name nothing usable are no errors.
  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", T.Path("none/libjvm.so")) +
                regtext::Key(JRE11) + regtext::String("Other", "x"));
  try {
    // Called without an owner because it is expected to throw. The flavours are tried in turn and
    // the last one's message comes out, so the text tells that Microsoft's VM was tried after the
    // other two.
    TJavaRuntime::Instance();
    FAIL() << "a runtime was found";
  } catch (const EJavaRuntimeNotFound& e) {
    EXPECT_STREQ(e.what(), "MS Java runtime not found");
  }

  T.WriteFile("system/libmsjava.so");
  EXPECT_EQ(Discover()->JavaHome, T.Path("system"));
}

TEST_F(Discovery, EachFlavourReportsItsOwnNotFound) {
  const struct {
    TRuntimeKind kind;
    const char* message;
  } cases[] = {
      {rkJava2, "Java 2 runtime not found"},
      {rkJava11, "Java 1.1 runtime not found"},
      {rkMicrosoft, "MS Java runtime not found"},
  };
  for (const auto& c : cases) {
    try {
      // Constructing with a kind searches for that flavour alone, without falling back to the
      // others. ADD_FAILURE lets the remaining kinds run, where FAIL would leave the test.
      TJavaRuntime runtime(c.kind);
      ADD_FAILURE() << "found " << runtime.RuntimeLib;
    } catch (const EJavaRuntimeNotFound& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A failed construction leaves no process-wide object: the next one may be made.
  T.WriteFile("system/libmsjava.so");
  // Direct construction registers the object just as Instance does. This one lives on the stack,
  // so the pointer from Instance must not be handed to an owner that deletes it.
  TJavaRuntime runtime(rkMicrosoft);
  EXPECT_EQ(TJavaRuntime::Instance(), &runtime);
}

TEST_F(Discovery, NonStringJavaHomeEndsTheWholeSearch) {
  // Java 1.1 and Microsoft's VM would both be found; neither is tried.
  T.WriteFile("path/libjavai.so");
  T.WriteFile("system/libmsjava.so");
  // A value of the wrong type raises ERegistryException, not EJavaRuntimeNotFound, and only the
  // latter lets the search go on to the next flavour.
  WriteRegistry(regtext::Key(JRE13) + regtext::Dword("JavaHome", 1));
  try {
    TJavaRuntime::Instance();
    FAIL() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'JavaHome'");
  }

  // Read in the library branch too, when the library exists and JavaHome is read.
  const std::string jvm = T.WriteFile("jre/bin/classic/libjvm.so");
  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", jvm) +
                regtext::Dword("JavaHome", 1));
  EXPECT_THROW(TJavaRuntime::Instance(), ERegistryException);

  WriteRegistry(regtext::Key(JRE13) + regtext::String("RuntimeLib", jvm));
  EXPECT_EQ(Discover()->RuntimeLib, jvm) << "a failed search leaves nothing behind";
}

TEST_F(Discovery, OnlyOneRuntimeObjectPerProcess) {
  T.WriteFile("system/libmsjava.so");
  auto first = Discover();
  try {
    TJavaRuntime second(rkMicrosoft);
    FAIL() << "a second runtime object was made";
  } catch (const EJavaRuntimeCreation& e) {
    EXPECT_STREQ(e.what(), "Can only instantiate one Java runtime per process");
  }
  // The refused construction must leave the first object registered.
  EXPECT_EQ(TJavaRuntime::Instance(), first.get());

  first.reset();
  // Java 1.1 is tried before Microsoft's VM, so adding this library changes the answer. Getting it
  // proves that a new search ran; the old result would have been system/libmsjava.so.
  T.WriteFile("path/libjavai.so");
  EXPECT_EQ(Discover()->RuntimeLib, T.Path("path/libjavai.so"))
      << "destroying the object clears the process-wide reference";
}

}  // namespace
