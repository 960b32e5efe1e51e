// VM creation and the JNI calls against the fake runtime library, which logs what it
// was handed. Each test runs in its own process (see VmTestSupport.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeJvmLog.h"
#include "VmTestSupport.h"
#include "javahost/JNIWrapper.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"

namespace {

using Lines = std::vector<std::string>;

class FakeVm : public testsupport::ProcessTest {
 protected:
  FakeVm() : ProcessTest(VM_TEST_WORK_DIR) {}

  void SetUp() override {
    ProcessTest::SetUp();
    if (IsSkipped()) return;
    LogPath = Dir + "fakejvm.log";
    ::setenv(fakejvm::LogVar, LogPath.c_str(), 1);
    for (const char* var : {fakejvm::FailCreateVar, fakejvm::MissingClassVar, fakejvm::NoMainVar,
                            fakejvm::ThrowMainVar, fakejvm::DefaultsResultVar})
      ::unsetenv(var);
  }

  // The runtime object, found by discovery through a registry key naming `library`:
  // a Java 2 key, or a Java 1.1 key for the 1.1 record.
  TJavaRuntime* Runtime(const std::string& library, bool java11Style = false) {
    UseRegistry(java11Style ? testsupport::Java11Key : testsupport::Java2Key,
                {{"RuntimeLib", library}});
    TJavaRuntime* runtime = TJavaRuntime::Instance();
    EXPECT_EQ(runtime->RuntimeLib, library);
    EXPECT_EQ(runtime->IsJava11Style, java11Style);
    return runtime;
  }

  Lines Log() const { return fakejvm::ReadLog(LogPath); }

  // The log lines that start with `prefix`.
  Lines Matching(const std::string& prefix) const {
    Lines found;
    for (const std::string& line : Log())
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }

