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

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// ---- Switches and the log -------------------------------------------------------------

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// An unset variable and an empty one both give `fallback`. Text that does not start with a number
// becomes 0 through atoi, not the fallback.
int EnvNumber(const char* name, int fallback) {
  const std::string text = EnvText(name);
  return text.empty() ? fallback : std::atoi(text.c_str());
}

// The file is opened, appended to and closed for each line, so a line is on its way to disk before
// an abort or _Exit that follows, and a reader can follow the log while the process is blocked.
// The path is read again on each call, and without one nothing is logged.
void Log(const std::string& line) {
  const std::string path = EnvText(fakejvm::LogVar);
  if (path.empty()) return;
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

// The log line comes first, because abort ends the process without returning here. Being noreturn,
// it lets callers use a checked value right after the check with no else branch.
[[noreturn]] void Fail(const std::string& line) {
  Log(line);
  std::fprintf(stderr, "fakejvm: %s\n", line.c_str());
  std::fflush(stderr);
  std::abort();
}

// A number or an address in hexadecimal, the same width on every platform.
std::string Hex(std::uint64_t value) {
  // The longest result is "0x", 16 digits and the terminator, 19 characters, so 32 are enough.
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIx64, value);
  return text;
}

// Callers may hand over null pointers, from which a std::string must not be built; the log shows
// them as "(null)".
std::string Text(const char* s) {
  return s != nullptr ? std::string(s) : std::string("(null)");
}

// ---- Objects --------------------------------------------------------------------------
// Every handle is a pointer to one of these; none is ever freed (a test process is short).

struct Object {
  // An Array keeps the name of its element class in `text`.
  enum Kind { Class, String, Array, Throwable } kind;
  std::string text;  // class name, string bytes or exception class
  // Filled for arrays only. Entries may be null, and several may point at the same object.
  std::vector<Object*> elements;
};

// What a jmethodID points to. GetStaticMethodID fills it with copies, so it does not depend on the
// caller's strings, and CallStaticVoidMethodV reads it back.
struct Method {
  std::string cls, name, sig;
};

// Every object made, so that all stay reachable (a leak checker stays quiet).
std::vector<void*>& Made() {
  // The vector itself is never deleted: a static object would be destroyed at exit, and its
  // entries would then no longer be reachable from anywhere.
  static auto* made = new std::vector<void*>;
  return *made;
}

// Each call makes a new object, so looking up the same class twice gives two different handles.
// Compare `text`, not pointers, to see whether two handles mean the same thing.
Object* Make(Object::Kind kind, std::string text) {
  auto* o = new Object{kind, std::move(text), {}};
  Made().push_back(o);
  return o;
}
// Handles are plain casted pointers, so a null handle becomes a null Object and back. Only handles
// made by this library may be passed in, as nothing here can recognise a foreign one.
Object* Obj(jobject o) {
  return reinterpret_cast<Object*>(o);
}
jobject Handle(Object* o) {
  return reinterpret_cast<jobject>(o);
}

// Gives the log form of a handle, for instance "class java/lang/String" or "null". It accepts
// null, so error messages can use it on the very handle that failed a check.
std::string Describe(jobject handle) {
  Object* o = Obj(handle);
  if (o == nullptr) return "null";
  switch (o->kind) {
    case Object::Class:
      return "class " + o->text;
    case Object::String:
      return "string " + o->text;
    case Object::Array:
      return "array";
    case Object::Throwable:
      return "throwable " + o->text;
  }
  return "?";
}

// Set by FindClass, GetStaticMethodID and CallStaticVoidMethodV, and reset by ExceptionClear and
// by a successful creation. While it is set, any function that starts with CheckCall aborts the
// process.
Object* PendingException = nullptr;  // the pending Java exception, if any

// ---- The environment and the VM -------------------------------------------------------

JNINativeInterface_ Functions{};
// A JNIEnv is itself a pointer to the function table, so the address of this variable is the
// JNIEnv* handed out. There is one for the whole process, and the address comparison in CheckCall
// relies on that.
JNIEnv Env = &Functions;
JNIInvokeInterface_ Invoke{};
JavaVM Vm = &Invoke;
// Set once by JNI_CreateJavaVM and never reset: DestroyJavaVM is one of the aborting stubs, so a
// process gets one VM at most.
bool Created = false;

