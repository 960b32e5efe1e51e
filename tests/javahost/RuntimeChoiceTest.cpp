// The application's choice of runtime: version bounds in either notation, a range over
// the whole search (the key table, today's runtimes, Java 1.1 and Microsoft's VM), a
// runtime shipped with the application alone or before the search, and the messages
// when nothing fits. Fixture homes with release files and empty stand-ins for the
// libraries, in a scratch machine of their own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DiscoveryEnvironment.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/JavaVersionRange.h"
#include "javahost/RuntimeChoice.h"
#include "support/ElfBytes.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"

namespace {

namespace regtext = testsupport::regtext;

TEST(JavaVersionRange, BoundsInEitherNotationToTheirOwnPrecision) {
  struct Case {
    const char* min;
    const char* max;
    const char* version;
    bool admitted;
  };
  const Case cases[] = {
      {"8", "", "1.8.0_392", true},
      {"1.8", "", "1.8.0_392", true},
      {"1.8.0_392", "", "1.8.0_391", false},
      {"1.8.0_392", "", "8.0.392", true},
      {"9", "", "1.8.0_392", false},
      {"", "8", "1.8.0_392", true},
      {"", "1.8", "9", false},
      {"", "17", "17.0.15", true},
      {"", "17", "18", false},
      {"17.0.2", "", "17.0.1", false},
      {"17.0.2", "", "17", false},  // 17 is 17.0.0
      {"17.0.0", "", "17", true},
      {"17.0.2", "", "17.0.2", true},
      {"17.0.2", "", "17.0.10", true},  // numbers, not text
      {"11", "17", "11.0.2", true},
      {"11", "17", "21", false},
      {"11", "17", "10.0.1", false},
      {"21", "21", "21.0.5.11", true},
      {"21", "21", "22", false},
      {"", "11", "1.1", true},  // a Java 1.1 runtime is 1.1
      {"1.2", "", "1.1", false},
      {"8", "", "", false},  // unknown
      {"8", "", "early-access", false},
      {"", "", "", true},  // no range: everything, unknown too
      {"", "", "1.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("min ") + c.min + " max " + c.max + " version " + c.version);
    EXPECT_EQ(JavaVersionRange(c.min, c.max).Admits(c.version), c.admitted);
  }
}

TEST(JavaVersionRange, WhatCountsAsABoundAndHowARangeReads) {
  for (const char* text : {"8", "1.8", "1.8.0_392", "11", "17.0.2", "21", "25", "1.1"})
    EXPECT_TRUE(IsJavaVersionText(text)) << text;
  for (const char* text :
       {"", "abc", "17.", ".17", "17..2", "1.8.0-392", " 17", "17 ", "v17", "17+35", "-8", "1_"})
    EXPECT_FALSE(IsJavaVersionText(text)) << '"' << text << '"';

  EXPECT_EQ(JavaVersionRange("17", "").Describe(), "Java 17 or later");
  EXPECT_EQ(JavaVersionRange("", "11").Describe(), "Java 11 or earlier");
  EXPECT_EQ(JavaVersionRange("8", "11").Describe(), "Java 8 to 11");
  EXPECT_EQ(JavaVersionRange("17", "17").Describe(), "Java 17");
  EXPECT_EQ(JavaVersionRange("1.8", "8").Describe(), "Java 1.8") << "one version, two spellings";

  EXPECT_FALSE(JavaVersionRange().Given());
  EXPECT_TRUE(JavaVersionRange("", "11").Given());
  EXPECT_TRUE(JavaVersionRange("21", "17").Empty());
  EXPECT_TRUE(JavaVersionRange("17.0.5", "17.0.2").Empty());
  EXPECT_FALSE(JavaVersionRange("17.0.2", "17").Empty()) << "17.0.2 to 17.x";
  EXPECT_FALSE(JavaVersionRange("17", "17.0.2").Empty()) << "17.0.0 to 17.0.2";
  EXPECT_FALSE(JavaVersionRange("1.8", "8").Empty());
}

const std::string JavaSoftJDK = R"(\SOFTWARE\JavaSoft\JDK\)";
const std::string JRE13 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)";
const std::string JRE14 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.4)";
const std::string JRE11 = R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.1)";

