// A fake Java runtime library (libjvm.so) for the tests: the three invocation exports
// and a small JNI function table that record what they were handed (FakeJvmLog.h has the
// log format and the switches). Every JNI or invocation function it does not offer logs
// "unexpected call <name>" and aborts the process.
//
// Built in variants that lack exports, chosen by compile definitions:
//   FAKEJVM_WITHOUT_GET_CREATED_VMS  no JNI_GetCreatedJavaVMs
//   FAKEJVM_ONLY_CREATE              JNI_CreateJavaVM only
//   FAKEJVM_WITHOUT_CREATE           no JNI_CreateJavaVM
#define JNI_IMPLEMENTING_RUNTIME 1

#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FakeJvmLog.h"
#include "javahost/jni.h"

namespace {

// ---- Switches and the log -------------------------------------------------------------

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

int EnvNumber(const char* name, int fallback) {
  const std::string text = EnvText(name);
  return text.empty() ? fallback : std::atoi(text.c_str());
}

void Log(const std::string& line) {
  const std::string path = EnvText(fakejvm::kLogVar);
  if (path.empty()) return;
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

[[noreturn]] void Fail(const std::string& line) {
  Log(line);
  std::fprintf(stderr, "fakejvm: %s\n", line.c_str());
  std::fflush(stderr);
  std::abort();
}

// A number or an address in hexadecimal, the same width on every platform.
std::string Hex(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIx64, value);
  return text;
}

std::string Text(const char* s) {
  return s != nullptr ? std::string(s) : std::string("(null)");
}

// ---- Objects --------------------------------------------------------------------------
// Every handle is a pointer to one of these; none is ever freed (a test process is short).

struct Object {
  enum Kind { kClass, kString, kArray, kThrowable } kind;
  std::string text;  // class name, string bytes or exception class
  std::vector<Object*> elements;
};

struct Method {
  std::string cls, name, sig;
};

// Every object made, so that all stay reachable (a leak checker stays quiet).
std::vector<void*>& Made() {
  static auto* made = new std::vector<void*>;
  return *made;
}

Object* Make(Object::Kind kind, std::string text) {
  auto* o = new Object{kind, std::move(text), {}};
  Made().push_back(o);
  return o;
}
Object* Obj(jobject o) {
  return reinterpret_cast<Object*>(o);
}
jobject Handle(Object* o) {
  return reinterpret_cast<jobject>(o);
}

std::string Describe(jobject handle) {
  Object* o = Obj(handle);
  if (o == nullptr) return "null";
  switch (o->kind) {
    case Object::kClass:
      return "class " + o->text;
    case Object::kString:
      return "string " + o->text;
    case Object::kArray:
      return "array";
    case Object::kThrowable:
      return "throwable " + o->text;
  }
  return "?";
}

Object* gPending = nullptr;  // the pending Java exception, if any

// ---- The environment and the VM -------------------------------------------------------

JNINativeInterface_ gFunctions{};
JNIEnv gEnv = &gFunctions;
JNIInvokeInterface_ gInvoke{};
JavaVM gVm = &gInvoke;
bool gCreated = false;

void CheckCall(JNIEnv* env, const char* function) {
  if (env != &gEnv) Fail(std::string("error wrong environment passed to ") + function);
  if (gPending != nullptr) Fail(std::string("error call with pending exception: ") + function);
}

// ---- The JNI functions offered --------------------------------------------------------

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
  CheckCall(env, "FindClass");
  const std::string text = Text(name);
  Log("findclass " + text);
  if (text.empty() || text == EnvText(fakejvm::kMissingClassVar)) {
    gPending = Make(Object::kThrowable, "java/lang/NoClassDefFoundError");
    return nullptr;
  }
  return Handle(Make(Object::kClass, text));
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
  CheckCall(env, "GetStaticMethodID");
  if (Obj(cls) == nullptr || Obj(cls)->kind != Object::kClass)
    Fail("error GetStaticMethodID on " + Describe(cls));
  Log("getstaticmethodid " + Obj(cls)->text + " " + Text(name) + " " + Text(sig));
  if (EnvText(fakejvm::kNoMainVar) == "1") {
    gPending = Make(Object::kThrowable, "java/lang/NoSuchMethodError");
    return nullptr;
  }
  auto* method = new Method{Obj(cls)->text, Text(name), Text(sig)};
  Made().push_back(method);
  return reinterpret_cast<jmethodID>(method);
}

jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf) {
  CheckCall(env, "NewStringUTF");
  if (utf == nullptr) Fail("error NewStringUTF(null)");
  return Handle(Make(Object::kString, utf));
}

jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize len, jclass cls, jobject init) {
  CheckCall(env, "NewObjectArray");
  if (Obj(cls) == nullptr || Obj(cls)->kind != Object::kClass)
    Fail("error NewObjectArray of " + Describe(cls));
  if (len < 0) Fail("error NewObjectArray length " + std::to_string(len));
  std::string initText = "(null)";
  if (Obj(init) != nullptr) initText = Obj(init)->text;
  Log("newobjectarray length=" + std::to_string(len) + " class=" + Obj(cls)->text +
      " init=" + initText);
  Object* array = Make(Object::kArray, Obj(cls)->text);
  array->elements.assign(static_cast<size_t>(len), Obj(init));
  return Handle(array);
}

void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
  CheckCall(env, "SetObjectArrayElement");
  Object* a = Obj(array);
  if (a == nullptr || a->kind != Object::kArray) Fail("error SetObjectArrayElement on non-array");
  if (index < 0 || static_cast<size_t>(index) >= a->elements.size())
    Fail("error SetObjectArrayElement index " + std::to_string(index) + " out of range");
  a->elements[static_cast<size_t>(index)] = Obj(value);
}

// With the variable `name` set, the calling thread is blocked (as a long main or a slow
// VM start blocks it) until the file it names exists, at most two minutes; `what` says
// where, in the log.
void WaitForFile(const char* name, const std::string& what) {
  const std::string path = EnvText(name);
  if (path.empty()) return;
  Log(what + " waiting");
  for (int i = 0; i < 12000 && ::access(path.c_str(), F_OK) != 0; ++i) ::usleep(10000);
  Log(what + " resumed");
}

void WaitInMain() {
  WaitForFile(fakejvm::kMainWaitVar, "main");
}

void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID methodID, va_list args) {
  CheckCall(env, "CallStaticVoidMethodV");
  auto* method = reinterpret_cast<Method*>(methodID);
  if (method == nullptr || Obj(cls) == nullptr) Fail("error CallStaticVoidMethodV without method");
  Log("callstaticvoidmethod " + Obj(cls)->text + " " + method->name + " " + method->sig);
  Object* array = Obj(va_arg(args, jobject));
  if (array == nullptr || array->kind != Object::kArray) {
    Log("main argument is not an array: " + Describe(Handle(array)));
  } else {
    Log("main argc=" + std::to_string(array->elements.size()));
    for (size_t i = 0; i < array->elements.size(); ++i) {
      Object* e = array->elements[i];
      Log("main arg[" + std::to_string(i) + "]=" + (e != nullptr ? e->text : "(null)"));
    }
  }
  WaitInMain();
  if (EnvText(fakejvm::kThrowMainVar) == "1") {
    gPending = Make(Object::kThrowable, "java/lang/RuntimeException");
    Log("main threw java/lang/RuntimeException");
  }
}

void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj) {
  if (env != &gEnv) Fail("error wrong environment passed to DeleteLocalRef");
  Log("deletelocalref " + Describe(obj));
}

jobject JNICALL NewGlobalRef(JNIEnv* env, jobject obj) {
  CheckCall(env, "NewGlobalRef");
  Log("newglobalref " + Describe(obj));
  return obj;
}

jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
  if (env != &gEnv) Fail("error wrong environment passed to ExceptionOccurred");
  Log("exceptionoccurred " + (gPending != nullptr ? gPending->text : std::string("none")));
  // A new local reference to the pending exception.
  return gPending != nullptr ? Handle(Make(Object::kThrowable, gPending->text)) : nullptr;
}

void JNICALL ExceptionClear(JNIEnv* env) {
  if (env != &gEnv) Fail("error wrong environment passed to ExceptionClear");
  Log("exceptionclear");
  gPending = nullptr;
}

// ---- Every other slot -----------------------------------------------------------------

const char* const kFunctionNames[] = {
    "reserved0",       "reserved1", "reserved2", "reserved3",
#define JNI_FUNCTION(name) #name,
#include "JniFunctionNames.def"
#undef JNI_FUNCTION
    "IsVirtualThread",
};
constexpr size_t kFunctionSlots = sizeof kFunctionNames / sizeof kFunctionNames[0];
static_assert(sizeof(JNINativeInterface_) == kFunctionSlots * sizeof(void*),
              "the name list and the function table differ in length");

const char* const kInvokeNames[] = {
    "reserved0",           "reserved1",           "reserved2", "DestroyJavaVM",
    "AttachCurrentThread", "DetachCurrentThread", "GetEnv",    "AttachCurrentThreadAsDaemon"};
constexpr size_t kInvokeSlots = sizeof kInvokeNames / sizeof kInvokeNames[0];
static_assert(sizeof(JNIInvokeInterface_) == kInvokeSlots * sizeof(void*),
              "the name list and the invocation table differ in length");

// Called through a slot of another type: it takes no parameters and never returns.
template <size_t N>
void JNICALL UnexpectedFunction() {
  Fail(std::string("unexpected call ") + kFunctionNames[N]);
}
template <size_t N>
void JNICALL UnexpectedInvoke() {
  Fail(std::string("unexpected call ") + kInvokeNames[N]);
}

template <size_t... N>
void FillFunctionStubs(void** slots, std::index_sequence<N...>) {
  ((slots[N] = reinterpret_cast<void*>(&UnexpectedFunction<N>)), ...);
}
template <size_t... N>
void FillInvokeStubs(void** slots, std::index_sequence<N...>) {
  ((slots[N] = reinterpret_cast<void*>(&UnexpectedInvoke<N>)), ...);
}

[[maybe_unused]] void BuildTables() {
  static bool built = false;
  if (built) return;
  built = true;
  FillFunctionStubs(reinterpret_cast<void**>(&gFunctions),
                    std::make_index_sequence<kFunctionSlots>{});
  FillInvokeStubs(reinterpret_cast<void**>(&gInvoke), std::make_index_sequence<kInvokeSlots>{});
  gFunctions.reserved0 = gFunctions.reserved1 = gFunctions.reserved2 = gFunctions.reserved3 =
      nullptr;
  gInvoke.reserved0 = gInvoke.reserved1 = gInvoke.reserved2 = nullptr;

  gFunctions.FindClass = FindClass;
  gFunctions.GetStaticMethodID = GetStaticMethodID;
  gFunctions.NewStringUTF = NewStringUTF;
  gFunctions.NewObjectArray = NewObjectArray;
  gFunctions.SetObjectArrayElement = SetObjectArrayElement;
  gFunctions.CallStaticVoidMethodV = CallStaticVoidMethodV;
  gFunctions.DeleteLocalRef = DeleteLocalRef;
  gFunctions.NewGlobalRef = NewGlobalRef;
  gFunctions.ExceptionOccurred = ExceptionOccurred;
  gFunctions.ExceptionClear = ExceptionClear;
}

// ---- The JDK 1.1 record ---------------------------------------------------------------

