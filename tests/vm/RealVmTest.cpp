// RunMain against a real Java VM (the JDK the build found), with the test classes of
// tests/vm/java. Each test creates its own VM, so each runs in its own process; the VM is
// created on the process's main thread. The classes report what they received in the
// file named by TARVEL_VMTEST_OUT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "VmTestSupport.h"
#include "javahost/JNIWrapper.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/RuntimeFileNames.h"

namespace {

using Lines = std::vector<std::string>;

class RealVm : public testsupport::ProcessTest {
 protected:
  RealVm() : ProcessTest(VM_TEST_WORK_DIR) {}

  void SetUp() override {
    ProcessTest::SetUp();
    if (IsSkipped()) return;
    OutPath = Dir + "java-out.txt";
    ::setenv("TARVEL_VMTEST_OUT", OutPath.c_str(), 1);
    // The class path is assembled from CLASSPATH (among others) when the runtime object
    // is made, through discovery of a registered Java 2 runtime.
    ::setenv("CLASSPATH", VM_TEST_CLASSES_DIR, 1);
    UseRegistry(testsupport::Java2Key,
                {{"RuntimeLib", VM_TEST_REAL_LIBJVM}, {"JavaHome", VM_TEST_JDK_HOME}});
    Runtime = TJavaRuntime::Instance();
    ASSERT_EQ(Runtime->RuntimeLib, VM_TEST_REAL_LIBJVM);
    ASSERT_FALSE(Runtime->IsJava11Style);
  }

  Lines Out() const { return testsupport::ReadLines(OutPath); }

  std::string OutPath;
  TJavaRuntime* Runtime = nullptr;
};

template <typename E, typename F>
void ExpectRaises(F call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

const char Echo[] = "tarvel.vmtest.Echo";

TEST_F(RealVm, OneLineWithBlanksIsOneArgument) {
  const TStringList args{"one argument  with blanks "};
  Runtime->RunMain(Echo, &args);
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=1", "arg[0]=one argument  with blanks "}));
  EXPECT_NE(Runtime->VM, nullptr);
}

TEST_F(RealVm, AbsentOrEmptyListGivesAnEmptyArray) {
  Runtime->RunMain(Echo, nullptr);
  const TStringList none;
  Runtime->RunMain(Echo, &none);
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=0", "run 2", "argc=0"}));
}

TEST_F(RealVm, EmptyLinesAndNonAsciiBytesArriveUnchanged) {
  // "Grüße, € ½" in UTF-8: characters of one, two and three bytes.
  const std::string text =
      "Gr\xC3\xBC\xC3\x9F"
      "e, \xE2\x82\xAC \xC2\xBD";
  const TStringList args{"", text, ""};
  Runtime->RunMain(Echo, &args);
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=3", "arg[0]=", "arg[1]=" + text, "arg[2]="}));
}

TEST_F(RealVm, MissingClassNamesTheDottedName) {
  ExpectRaises<EJavaClassNotFound>([&] { Runtime->RunMain("a.b.Missing", nullptr); },
                                   "Could not find class a.b.Missing");
  ExpectRaises<EJavaClassNotFound>([&] { Runtime->RunMain("", nullptr); }, "Could not find class ");
  // The NoClassDefFoundError left pending is cleared before the next run's first call.
  Runtime->RunMain(Echo, nullptr);
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=0"}));
}

TEST_F(RealVm, ClassWithoutStaticMainIsRefused) {
  for (const char* name : {"tarvel.vmtest.NoMain", "tarvel.vmtest.InstanceMain",
                           "tarvel.vmtest.IntMain", "tarvel.vmtest.OtherParamsMain"}) {
    SCOPED_TRACE(name);
    ExpectRaises<EJavaMethodNotFound>([&] { Runtime->RunMain(name, nullptr); },
                                      std::string("Could not find main method in class ") + name);
  }
  Runtime->RunMain(Echo, nullptr);
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=0"}));  // none of the refused methods ran
}

TEST_F(RealVm, ThrowingMainReturnsAndMainRunsAgain) {
  Runtime->RunMain("tarvel.vmtest.Thrower", nullptr);  // returns normally
  Runtime->RunMain(Echo, nullptr);
  const TStringList args{"again"};
  Runtime->RunMain(Echo, &args);
  Runtime->RunMain("tarvel.vmtest.Thrower", nullptr);
  Runtime->RunMain(Echo, nullptr);
  EXPECT_EQ(Out(), (Lines{"thrower ran", "run 1", "argc=0", "run 2", "argc=1", "arg[0]=again",
                          "thrower ran", "run 3", "argc=0"}));
}

TEST_F(RealVm, OnlyTheCreatingThreadHasAnEnvironment) {
  Runtime->RunMain(Echo, nullptr);
  JNIEnv* env = CurrentEnv();
  TJavaVM* vm = Runtime->VM;
  JNIEnv* otherSlot = env;
  std::string message;
  std::thread other([&] {
    otherSlot = ThreadEnv();
    try {
      CurrentEnv();
    } catch (const EJvmException& e) {
      message = e.Message();
    }
  });
  other.join();
  EXPECT_EQ(otherSlot, nullptr);
  EXPECT_EQ(message, "No penv pointer is available");
  EXPECT_EQ(Runtime->VM, vm);
  EXPECT_EQ(CurrentEnv(), env);
  Runtime->RunMain(Echo, nullptr);  // the VM still serves this thread
  EXPECT_EQ(Out(), (Lines{"run 1", "argc=0", "run 2", "argc=0"}));
}

TEST_F(RealVm, StringClassIsOneGlobalReference) {
  jclass first = StringClassRef();
  jobjectArray array = NewStringArray(nullptr);
  JNIEnv* env = CurrentEnv();
  EXPECT_EQ((*env)->GetObjectRefType(env, first), JNIGlobalRefType);
  EXPECT_EQ(StringClassRef(), first);
  EXPECT_EQ((*env)->GetArrayLength(env, array), 0);
  const TStringList lines{"a", ""};
  jobjectArray two = NewStringArray(&lines);
  ASSERT_EQ((*env)->GetArrayLength(env, two), 2);
  jobject element = (*env)->GetObjectArrayElement(env, two, 1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ((*env)->GetStringUTFLength(env, static_cast<jstring>(element)), 0);
}

TEST_F(RealVm, OsArchIsTheLaunchersNameOfItsMachine) {
  // The name that picks a Java 8 home's VM folder (jre/lib/<os.arch>/server) is the one
  // the VM gives the machine the launcher runs on.
  Runtime->RunMain(Echo, nullptr);
  JNIEnv* env = CurrentEnv();
  ASSERT_FALSE((*env)->ExceptionCheck(env));
  jclass system = (*env)->FindClass(env, "java/lang/System");
  ASSERT_NE(system, nullptr);
  jmethodID getProperty = (*env)->GetStaticMethodID(env, system, "getProperty",
                                                    "(Ljava/lang/String;)Ljava/lang/String;");
  ASSERT_NE(getProperty, nullptr);
  auto value = static_cast<jstring>((*env)->CallStaticObjectMethod(
      env, system, getProperty, (*env)->NewStringUTF(env, "os.arch")));
  ASSERT_FALSE((*env)->ExceptionCheck(env));
  ASSERT_NE(value, nullptr);
  const char* chars = (*env)->GetStringUTFChars(env, value, nullptr);
  ASSERT_NE(chars, nullptr);
  const std::string osArch = chars;
  (*env)->ReleaseStringUTFChars(env, value, chars);
  EXPECT_EQ(osArch, javahost::JavaMachineName);
}

}  // namespace
