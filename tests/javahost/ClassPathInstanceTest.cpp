// The process's default class path, in a process of its own: the first request comes
// before any runtime object exists, finds the runtime during its own assembly, and the
// class path is then fixed for the life of the process.
#include <gtest/gtest.h>

#include <string>

#include "DiscoveryEnvironment.h"
#include "javahost/ClassPath.h"
#include "javahost/JavaRuntime.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"

namespace regtext = testsupport::regtext;

using DefaultClassPath = testsupport::DiscoveryEnvironment;

TEST_F(DefaultClassPath, IsAssembledOnceOnTheFirstRequest) {
  const std::string jvm = T.WriteFile("jre/bin/classic/libjvm.so");
  T.WriteFile("jre/lib/rt.jar");
  T.WriteFile("start/app.jar");
  WriteRegistry(regtext::Key(R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)") +
                regtext::String("RuntimeLib", jvm));
  testsupport::ScopedEnvVar list("CLASSPATH", "x.jar");
  const std::string expected = T.Path("start") + ":" + T.Path("start/x.jar") + ":" +
                               T.Path("start/app.jar") + ":" + T.Path("jre/lib/rt.jar");

  // In the start directory the fixture made current: the assembly asks for the runtime
  // object, whose constructor asks for this class path again and must get the one being
  // filled.
  TClassPath* first = TClassPath::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AsText(), expected);
  EXPECT_EQ(TJavaRuntime::Instance()->JavaHome, T.Path("jre"));
  EXPECT_EQ(TJavaRuntime::Instance()->VerifyMode, 1);

  // Later changes to the environment or the current directory change nothing.
  testsupport::ScopedEnvVar otherList("CLASSPATH", "/elsewhere.jar");
  testsupport::ScopedCurrentDir elsewhere(T.Path("jre"));
  EXPECT_EQ(TClassPath::Instance(), first);
  EXPECT_EQ(TJavaRuntime::ClassPathText(), expected);
}