// Holds callers to the JNI rule that ordinary functions must not be called while an exception is
// pending. DeleteLocalRef, ExceptionOccurred and ExceptionClear are allowed then, so they check
// only the environment and do not call this.
void CheckCall(JNIEnv* env, const char* function) {
  if (env != &Env) Fail(std::string("error wrong environment passed to ") + function);
  if (PendingException != nullptr)
    Fail(std::string("error call with pending exception: ") + function);
}

// ---- The JNI functions offered --------------------------------------------------------

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
  CheckCall(env, "FindClass");
  const std::string text = Text(name);
  Log("findclass " + text);
  // The empty name always fails. With the switch unset the comparison is against an empty text,
  // which only the empty name could equal, so every other class is found.
  if (text.empty() || text == EnvText(fakejvm::MissingClassVar)) {
    PendingException = Make(Object::Throwable, "java/lang/NoClassDefFoundError");
    return nullptr;
  }
  return Handle(Make(Object::Class, text));
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
  CheckCall(env, "GetStaticMethodID");
  if (Obj(cls) == nullptr || Obj(cls)->kind != Object::Class)
    Fail("error GetStaticMethodID on " + Describe(cls));
  Log("getstaticmethodid " + Obj(cls)->text + " " + Text(name) + " " + Text(sig));
  // As in a real VM, a failed lookup returns null and also leaves an exception pending, which the
  // caller must clear before its next ordinary call.
  if (EnvText(fakejvm::NoMainVar) == "1") {
    PendingException = Make(Object::Throwable, "java/lang/NoSuchMethodError");
    return nullptr;
  }
  auto* method = new Method{Obj(cls)->text, Text(name), Text(sig)};
  Made().push_back(method);
  return reinterpret_cast<jmethodID>(method);
}

// The bytes are kept exactly as given and not logged here; they show up when CallStaticVoidMethodV
// logs the elements of its array.
jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf) {
  CheckCall(env, "NewStringUTF");
  if (utf == nullptr) Fail("error NewStringUTF(null)");
  return Handle(Make(Object::String, utf));
}

jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize len, jclass cls, jobject init) {
  CheckCall(env, "NewObjectArray");
  if (Obj(cls) == nullptr || Obj(cls)->kind != Object::Class)
    Fail("error NewObjectArray of " + Describe(cls));
  if (len < 0) Fail("error NewObjectArray length " + std::to_string(len));
  std::string initText = "(null)";
  if (Obj(init) != nullptr) initText = Obj(init)->text;
  Log("newobjectarray length=" + std::to_string(len) + " class=" + Obj(cls)->text +
      " init=" + initText);
  Object* array = Make(Object::Array, Obj(cls)->text);
  // All elements start as the same pointer. With length 3 and an empty string as `init`, three
  // entries share one object until SetObjectArrayElement replaces them one by one.
  array->elements.assign(static_cast<size_t>(len), Obj(init));
  return Handle(array);
}

void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
  CheckCall(env, "SetObjectArrayElement");
  Object* a = Obj(array);
  if (a == nullptr || a->kind != Object::Array) Fail("error SetObjectArrayElement on non-array");
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. An array of length 2 accepts 0 and 1.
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
  // 12000 rounds of 10 ms make 120 seconds. When the time runs out the thread goes on just as if
  // the file had appeared, and "resumed" is logged in both cases.
  for (int i = 0; i < 12000 && ::access(path.c_str(), F_OK) != 0; ++i) ::usleep(10000);
  Log(what + " resumed");
}

void WaitInMain() {
  WaitForFile(fakejvm::MainWaitVar, "main");
}