class RuntimeChoice : public testsupport::DiscoveryEnvironment {
 protected:
  ~RuntimeChoice() override { runtimechoice::SetRequest({}); }

  void Ask(const std::string& min, const std::string& max, const std::string& bundled = {}) {
    runtimechoice::SetRequest(RuntimeRequest{bundled, JavaVersionRange(min, max)});
  }

  // A home at `relative` with a library of today's layout and, unless `version` is
  // empty, a release file naming it. Returns its full path.
  std::string MakeHome(const std::string& relative, const std::string& version) {
    T.WriteFile(relative + "/lib/server/libjvm.so", testsupport::ElfBytes());
    if (!version.empty()) T.WriteFile(relative + "/release", "JAVA_VERSION=\"" + version + "\"\n");
    return T.Path(relative);
  }

  // The five JDKs of a machine in a JDK directory of its own.
  void MakeMachineJdks() {
    for (const char* version : {"1.8.0_392", "11.0.2", "17.0.15", "21", "25"})
      MakeHome(std::string("jvm/jdk-") + version, version);
    Dirs.emplace("TARVEL_JVM_DIRS", T.Path("jvm"));
  }

  // The message of the search's failure, or "found <home>".
  std::string Outcome() {
    try {
      return "found " + Discover()->JavaHome;
    } catch (const EJavaRuntimeNotFound& e) {
      return e.Message();
    }
  }

  std::optional<testsupport::ScopedEnvVar> Dirs;
};

TEST_F(RuntimeChoice, TheNewestInTheRangeIsTakenAndTheRestPassedOver) {
  MakeMachineJdks();
  struct Case {
    const char* min;
    const char* max;
    const char* taken;  // under jvm/jdk-
  };
  const Case cases[] = {
      {"", "", "25"},           {"17", "", "25"},
      {"", "17", "17.0.15"},    {"21", "", "25"},
      {"11", "17", "17.0.15"},  {"8", "11", "11.0.2"},
      {"", "1.8", "1.8.0_392"}, {"17.0.16", "21", "21"},
      {"21", "21", "21"},       {"11.0.3", "17.0.14", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("min ") + c.min + " max " + c.max);
    Ask(c.min, c.max);
    if (*c.taken != '\0') {
      EXPECT_EQ(Outcome(), "found " + T.Path(std::string("jvm/jdk-") + c.taken));
    } else {
      const std::string J = T.Path("jvm/jdk-");
      EXPECT_EQ(Outcome(),
                "This application needs Java 11.0.3 to 17.0.14. Java runtimes found: 25 (" + J +
                    "25), 21 (" + J + "21), 17.0.15 (" + J + "17.0.15), 11.0.2 (" + J +
                    "11.0.2), 1.8.0_392 (" + J + "1.8.0_392)");
    }
  }
}

TEST_F(RuntimeChoice, MessagesWhenNothingFits) {
  Ask("17", "");
  EXPECT_EQ(Outcome(), "This application needs Java 17 or later. No Java runtime was found.");
  Ask("", "11");
  EXPECT_EQ(Outcome(), "This application needs Java 11 or earlier. No Java runtime was found.");

  // Each runtime once, whichever sources named it; an unknown version says so.
  const std::string jdk8 = MakeHome("jdk8", "1.8.0_392");
  const std::string unknown = MakeHome("unknown", "");
  WriteRegistry(regtext::Key(JavaSoftJDK + "1.8") + regtext::String("JavaHome", jdk8) +
                regtext::Key(JavaSoftJDK + "8") + regtext::String("JavaHome", jdk8 + "/"));
  testsupport::ScopedEnvVar javaHome("JAVA_HOME", unknown);
  Ask("17", "17");
  EXPECT_EQ(Outcome(), "This application needs Java 17. Java runtimes found: 1.8.0_392 (" + jdk8 +
                           "), version unknown (" + unknown + ")");
  // Without a range the same machine gives the first of them, as it always did.
  Ask("", "");
  EXPECT_EQ(Outcome(), "found " + jdk8);
}

