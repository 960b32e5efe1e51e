// The process's default class path, in a process of its own: the first request comes
// before any runtime object exists, finds the runtime during its own assembly, and the
// class path is then fixed for the life of the process.
#include <gtest/gtest.h>

#include <string>

#include "javahost/ClassPath.h"
#include "javahost/JavaRuntime.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace regtext = testsupport::regtext;

TEST(DefaultClassPath, IsAssembledOnceOnTheFirstRequest) {
  testsupport::TempDir t;
  const std::string jvm = t.WriteFile("jre/bin/classic/libjvm.so");
  t.WriteFile("jre/lib/rt.jar");
  t.WriteFile("start/app.jar");
  t.WriteFile("registry.reg",
              regtext::Header() +
                  regtext::Key(R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)") +
                  regtext::String("RuntimeLib", jvm));
  testsupport::ScopedEnvVar registry("TARVEL_REGISTRY", t.Path("registry.reg"));
  testsupport::ScopedEnvVar systemDir("TARVEL_SYSTEM_DIR", t.MakeDir("system"));
  testsupport::ScopedEnvVar searchPath("PATH", t.MakeDir("path"));
  testsupport::ScopedEnvVar jars("JARS_DIR", std::nullopt);
  testsupport::ScopedEnvVar list("CLASSPATH", "x.jar");
  const std::string expected = t.Path("start") + ":" + t.Path("start/x.jar") + ":" +
                               t.Path("start/app.jar") + ":" + t.Path("jre/lib/rt.jar");

  TClassPath* first = nullptr;
  {
    testsupport::ScopedCurrentDir start(t.Path("start"));
    // The assembly asks for the runtime object, whose constructor asks for this class
    // path again and must get the one being filled.
    first = TClassPath::Instance();
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AsText(), expected);
  EXPECT_EQ(TJavaRuntime::Instance()->JavaHome, t.Path("jre"));
  EXPECT_EQ(TJavaRuntime::Instance()->VerifyMode, 1);

  // Later changes to the environment or the current directory change nothing.
  testsupport::ScopedEnvVar otherList("CLASSPATH", "/elsewhere.jar");
  testsupport::ScopedCurrentDir elsewhere(t.Path("jre"));
  EXPECT_EQ(TClassPath::Instance(), first);
  EXPECT_EQ(TJavaRuntime::ClassPathText(), expected);
}