void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID methodID, va_list args) {
  CheckCall(env, "CallStaticVoidMethodV");
  auto* method = reinterpret_cast<Method*>(methodID);
  if (method == nullptr || Obj(cls) == nullptr) Fail("error CallStaticVoidMethodV without method");
  Log("callstaticvoidmethod " + Obj(cls)->text + " " + method->name + " " + method->sig);
  // Exactly one object is taken from the argument list, whatever signature the method was looked
  // up with.
  Object* array = Obj(va_arg(args, jobject));
  // A wrong argument is logged and the call goes on, unlike the misuse checks above, which abort.
  if (array == nullptr || array->kind != Object::Array) {
    Log("main argument is not an array: " + Describe(Handle(array)));
  } else {
    Log("main argc=" + std::to_string(array->elements.size()));
    for (size_t i = 0; i < array->elements.size(); ++i) {
      Object* e = array->elements[i];
      Log("main arg[" + std::to_string(i) + "]=" + (e != nullptr ? e->text : "(null)"));
    }
  }
  // The wait comes after the arguments are logged, so a test can read them while main is still
  // blocked.
  WaitInMain();
  // The call returns normally with the exception left pending, as JNI does for a Java method that
  // threw. The caller learns of it only by asking ExceptionOccurred.
  if (EnvText(fakejvm::ThrowMainVar) == "1") {
    PendingException = Make(Object::Throwable, "java/lang/RuntimeException");
    Log("main threw java/lang/RuntimeException");
  }
}

// Only the log records the deletion. The object lives on, so using the handle afterwards is not
// detected.
void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj) {
  if (env != &Env) Fail("error wrong environment passed to DeleteLocalRef");
  Log("deletelocalref " + Describe(obj));
}

// The global reference is the same pointer as the local one, so only the log line tells that one
// was made.
jobject JNICALL NewGlobalRef(JNIEnv* env, jobject obj) {
  CheckCall(env, "NewGlobalRef");
  Log("newglobalref " + Describe(obj));
  return obj;
}

jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
  if (env != &Env) Fail("error wrong environment passed to ExceptionOccurred");
  Log("exceptionoccurred " +
      (PendingException != nullptr ? PendingException->text : std::string("none")));
  // A new local reference to the pending exception.
  return PendingException != nullptr ? Handle(Make(Object::Throwable, PendingException->text))
                                     : nullptr;
}

// Does no harm when nothing is pending; the call is logged all the same.
void JNICALL ExceptionClear(JNIEnv* env) {
  if (env != &Env) Fail("error wrong environment passed to ExceptionClear");
  Log("exceptionclear");
  PendingException = nullptr;
}

// ---- Every other slot -----------------------------------------------------------------

const char* const FunctionNames[] = {
    "reserved0",       "reserved1", "reserved2", "reserved3",
#define JNI_FUNCTION(name) #name,
#include "JniFunctionNames.def"
#undef JNI_FUNCTION
    "IsVirtualThread",
};
// A name's position is its slot number, so the list must follow the order of the table. The
// assertion below catches a difference in length, not two names swapped.
constexpr size_t FunctionSlots = sizeof FunctionNames / sizeof FunctionNames[0];
static_assert(sizeof(JNINativeInterface_) == FunctionSlots * sizeof(void*),
              "the name list and the function table differ in length");

const char* const InvokeNames[] = {
    "reserved0",           "reserved1",           "reserved2", "DestroyJavaVM",
    "AttachCurrentThread", "DetachCurrentThread", "GetEnv",    "AttachCurrentThreadAsDaemon"};
constexpr size_t InvokeSlots = sizeof InvokeNames / sizeof InvokeNames[0];
static_assert(sizeof(JNIInvokeInterface_) == InvokeSlots * sizeof(void*),
              "the name list and the invocation table differ in length");

// Called through a slot of another type: it takes no parameters and never returns.
template <size_t N>
void JNICALL UnexpectedFunction() {
  // Each slot has its own instance of the template, and N is how a function called without usable
  // arguments still knows its name.
  Fail(std::string("unexpected call ") + FunctionNames[N]);
}
template <size_t N>
void JNICALL UnexpectedInvoke() {
  Fail(std::string("unexpected call ") + InvokeNames[N]);
}

