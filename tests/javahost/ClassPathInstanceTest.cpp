// The process's default class path, in a process of its own: the first request comes
// before any runtime object exists, finds the runtime during its own assembly, and the
// class path is then fixed for the life of the process.
#include <gtest/gtest.h>

#include <string>

#include "Scratch.h"
#include "javahost/ClassPath.h"
#include "javahost/JavaRuntime.h"

TEST(DefaultClassPath, IsAssembledOnceOnTheFirstRequest) {
  scratch::TempTree t;
  const std::string jvm = t.File("jre/bin/classic/libjvm.so");
  t.File("jre/lib/rt.jar");
  t.File("start/app.jar");
  t.File("registry.reg", "REGEDIT4\n\n" +
                             scratch::RegKey(R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)") +
                             scratch::RegString("RuntimeLib", jvm));
  scratch::EnvVar registry("TARVEL_REGISTRY", t.Path("registry.reg"));
  scratch::EnvVar systemDir("TARVEL_SYSTEM_DIR", t.Dir("system"));
  scratch::EnvVar searchPath("PATH", t.Dir("path"));
  scratch::EnvVar jars("JARS_DIR", std::nullopt);
  scratch::EnvVar list("CLASSPATH", "x.jar");
  const std::string expected = t.Path("start") + ":" + t.Path("start/x.jar") + ":" +
                               t.Path("start/app.jar") + ":" + t.Path("jre/lib/rt.jar");

  TClassPath* first = nullptr;
  {
    scratch::CurrentDir start(t.Path("start"));
    // The assembly asks for the runtime object, whose constructor asks for this class
    // path again and must get the one being filled.
    first = TClassPath::Instance();
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AsText(), expected);
  EXPECT_EQ(TJavaRuntime::Instance()->JavaHome, t.Path("jre"));
  EXPECT_EQ(TJavaRuntime::Instance()->VerifyMode, 1);

  // Later changes to the environment or the current directory change nothing.
  scratch::EnvVar otherList("CLASSPATH", "/elsewhere.jar");
  scratch::CurrentDir elsewhere(t.Path("jre"));
  EXPECT_EQ(TClassPath::Instance(), first);
  EXPECT_EQ(TJavaRuntime::ClassPathText(), expected);
}