TEST_F(RuntimeChoice, AVersionFromTheReleaseFileElseTheKeysNameElseUnknown) {
  const std::string named = MakeHome("named-by-key", "");
  const std::string released = MakeHome("released", "21.0.1");
  // The key says 25, its home's release file 21.0.1: the file counts.
  WriteRegistry(regtext::Key(JavaSoftJDK + "25") + regtext::String("JavaHome", released) +
                regtext::Key(JavaSoftJDK + "17.0.2") + regtext::String("JavaHome", named));
  Ask("22", "");
  EXPECT_EQ(Outcome(), "This application needs Java 22 or later. Java runtimes found: 21.0.1 (" +
                           released + "), 17.0.2 (" + named + ")");
  Ask("17", "17");
  EXPECT_EQ(Outcome(), "found " + named);

  // A home of JAVA_HOME without a release file has no version: passed over with a range.
  WriteRegistry("");
  const std::string unversioned = MakeHome("unversioned", "");
  testsupport::ScopedEnvVar javaHome("JAVA_HOME", unversioned);
  Ask("8", "");
  EXPECT_EQ(Outcome(),
            "This application needs Java 8 or later. Java runtimes found: version unknown (" +
                unversioned + ")");
}

TEST_F(RuntimeChoice, AKeyOfTheTableOutOfRangeNoLongerEndsTheJava2Search) {
  // The 1.3 key of an old registration names a JDK 17; the 1.4 key a runtime without a
  // release file (so 1.4, by its key); today's keys a JDK 21.
  const std::string jdk17 = MakeHome("jdk17", "17.0.15");
  const std::string old = T.WriteFile("jre14/bin/classic/libjvm.so", testsupport::ElfBytes());
  const std::string jdk21 = MakeHome("jdk21", "21");
  WriteRegistry(regtext::Key(JRE13) + regtext::String("JavaHome", jdk17) +
                regtext::String("RuntimeLib", jdk17 + "/lib/server/libjvm.so") +
                regtext::Key(JRE14) + regtext::String("RuntimeLib", old) +
                regtext::Key(JavaSoftJDK + "21") + regtext::String("JavaHome", jdk21));
  Ask("", "");
  EXPECT_EQ(Outcome(), "found " + jdk17) << "no range: the table's first key, as always";
  Ask("", "1.4");
  EXPECT_EQ(Outcome(), "found " + T.Path("jre14")) << "the next key of the table";
  Ask("21", "");
  EXPECT_EQ(Outcome(), "found " + jdk21) << "then the second stage";

  // A number where a key of the table has text still ends the whole search.
  WriteRegistry(regtext::Key(JRE13) + regtext::Dword("JavaHome", 1) +
                regtext::String("RuntimeLib", jdk17 + "/lib/server/libjvm.so") +
                regtext::Key(JavaSoftJDK + "21") + regtext::String("JavaHome", jdk21));
  EXPECT_THROW(TJavaRuntime::Instance(), ERegistryException);
}

TEST_F(RuntimeChoice, Java11RuntimesAndMicrosoftsVMCountAs11) {
  T.WriteFile("path/libjavai.so", testsupport::ElfBytes());
  T.WriteFile("jre11/bin/libjavai.so", testsupport::ElfBytes());
  T.WriteFile("system/libmsjava.so", testsupport::ElfBytes());
  WriteRegistry(regtext::Key(JRE11) + regtext::String("JavaHome", T.Path("jre11")));
  Ask("", "1.1");
  auto runtime = Discover();
  EXPECT_EQ(runtime->RuntimeLib, T.Path("path/libjavai.so"));
  EXPECT_TRUE(runtime->IsJava11Style);
  runtime.reset();

  Ask("1.2", "");
  EXPECT_EQ(Outcome(), "This application needs Java 1.2 or later. Java runtimes found: 1.1 (" +
                           T.Root() + "), 1.1 (" + T.Path("jre11") + "), 1.1 (" + T.Path("system") +
                           ")");
}