// Writes the table as a plain array of pointers, one instance per index. `slots` must have room
// for the whole sequence, which the length assertions guarantee for both tables.
template <size_t... N>
void FillFunctionStubs(void** slots, std::index_sequence<N...>) {
  ((slots[N] = reinterpret_cast<void*>(&UnexpectedFunction<N>)), ...);
}
template <size_t... N>
void FillInvokeStubs(void** slots, std::index_sequence<N...>) {
  ((slots[N] = reinterpret_cast<void*>(&UnexpectedInvoke<N>)), ...);
}

// Runs at the start of every creation attempt but fills the tables only once. The order matters:
// stubs go into all slots first, then the reserved slots are emptied and the offered functions put
// in place; stubs written last would overwrite them.
[[maybe_unused]] void BuildTables() {
  static bool built = false;
  if (built) return;
  built = true;
  FillFunctionStubs(reinterpret_cast<void**>(&Functions),
                    std::make_index_sequence<FunctionSlots>{});
  FillInvokeStubs(reinterpret_cast<void**>(&Invoke), std::make_index_sequence<InvokeSlots>{});
  // JNI defines the reserved slots as null, so they do not keep their stubs.
  Functions.reserved0 = Functions.reserved1 = Functions.reserved2 = Functions.reserved3 = nullptr;
  Invoke.reserved0 = Invoke.reserved1 = Invoke.reserved2 = nullptr;

  Functions.FindClass = FindClass;
  Functions.GetStaticMethodID = GetStaticMethodID;
  Functions.NewStringUTF = NewStringUTF;
  Functions.NewObjectArray = NewObjectArray;
  Functions.SetObjectArrayElement = SetObjectArrayElement;
  Functions.CallStaticVoidMethodV = CallStaticVoidMethodV;
  Functions.DeleteLocalRef = DeleteLocalRef;
  Functions.NewGlobalRef = NewGlobalRef;
  Functions.ExceptionOccurred = ExceptionOccurred;
  Functions.ExceptionClear = ExceptionClear;
}

// ---- The JDK 1.1 record ---------------------------------------------------------------

jint JNICALL DefaultVfprintf(FILE* fp, const char* format, va_list args) {
  // This hook and the two below are the defaults of the JDK 1.1 record. HookText recognises them
  // by address.
  return std::vfprintf(fp, format, args);
}
void JNICALL DefaultExit(jint code) {
  std::exit(code);
}
void JNICALL DefaultAbort(void) {
  std::abort();
}

// The list ends with a null pointer. Only JNI_GetDefaultJavaVMInitArgs uses it, and one of the
// build variants leaves that export out.
[[maybe_unused]] char* DefaultProperties[] = {const_cast<char*>("fake.default=1"), nullptr};
[[maybe_unused]] char DefaultClassPath[] = "fake-default-classpath";

// Tells whether the caller kept the hook it got from JNI_GetDefaultJavaVMInitArgs ("default"), put
// in its own ("other") or cleared it ("null").
template <typename Hook>
std::string HookText(Hook hook, Hook own) {
  if (hook == nullptr) return "null";
  return hook == own ? "default" : "other";
}

// Writes all numbers on one line as name=value. The class path gets its own line, so blanks in it
// cannot be mixed up with the fields.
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
  // The first option of that name wins. A null option array is treated as empty even if the count
  // says otherwise, and an option without extra information gives null, just like one that is
  // absent.
  for (jint i = 0; i < a.nOptions && a.options != nullptr; ++i)
    if (Text(a.options[i].optionString) == name) return a.options[i].extraInfo;
  return nullptr;
}