  std::string LogPath;
};

// Expects `call` to raise E with exactly `message`.
template <typename E, typename F>
void ExpectRaises(F call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

// ---- The start-up records -------------------------------------------------------------

// The class path, then the runtime's exit and abort hooks, through which a VM that
// ends the process is noticed.
TEST_F(FakeVm, Java2RecordHoldsTheClassPathOptionAndTheHooks) {
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  TJavaVM* vm = runtime->EnsureVM();
  ASSERT_NE(vm, nullptr);
  EXPECT_NE(vm->JavaVMPtr, nullptr);
  EXPECT_NE(ThreadEnv(), nullptr);

  const std::string option = "-Djava.class.path=" + TJavaRuntime::ClassPathText();
  EXPECT_EQ(Matching("defaults"), (Lines{"defaults version=0x10001", "defaults result=0"}));
  EXPECT_EQ(Matching("create"),
            (Lines{"create version=0x10002 nOptions=3 ignoreUnrecognized=1", "create ok"}));
  EXPECT_EQ(Matching("option "), (Lines{"option " + option, "option exit", "option abort"}));
  EXPECT_EQ(Matching("option-extrainfo"),
            (Lines{"option-extrainfo 1 set", "option-extrainfo 2 set"}));
  EXPECT_EQ(runtime->InitArgs11.version, JNI_VERSION_1_1);
  EXPECT_EQ(runtime->InitArgs2.version, JNI_VERSION_1_2);
  // The class path the record got is the process's own.
  EXPECT_NE(TJavaRuntime::ClassPathText().find(Dir + "classes"), std::string::npos);

  // The VM exists: a second EnsureVM returns it and does not call the library.
  const std::size_t logged = Log().size();
  EXPECT_EQ(runtime->EnsureVM(), vm);
  EXPECT_EQ(Log().size(), logged);
}

TEST_F(FakeVm, Java2RecordGetsTheFurtherOptionsAfterTheClassPath) {
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  runtime->VMOptions = {"-Xmx64m", "-Dapp.title=Tray Demo", "--enable-native-access=ALL-UNNAMED"};
  runtime->EnsureVM();
  EXPECT_EQ(Matching("create"),
            (Lines{"create version=0x10002 nOptions=6 ignoreUnrecognized=1", "create ok"}));
  // The runtime's hooks come last.
  EXPECT_EQ(Matching("option "),
            (Lines{"option -Djava.class.path=" + TJavaRuntime::ClassPathText(), "option -Xmx64m",
                   "option -Dapp.title=Tray Demo", "option --enable-native-access=ALL-UNNAMED",
                   "option exit", "option abort"}));
  EXPECT_EQ(Matching("option-extrainfo"),
            (Lines{"option-extrainfo 4 set", "option-extrainfo 5 set"}));
}

TEST_F(FakeVm, Jdk11RecordIgnoresTheFurtherOptions) {
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB, /*java11Style=*/true);
  runtime->VMOptions = {"-Xmx64m"};
  runtime->EnsureVM();
  EXPECT_EQ(Matching("create ok"), Lines{"create ok"});
  EXPECT_TRUE(Matching("option").empty());
  EXPECT_EQ(Matching("classpath"), (Lines{"classpath " + TJavaRuntime::ClassPathText()}));
}

TEST_F(FakeVm, RuntimeOfTodayIsLoadedFromItsHome) {
  // A JDK key with only JavaHome, as a current installer writes it.
  UseRegistry("\\SOFTWARE\\JavaSoft\\JDK\\17", {{"JavaHome", TARVEL_FAKEJVM_HOME}});
  TJavaRuntime* runtime = TJavaRuntime::Instance();
  EXPECT_EQ(runtime->RuntimeLib, std::string(TARVEL_FAKEJVM_HOME) + "/lib/server/libjvm.so");
  EXPECT_EQ(runtime->JavaHome, TARVEL_FAKEJVM_HOME);
  EXPECT_EQ(runtime->LibraryDependencyDir, std::string(TARVEL_FAKEJVM_HOME) + "/lib");
  EXPECT_FALSE(runtime->IsJava11Style);
  ASSERT_NE(runtime->EnsureVM(), nullptr);
  EXPECT_EQ(Matching("create ok"), Lines{"create ok"});
}

TEST_F(FakeVm, Jdk11RecordKeepsTheLibraryDefaults) {
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB, /*java11Style=*/true);
  runtime->EnsureVM();
  EXPECT_EQ(Matching("defaults"), (Lines{"defaults version=0x10001", "defaults result=0"}));
  // Launcher's fields set, the library's stack and heap sizes, hooks, debugging and
  // debugPort kept.
  EXPECT_EQ(Matching("create"),
            (Lines{"create version=0x10001 properties=null checkSource=0 nativeStackSize=131072 "
                   "javaStackSize=262144 minHeapSize=1048576 maxHeapSize=16777216 verifyMode=1 "
                   "vfprintf=default exit=default abort=default enableClassGC=0 "
                   "enableVerboseGC=0 disableAsyncGC=0 verbose=0 debugging=0 debugPort=8000",
                   "create ok"}));
  EXPECT_EQ(Matching("classpath"), (Lines{"classpath " + TJavaRuntime::ClassPathText()}));
  EXPECT_TRUE(Matching("option").empty());
}

TEST_F(FakeVm, FailedDefaultsDoNotStopTheCreation) {
  ::setenv(fakejvm::DefaultsResultVar, "-1", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB, /*java11Style=*/true);
  ASSERT_NE(runtime->EnsureVM(), nullptr);
  EXPECT_EQ(Matching("defaults"), (Lines{"defaults version=0x10001", "defaults result=-1"}));
  // Nothing was written as defaults: the fields the launcher does not fill stay zero.
  EXPECT_EQ(Matching("create"),
            (Lines{"create version=0x10001 properties=null checkSource=0 nativeStackSize=0 "
                   "javaStackSize=0 minHeapSize=0 maxHeapSize=0 verifyMode=1 "
                   "vfprintf=null exit=null abort=null enableClassGC=0 "
                   "enableVerboseGC=0 disableAsyncGC=0 verbose=0 debugging=0 debugPort=0",
                   "create ok"}));
}

// ---- Failed creation and its retry ----------------------------------------------------