TEST_F(RuntimeChoice, TheBundledRuntimeAloneIsTheOnlyOne) {
  MakeMachineJdks();
  const std::string app = T.MakeDir("app");
  // Taken whatever its version, before every other runtime.
  const std::string bundled = MakeHome("app/runtime", "11.0.2");
  Ask("", "", bundled);
  auto runtime = Discover();
  EXPECT_EQ(runtime->JavaHome, bundled);
  EXPECT_EQ(runtime->RuntimeLib, bundled + "/lib/server/libjvm.so");
  EXPECT_EQ(runtime->LibraryDependencyDir, bundled + "/lib");
  EXPECT_FALSE(runtime->IsJava11Style);
  runtime.reset();

  // Not usable: said, and no other runtime is taken.
  const std::string prefix = "The application's Java runtime ";
  Ask("", "", app + "/missing");
  EXPECT_EQ(Outcome(), prefix + app + "/missing is not usable: no such folder");
  T.WriteFile("app/a-file");
  Ask("", "", app + "/a-file");
  EXPECT_EQ(Outcome(), prefix + app + "/a-file is not usable: no such folder");
  T.WriteFile("app/empty/release", "JAVA_VERSION=\"17\"\n");
  Ask("", "", app + "/empty");
  EXPECT_EQ(Outcome(), prefix + app + "/empty is not usable: no VM library at " + app +
                           "/empty/lib/server/libjvm.so or the other places a runtime keeps one");
  // A library of another machine (where the launcher knows its own).
  if (platform::OwnElfTarget().Machine != 0) {
    platform::ElfTarget other = platform::OwnElfTarget();
    other.Machine = other.Machine == 183 ? 62 : 183;
    T.WriteFile("app/foreign/lib/server/libjvm.so", testsupport::ElfBytes(other));
    Ask("", "", app + "/foreign");
    EXPECT_EQ(Outcome(), prefix + app + "/foreign is not usable: its VM library " + app +
                             "/foreign/lib/server/libjvm.so cannot be loaded: built for another "
                             "machine (ELF machine " +
                             std::to_string(other.Machine) + ")");
  }
}

TEST_F(RuntimeChoice, TheBundledRuntimeWithARangeComesFirstThenTheSearch) {
  MakeMachineJdks();
  const std::string bundled = MakeHome("app/runtime", "17.0.15");
  Ask("17", "17", bundled);
  EXPECT_EQ(Outcome(), "found " + bundled) << "before the JDK 17 of the machine";
  Ask("21", "", bundled);
  EXPECT_EQ(Outcome(), "found " + T.Path("jvm/jdk-25")) << "out of range: the search goes on";
  Ask("21", "", T.Path("app/missing"));
  EXPECT_EQ(Outcome(), "found " + T.Path("jvm/jdk-25")) << "not usable: the search goes on";
  Ask("26", "", bundled);
  const std::string J = T.Path("jvm/jdk-");
  EXPECT_EQ(Outcome(), "This application needs Java 26 or later. Java runtimes found: 17.0.15 (" +
                           bundled + "), 25 (" + J + "25), 21 (" + J + "21), 17.0.15 (" + J +
                           "17.0.15), 11.0.2 (" + J + "11.0.2), 1.8.0_392 (" + J + "1.8.0_392)");
  // A bundled runtime without a release file has no version a range can admit.
  T.WriteFile("app/plain/lib/server/libjvm.so", testsupport::ElfBytes());
  Ask("", "25", T.Path("app/plain"));
  EXPECT_EQ(Outcome(), "found " + T.Path("jvm/jdk-25"));
}

}  // namespace