// Ends the process during the creation when the switch asks for it (FakeJvmLog.h).
[[maybe_unused]] void EndInCreateIfAsked(void* args, bool jdk11) {
  // The switch takes "exit", "abort-hook", "exit-hook" or "exit-hook-thread". Any other text, a
  // hook that was not supplied and a hook that returns all end at _Exit(1), so this function
  // returns only when the switch is empty.
  const std::string how = EnvText(fakejvm::EndInCreateVar);
  if (how.empty()) return;
  std::fputs("fake: cannot create\n", stderr);
  // Flushed by hand because _Exit and abort need not write out buffered output, and the text would
  // be lost.
  std::fflush(stderr);
  std::fputs("fake: no heap\n", stdout);
  std::fflush(stdout);
  Log("create ends the process: " + how);
  if (how == "exit") std::exit(1);
  void* hook = nullptr;
  if (jdk11) {
    auto* a = static_cast<JDK1_1InitArgs*>(args);
    // The 1.1 record has a field for each hook, while the Java 2 record carries them as options
    // named "abort" and "exit". Both "exit-hook" forms select the exit hook.
    hook =
        how == "abort-hook" ? reinterpret_cast<void*>(a->abort) : reinterpret_cast<void*>(a->exit);
  } else {
    hook = Java2Hook(*static_cast<JavaVMInitArgs*>(args), how == "abort-hook" ? "abort" : "exit");
  }
  // Calls the exit hook with code 7 from a second thread, while the creating thread is blocked in
  // join. The plain "exit-hook" below uses code 1 on the creating thread itself.
  if (hook != nullptr && how == "exit-hook-thread")
    std::thread([hook] { reinterpret_cast<void(JNICALL*)(jint)>(hook)(7); }).join();
  if (hook != nullptr && how == "abort-hook") reinterpret_cast<void(JNICALL*)()>(hook)();
  if (hook != nullptr && how == "exit-hook") reinterpret_cast<void(JNICALL*)(jint)>(hook)(1);
  std::_Exit(1);
}