TEST_F(FakeVm, FailedJava2CreationRetriesWithAFreshRecord) {
  ::setenv(fakejvm::FailCreateVar, "2", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  for (int attempt = 0; attempt < 2; ++attempt) {
    ExpectRaises<EJavaRuntimeCreation>([&] { runtime->EnsureVM(); }, "Could not create JVM");
    EXPECT_EQ(runtime->VM, nullptr);
    EXPECT_EQ(ThreadEnv(), nullptr);
  }
  ASSERT_NE(runtime->EnsureVM(), nullptr);
  EXPECT_NE(ThreadEnv(), nullptr);

  const std::string header = "create version=0x10002 nOptions=3 ignoreUnrecognized=1";
  EXPECT_EQ(Matching("create"),
            (Lines{header, "create failed", header, "create failed", header, "create ok"}));
  const std::string option = "option -Djava.class.path=" + TJavaRuntime::ClassPathText();
  EXPECT_EQ(Matching("option -D"), (Lines{option, option, option}));
  // Each attempt had an option array of its own, and the library was loaded once.
  Lines arrays = Matching("options-at");
  ASSERT_EQ(arrays.size(), 3u);
  std::sort(arrays.begin(), arrays.end());
  EXPECT_EQ(std::unique(arrays.begin(), arrays.end()), arrays.end());
  EXPECT_EQ(Matching("defaults version").size(), 1u);
}

TEST_F(FakeVm, FailedJdk11CreationRefillsTheRecord) {
  ::setenv(fakejvm::FailCreateVar, "1", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB, /*java11Style=*/true);
  ExpectRaises<EJavaRuntimeCreation>([&] { runtime->EnsureVM(); }, "Could not create JVM");
  ASSERT_NE(runtime->EnsureVM(), nullptr);
  const Lines created = Matching("create");
  ASSERT_EQ(created.size(), 4u);
  EXPECT_EQ(created[0], created[2]);  // the scribbled fields were filled again
  EXPECT_EQ(created[3], "create ok");
  const std::string classPath = "classpath " + TJavaRuntime::ClassPathText();
  EXPECT_EQ(Matching("classpath"), (Lines{classPath, classPath}));
}

// ---- Libraries that cannot serve ------------------------------------------------------

// A library without one of the three exports is refused, also on every later attempt,
// and no export of it is ever called. The variant without JNI_CreateJavaVM shows the
// retry that would call a null entry point.
void ExpectInvalidEveryTime(TJavaRuntime* runtime) {
  const std::string message = "Dynamic Link Library " + runtime->RuntimeLib + " is not valid.";
  for (int attempt = 0; attempt < 3; ++attempt) {
    ExpectRaises<EJavaRuntimeCreation>(
        [] { TJavaRuntime::Instance()->RunMain("a.b.Main", nullptr); }, message);
    EXPECT_TRUE(runtime->LibHandle.Loaded());
    EXPECT_EQ(runtime->VM, nullptr);
    EXPECT_EQ(ThreadEnv(), nullptr);
  }
  ExpectRaises<EJavaRuntimeCreation>([&] { runtime->EnsureVM(); }, message);
}

TEST_F(FakeVm, LibraryWithoutGetCreatedJavaVMsIsNotValid) {
  ExpectInvalidEveryTime(Runtime(FAKEJVM_NO_CREATED_VMS_LIB));
  EXPECT_EQ(Log(), Lines{});
}

TEST_F(FakeVm, LibraryWithOnlyCreateJavaVMIsNotValid) {
  ExpectInvalidEveryTime(Runtime(FAKEJVM_ONLY_CREATE_LIB));
  EXPECT_EQ(Log(), Lines{});
}

TEST_F(FakeVm, LibraryWithoutCreateJavaVMIsNotValid) {
  ExpectInvalidEveryTime(Runtime(FAKEJVM_NO_CREATE_LIB));
  EXPECT_EQ(Log(), Lines{});
}

TEST_F(FakeVm, FileThatIsNoLibraryCannotBeLoaded) {
  const std::string notLibrary = Dir + "lib/server/libjvm.so";
  std::filesystem::create_directories(Dir + "lib/server");
  testsupport::WriteText(notLibrary, "this is not a shared library\n");
  TJavaRuntime* runtime = Runtime(notLibrary);
  for (int attempt = 0; attempt < 2; ++attempt) {
    ExpectRaises<EJavaRuntimeCreation>([&] { runtime->EnsureVM(); },
                                       "Could not load DLL " + notLibrary);
    EXPECT_FALSE(runtime->LibHandle.Loaded());
  }
}

// ---- RunMain --------------------------------------------------------------------------

TEST_F(FakeVm, RunMainCallsInTheOrderGiven) {
  Runtime(FAKEJVM_LIB)->RunMain("a.b.Main", nullptr);
  const TStringList args{"one two  three ", "", "x"};
  TJavaRuntime::Instance()->RunMain("Plain", &args);

  Lines calls;
  for (const std::string& line : Log())
    if (line.rfind("create", 0) != 0 && line.rfind("defaults", 0) != 0 &&
        line.rfind("option", 0) != 0)
      calls.push_back(line);
  EXPECT_EQ(calls, (Lines{
                       // First run: no exception check before the first call.
                       "findclass a/b/Main",
                       "getstaticmethodid a/b/Main main ([Ljava/lang/String;)V",
                       "findclass java/lang/String",
                       "newglobalref class java/lang/String",
                       "newobjectarray length=0 class=java/lang/String init=",
                       "callstaticvoidmethod a/b/Main main ([Ljava/lang/String;)V",
                       "main argc=0",
                       "deletelocalref array",
                       // Second run: the String class is served from its global reference.
                       "exceptionoccurred none",
                       "findclass Plain",
                       "getstaticmethodid Plain main ([Ljava/lang/String;)V",
                       "newobjectarray length=3 class=java/lang/String init=",
                       "callstaticvoidmethod Plain main ([Ljava/lang/String;)V",
                       "main argc=3",
                       "main arg[0]=one two  three ",
                       "main arg[1]=",
                       "main arg[2]=x",
                       "deletelocalref array",
                   }));
}

// The class name and the arguments reach the VM in modified UTF-8: a character beyond
// U+FFFF as its surrogate pair, other text and invalid bytes as they are.
TEST_F(FakeVm, TextReachesTheVMInModifiedUtf8) {
  const std::string name =
      "p\xC3\xA4"
      "ck.M\xE2\x82\xAC\xF0\x9F\x98\x80";  // "päck.M€😀" in UTF-8
  const TStringList args{
      "Gr\xC3\xBC\xC3\x9F"
      "e",
      "\xFF\xFE raw", "x\xF0\x9F\x98\x80y"};
  Runtime(FAKEJVM_LIB)->RunMain(name, &args);
  EXPECT_EQ(Matching("findclass p"), (Lines{"findclass p\xC3\xA4"
                                            "ck/M\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80"}));
  EXPECT_EQ(Matching("main arg"),
            (Lines{"main argc=3",
                   "main arg[0]=Gr\xC3\xBC\xC3\x9F"
                   "e",
                   "main arg[1]=\xFF\xFE raw", "main arg[2]=x\xED\xA0\xBD\xED\xB8\x80y"}));
}

// A failed look-up leaves its Java exception pending; the next RunMain clears it before
// its first JNI call (the fake aborts on any other call while one is pending).
TEST_F(FakeVm, MissingClassThenNextRunClearsTheException) {
  ::setenv(fakejvm::MissingClassVar, "a/b/Missing", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  ExpectRaises<EJavaClassNotFound>([&] { runtime->RunMain("a.b.Missing", nullptr); },
                                   "Could not find class a.b.Missing");
  EXPECT_EQ(Log().back(), "findclass a/b/Missing");
  ExpectRaises<EJavaClassNotFound>([&] { runtime->RunMain("", nullptr); }, "Could not find class ");
  runtime->RunMain("a.b.Main", nullptr);

  const Lines log = Log();
  const auto first = std::find(log.begin(), log.end(), "findclass a/b/Missing");
  ASSERT_GE(log.end() - first, 9);
  EXPECT_EQ(
      Lines(first, first + 9),
      (Lines{"findclass a/b/Missing", "exceptionoccurred java/lang/NoClassDefFoundError",
             "exceptionclear", "deletelocalref throwable java/lang/NoClassDefFoundError",
             "findclass ", "exceptionoccurred java/lang/NoClassDefFoundError", "exceptionclear",
             "deletelocalref throwable java/lang/NoClassDefFoundError", "findclass a/b/Main"}));
  EXPECT_EQ(Matching("main argc"), (Lines{"main argc=0"}));
}

TEST_F(FakeVm, NoMainThenNextRunClearsTheException) {
  ::setenv(fakejvm::NoMainVar, "1", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  ExpectRaises<EJavaMethodNotFound>([&] { runtime->RunMain("a.b.Main", nullptr); },
                                    "Could not find main method in class a.b.Main");
  EXPECT_EQ(Log().back(), "getstaticmethodid a/b/Main main ([Ljava/lang/String;)V");
  ::unsetenv(fakejvm::NoMainVar);
  runtime->RunMain("a.b.Main", nullptr);
  EXPECT_EQ(Matching("exception"),
            (Lines{"exceptionoccurred java/lang/NoSuchMethodError", "exceptionclear"}));
  EXPECT_EQ(Matching("main argc"), (Lines{"main argc=0"}));
}

TEST_F(FakeVm, ThrowingMainReturnsNormallyAndNextRunClears) {
  ::setenv(fakejvm::ThrowMainVar, "1", 1);
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  runtime->RunMain("a.b.Main", nullptr);  // returns; nothing is reported
  EXPECT_EQ(Log().back(), "deletelocalref array");
  EXPECT_TRUE(Matching("exception").empty());
  ::unsetenv(fakejvm::ThrowMainVar);
  runtime->RunMain("a.b.Main", nullptr);
  EXPECT_EQ(Matching("exception"),
            (Lines{"exceptionoccurred java/lang/RuntimeException", "exceptionclear"}));
  EXPECT_EQ(Matching("main argc").size(), 2u);
}

// ---- The environment slot -------------------------------------------------------------

TEST_F(FakeVm, OtherThreadHasNoEnvironment) {
  TJavaRuntime* runtime = Runtime(FAKEJVM_LIB);
  JNIEnv* env = CurrentEnv();  // creates the VM
  const std::size_t logged = Log().size();
  std::string message;
  JNIEnv* otherSlot = reinterpret_cast<JNIEnv*>(1);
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
  EXPECT_EQ(Log().size(), logged);  // no second VM was asked for
  EXPECT_EQ(CurrentEnv(), env);
  EXPECT_NE(runtime->VM, nullptr);
}

TEST_F(FakeVm, SetThreadEnvReplacesThisThreadsSlotOnly) {
  JNIEnv* first = reinterpret_cast<JNIEnv*>(0x1000);
  JNIEnv* second = reinterpret_cast<JNIEnv*>(0x2000);
  EXPECT_EQ(ThreadEnv(), nullptr);
  TJavaVM::SetThreadEnv(first);
  EXPECT_EQ(ThreadEnv(), first);
  EXPECT_EQ(CurrentEnv(), first);  // a filled slot is served without the runtime
  TJavaVM::SetThreadEnv(second);
  EXPECT_EQ(ThreadEnv(), second);
  JNIEnv* seen = first;
  std::thread([&] { seen = ThreadEnv(); }).join();
  EXPECT_EQ(seen, nullptr);
  TJavaVM::SetThreadEnv(nullptr);
}

}  // namespace

namespace {

// ---- The library loader ---------------------------------------------------------------

TEST(DynamicLibrary, LoadsResolvesAndMovesOwnership) {
  platform::DynamicLibrary library;
  EXPECT_FALSE(library.Loaded());
  EXPECT_EQ(library.Symbol("JNI_CreateJavaVM"), nullptr);
  ASSERT_TRUE(library.Load(FAKEJVM_NO_CREATED_VMS_LIB)) << platform::DynamicLibrary::LastError();
  EXPECT_NE(library.Symbol("JNI_CreateJavaVM"), nullptr);
  EXPECT_EQ(library.Symbol("JNI_GetCreatedJavaVMs"), nullptr);

  platform::DynamicLibrary moved(std::move(library));
  EXPECT_FALSE(library.Loaded());
  ASSERT_TRUE(moved.Loaded());
  EXPECT_NE(moved.Symbol("JNI_GetDefaultJavaVMInitArgs"), nullptr);

  platform::DynamicLibrary other;
  ASSERT_TRUE(other.Load(FAKEJVM_ONLY_CREATE_LIB));
  other = std::move(moved);  // releases the only-create library, takes over the other
  EXPECT_FALSE(moved.Loaded());
  EXPECT_NE(other.Symbol("JNI_GetDefaultJavaVMInitArgs"), nullptr);
}

TEST(DynamicLibrary, FailedLoadLeavesItEmptyWithAReason) {
  platform::DynamicLibrary library;
  ASSERT_TRUE(library.Load(FAKEJVM_ONLY_CREATE_LIB));
  EXPECT_FALSE(library.Load(std::string(VM_TEST_WORK_DIR) + "/no-such-library.so"));
  EXPECT_FALSE(library.Loaded());
  EXPECT_NE(platform::DynamicLibrary::LastError().find("no-such-library.so"), std::string::npos);
}

}  // namespace