jint JNICALL DefaultVfprintf(FILE* fp, const char* format, va_list args) {
  return std::vfprintf(fp, format, args);
}
void JNICALL DefaultExit(jint code) {
  std::exit(code);
}
void JNICALL DefaultAbort(void) {
  std::abort();
}

[[maybe_unused]] char* gDefaultProperties[] = {const_cast<char*>("fake.default=1"), nullptr};
[[maybe_unused]] char gDefaultClassPath[] = "fake-default-classpath";

template <typename Hook>
std::string HookText(Hook hook, Hook own) {
  if (hook == nullptr) return "null";
  return hook == own ? "default" : "other";
}

[[maybe_unused]] void LogJdk11Record(const JDK1_1InitArgs& a) {
  Log("create version=" + Hex(static_cast<std::uint64_t>(a.version)) + " properties=" +
      (a.properties == nullptr ? "null" : "set") + " checkSource=" + std::to_string(a.checkSource) +
      " nativeStackSize=" + std::to_string(a.nativeStackSize) + " javaStackSize=" +
      std::to_string(a.javaStackSize) + " minHeapSize=" + std::to_string(a.minHeapSize) +
      " maxHeapSize=" + std::to_string(a.maxHeapSize) + " verifyMode=" +
      std::to_string(a.verifyMode) + " vfprintf=" + HookText(a.vfprintf, &DefaultVfprintf) +
      " exit=" + HookText(a.exit, &DefaultExit) + " abort=" + HookText(a.abort, &DefaultAbort) +
      " enableClassGC=" + std::to_string(a.enableClassGC) + " enableVerboseGC=" +
      std::to_string(a.enableVerboseGC) + " disableAsyncGC=" + std::to_string(a.disableAsyncGC) +
      " verbose=" + std::to_string(a.verbose) + " debugging=" + std::to_string(a.debugging) +
      " debugPort=" + std::to_string(a.debugPort));
  Log("classpath " + Text(a.classpath));
}

// The hook of that name among the Java 2 record's options, or null.
[[maybe_unused]] void* Java2Hook(const JavaVMInitArgs& a, const std::string& name) {
  for (jint i = 0; i < a.nOptions && a.options != nullptr; ++i)
    if (Text(a.options[i].optionString) == name) return a.options[i].extraInfo;
  return nullptr;
}

// Ends the process during the creation when the switch asks for it (FakeJvmLog.h).
[[maybe_unused]] void EndInCreateIfAsked(void* args, bool jdk11) {
  const std::string how = EnvText(fakejvm::kEndInCreateVar);
  if (how.empty()) return;
  std::fputs("fake: cannot create\n", stderr);
  std::fflush(stderr);
  std::fputs("fake: no heap\n", stdout);
  std::fflush(stdout);
  Log("create ends the process: " + how);
  if (how == "exit") std::exit(1);
  void* hook = nullptr;
  if (jdk11) {
    auto* a = static_cast<JDK1_1InitArgs*>(args);
    hook =
        how == "abort-hook" ? reinterpret_cast<void*>(a->abort) : reinterpret_cast<void*>(a->exit);
  } else {
    hook = Java2Hook(*static_cast<JavaVMInitArgs*>(args), how == "abort-hook" ? "abort" : "exit");
  }
  if (hook != nullptr && how == "exit-hook-thread")
    std::thread([hook] { reinterpret_cast<void(JNICALL*)(jint)>(hook)(7); }).join();
  if (hook != nullptr && how == "abort-hook") reinterpret_cast<void(JNICALL*)()>(hook)();
  if (hook != nullptr && how == "exit-hook") reinterpret_cast<void(JNICALL*)(jint)>(hook)(1);
  std::_Exit(1);
}