#ifdef _WIN32
// What a VM on Windows makes of an option's text: it reads it in the process's ANSI code
// page, and opens each class path entry by that name (its long name is the one the file
// system gives back). The result in UTF-8.
std::string AsReadByTheVM(const std::string& option) {
  // The first call only measures, the second converts. An empty text or a failed conversion gives
  // an empty string.
  const auto utf8 = [](const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                          nullptr, nullptr);
    return text;
  };
  const int units =
      MultiByteToWideChar(CP_ACP, 0, option.data(), static_cast<int>(option.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
  if (units > 0)
    MultiByteToWideChar(CP_ACP, 0, option.data(), static_cast<int>(option.size()), wide.data(),
                        units);
  const std::wstring prefix = L"-Djava.class.path=";
  // Options other than the class path are only converted. An option shorter than the prefix simply
  // compares unequal.
  if (wide.compare(0, prefix.size(), prefix) != 0) return utf8(wide);
  std::wstring read = prefix;
  std::size_t start = prefix.size();
  for (;;) {
    // For "-Djava.class.path=C:\A;C:\B" the prefix is 18 long: the first entry starts at 18, the
    // semicolon is found at 22, and the next entry starts at 23. For the last entry `end` is npos,
    // and substr cuts the oversized length to what is left.
    const std::size_t end = wide.find(L';', start);
    const std::wstring entry = wide.substr(start, end - start);
    std::wstring longName(32768, L'\0');
    const DWORD got = GetLongPathNameW(entry.c_str(), longName.data(), 32768);
    // GetLongPathNameW returns 0 when it fails, as for a path that does not exist, and the size it
    // needs when the buffer is too small. In both cases the entry is kept as it was read.
    read += got > 0 && got < 32768 ? longName.substr(0, got) : entry;
    if (end == std::wstring::npos) break;
    read += L';';
    start = end + 1;
  }
  return utf8(read);
}
#endif

[[maybe_unused]] void LogJava2Record(const JavaVMInitArgs& a) {
  Log("create version=" + Hex(static_cast<std::uint64_t>(a.version)) + " nOptions=" +
      std::to_string(a.nOptions) + " ignoreUnrecognized=" + std::to_string(a.ignoreUnrecognized));
  // The address lets the log of two attempts show whether the same option array was passed again.
  Log("options-at " + Hex(reinterpret_cast<std::uintptr_t>(a.options)));
  for (jint i = 0; i < a.nOptions && a.options != nullptr; ++i) {
    Log("option " + Text(a.options[i].optionString));
    if (a.options[i].extraInfo != nullptr) Log("option-extrainfo " + std::to_string(i) + " set");
  }
#ifdef _WIN32
  // A separate loop, so that the "option" lines above stay together and look the same as on other
  // platforms.
  for (jint i = 0; i < a.nOptions && a.options != nullptr; ++i)
    Log("option-read " + AsReadByTheVM(Text(a.options[i].optionString)));
#endif
}

// A writable array, since the record fields are plain char pointers, and static, so the pointer
// left in the caller's record stays valid after the return.
char ScribbledText[] = "scribbled";

// What a careless library might leave behind in a record it refused.
[[maybe_unused]] void Scribble(void* args, bool jdk11) {
  // A caller that tries again without refilling its record is exposed by the next log: the 1.1
  // form would show checkSource=9 and "classpath scribbled", the Java 2 form version 0x0 and no
  // options.
  if (jdk11) {
    auto* a = static_cast<JDK1_1InitArgs*>(args);
    a->checkSource = 9;
    a->verifyMode = 9;
    a->verbose = 9;
    a->classpath = ScribbledText;
  } else {
    auto* a = static_cast<JavaVMInitArgs*>(args);
    if (a->options != nullptr && a->nOptions > 0) a->options[0].optionString = ScribbledText;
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
  // The version is the first field of both record types, so it can be read before the type is
  // known.
  const jint version = *static_cast<jint*>(args);
  Log("defaults version=" + Hex(static_cast<std::uint64_t>(version)));
  const jint result = EnvNumber(fakejvm::DefaultsResultVar, JNI_OK);
  Log("defaults result=" + std::to_string(result));
  // A failure set by the switch leaves the record untouched. So does any version other than 1.1,
  // which still gets JNI_OK, as only the 1.1 record has defaults to fill in.
  if (result != JNI_OK || version != JNI_VERSION_1_1) return result;
  auto* a = static_cast<JDK1_1InitArgs*>(args);
  // The caller is expected to change some of these values; those it leaves alone reappear in the
  // "create" log line, for example nativeStackSize=131072.
  a->properties = DefaultProperties;
  a->checkSource = 2;
  a->nativeStackSize = 131072;
  a->javaStackSize = 262144;
  a->minHeapSize = 1048576;
  a->maxHeapSize = 16777216;
  a->verifyMode = 2;
  a->classpath = DefaultClassPath;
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
  // Counts the attempts of this process, leaving out those refused because a VM already exists.
  static int attempts = 0;
  BuildTables();
  // Both record types begin with the version, so this read is valid for either and decides which
  // type the rest is treated as.
  const bool jdk11 = *static_cast<jint*>(args) == JNI_VERSION_1_1;
  if (jdk11)
    LogJdk11Record(*static_cast<JDK1_1InitArgs*>(args));
  else
    LogJava2Record(*static_cast<JavaVMInitArgs*>(args));
  // Tested after the record is logged, so a refused second creation still shows what it was given.
  if (Created) {
    Log("create refused");
    return JNI_EEXIST;
  }
  ++attempts;
  EndInCreateIfAsked(args, jdk11);
  // With the switch at 1, the first attempt fails (1 <= 1) and the second succeeds (2 > 1). Unset
  // means 0, so no attempt fails.
  if (attempts <= EnvNumber(fakejvm::FailCreateVar, 0)) {
    Log("create failed");
    Scribble(args, jdk11);
    return JNI_ERR;
  }
  // `Created` is set only after the wait, so JNI_GetCreatedJavaVMs still reports no VM while the
  // creation is blocked.
  WaitForFile(fakejvm::CreateWaitVar, "create");
  Created = true;
  PendingException = nullptr;
  *pvm = &Vm;
  *penv = &Env;
  Log("create ok");
  return JNI_OK;
}
#endif

#if !defined(FAKEJVM_ONLY_CREATE) && !defined(FAKEJVM_WITHOUT_GET_CREATED_VMS)
JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vmBuf, jsize bufLen, jsize* nVMs) {
  Log("getcreatedvms");
  const jsize count = Created ? 1 : 0;
  // The buffer is written only if it has room, but the count is reported regardless, so a caller
  // with a buffer length of 0 can still ask whether a VM exists.
  if (Created && bufLen > 0) vmBuf[0] = &Vm;
  if (nVMs != nullptr) *nVMs = count;
  return JNI_OK;
}
#endif

}  // extern "C"