[[maybe_unused]] void LogJava2Record(const JavaVMInitArgs& a) {
  Log("create version=" + Hex(static_cast<std::uint64_t>(a.version)) + " nOptions=" +
      std::to_string(a.nOptions) + " ignoreUnrecognized=" + std::to_string(a.ignoreUnrecognized));
  Log("options-at " + Hex(reinterpret_cast<std::uintptr_t>(a.options)));
  for (jint i = 0; i < a.nOptions && a.options != nullptr; ++i) {
    Log("option " + Text(a.options[i].optionString));
    if (a.options[i].extraInfo != nullptr) Log("option-extrainfo " + std::to_string(i) + " set");
  }
}

char gScribble[] = "scribbled";

// What a careless library might leave behind in a record it refused.
[[maybe_unused]] void Scribble(void* args, bool jdk11) {
  if (jdk11) {
    auto* a = static_cast<JDK1_1InitArgs*>(args);
    a->checkSource = 9;
    a->verifyMode = 9;
    a->verbose = 9;
    a->classpath = gScribble;
  } else {
    auto* a = static_cast<JavaVMInitArgs*>(args);
    if (a->options != nullptr && a->nOptions > 0) a->options[0].optionString = gScribble;
    a->version = 0;
    a->nOptions = 0;
    a->ignoreUnrecognized = 0;
  }
}

}  // namespace

// ---- The exports ----------------------------------------------------------------------

extern "C" {

#if !defined(FAKEJVM_ONLY_CREATE)
JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args) {
  const jint version = *static_cast<jint*>(args);
  Log("defaults version=" + Hex(static_cast<std::uint64_t>(version)));
  const jint result = EnvNumber(fakejvm::kDefaultsResultVar, JNI_OK);
  Log("defaults result=" + std::to_string(result));
  if (result != JNI_OK || version != JNI_VERSION_1_1) return result;
  auto* a = static_cast<JDK1_1InitArgs*>(args);
  a->properties = gDefaultProperties;
  a->checkSource = 2;
  a->nativeStackSize = 131072;
  a->javaStackSize = 262144;
  a->minHeapSize = 1048576;
  a->maxHeapSize = 16777216;
  a->verifyMode = 2;
  a->classpath = gDefaultClassPath;
  a->vfprintf = DefaultVfprintf;
  a->exit = DefaultExit;
  a->abort = DefaultAbort;
  a->enableClassGC = 1;
  a->enableVerboseGC = 1;
  a->disableAsyncGC = 1;
  a->verbose = 1;
  a->debugging = JNI_FALSE;
  a->debugPort = 8000;
  return result;
}
#endif

#if !defined(FAKEJVM_WITHOUT_CREATE)
JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args) {
  static int attempts = 0;
  BuildTables();
  const bool jdk11 = *static_cast<jint*>(args) == JNI_VERSION_1_1;
  if (jdk11)
    LogJdk11Record(*static_cast<JDK1_1InitArgs*>(args));
  else
    LogJava2Record(*static_cast<JavaVMInitArgs*>(args));
  if (gCreated) {
    Log("create refused");
    return JNI_EEXIST;
  }
  ++attempts;
  EndInCreateIfAsked(args, jdk11);
  if (attempts <= EnvNumber(fakejvm::kFailCreateVar, 0)) {
    Log("create failed");
    Scribble(args, jdk11);
    return JNI_ERR;
  }
  WaitForFile(fakejvm::kCreateWaitVar, "create");
  gCreated = true;
  gPending = nullptr;
  *pvm = &gVm;
  *penv = &gEnv;
  Log("create ok");
  return JNI_OK;
}
#endif

#if !defined(FAKEJVM_ONLY_CREATE) && !defined(FAKEJVM_WITHOUT_GET_CREATED_VMS)
JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vmBuf, jsize bufLen, jsize* nVMs) {
  Log("getcreatedvms");
  const jsize count = gCreated ? 1 : 0;
  if (gCreated && bufLen > 0) vmBuf[0] = &gVm;
  if (nVMs != nullptr) *nVMs = count;
  return JNI_OK;
}
#endif

}  // extern "C"
