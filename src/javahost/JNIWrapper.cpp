#include "javahost/JNIWrapper.h"

#include <cstdio>
#include <string>
#include <utility>

#include "javahost/JUtils.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/JavaText.h"
#include "platform/StartupTrace.h"
#include "platform/Trace.h"

namespace {

// The environment slot: one per thread, null until SetThreadEnv fills it.
thread_local JNIEnv* tEnvSlot = nullptr;

// Process-wide global reference to java/lang/String; never deleted.
jclass StringClass = nullptr;

// Set once a RunMain has reached the VM: from then on a Java exception may be pending
// (a failed look-up or a throwing main leave theirs behind).
bool RunMainReachedVM = false;

// Called right before each main (TJavaVM::SetBeforeMain).
std::function<void()>& BeforeMain() {
  static auto* hook = new std::function<void()>;
  return *hook;
}

const char MainName[] = "main";
const char MainSignature[] = "([Ljava/lang/String;)V";

// Clears a Java exception left pending by an earlier RunMain, so that the next JNI call
// is made on a clean thread. Only ExceptionOccurred, ExceptionClear and DeleteLocalRef
// are called, which the JNI allows while an exception is pending.
void ClearPendingException(JNIEnv* env) {
  jthrowable pending = (*env)->ExceptionOccurred(env);
  if (pending == nullptr) return;
  (*env)->ExceptionClear(env);
  (*env)->DeleteLocalRef(env, pending);
}

// True when a Java exception is pending (ExceptionOccurred, allowed while one is). Only
// the trace asks: without it the launcher makes no such call.
bool JavaExceptionPending(JNIEnv* env) {
  if ((*env)->ExceptionOccurred == nullptr) return false;
  jthrowable thrown = (*env)->ExceptionOccurred(env);
  if (thrown == nullptr) return false;
  (*env)->DeleteLocalRef(env, thrown);
  return true;
}

// With the trace on (TARVEL_TRACE=1): says what failed and has the VM write the pending
// Java exception with its stack trace to standard error, which also clears it. Without
// the trace no JNI call is made here.
void DescribeJavaException(JNIEnv* env, const std::string& what) {
  if (!platform::TraceOn()) return;
  const bool pending = JavaExceptionPending(env);
  platform::Trace("java",
                  what + (pending ? "; the Java exception:" : "; no Java exception is pending"));
  if (pending && (*env)->ExceptionDescribe != nullptr) (*env)->ExceptionDescribe(env);
  std::fflush(stderr);
}

// Calls the static void method with one argument; CallStaticVoidMethodV takes a
// va_list, so the argument goes through a variadic helper.
void CallStaticVoid(JNIEnv* env, jclass cls, jmethodID method, ...) {
  va_list args;
  va_start(args, method);
  (*env)->CallStaticVoidMethodV(env, cls, method, args);
  va_end(args);
}

}  // namespace

void TJavaVM::SetThreadEnv(JNIEnv* env) {
  tEnvSlot = env;
}

JNIEnv* ThreadEnv() {
  return tEnvSlot;
}

JNIEnv* CurrentEnv() {
  if (JNIEnv* env = ThreadEnv()) return env;
  TJavaRuntime::Instance()->EnsureVM();
  if (JNIEnv* env = ThreadEnv()) return env;
  throw EJvmException("No penv pointer is available");
}

jstring ToJavaString(const std::string& s) {
  JNIEnv* env = CurrentEnv();
  return (*env)->NewStringUTF(env, javahost::ToJavaText(s).c_str());
}

jclass StringClassRef() {
  if (StringClass != nullptr) return StringClass;
  JNIEnv* env = CurrentEnv();
  // The local reference FindClass returns is left to the VM.
  jclass local = (*env)->FindClass(env, "java/lang/String");
  StringClass = static_cast<jclass>((*env)->NewGlobalRef(env, local));
  return StringClass;
}

jobjectArray NewStringArray(const TStringList* list) {
  JNIEnv* env = CurrentEnv();
  const jsize count = list != nullptr ? static_cast<jsize>(list->size()) : 0;
  jstring empty = ToJavaString("");
  jobjectArray array = (*env)->NewObjectArray(env, count, StringClassRef(), empty);
  for (jsize i = 0; i < count; ++i)
    (*env)->SetObjectArrayElement(env, array, i, ToJavaString((*list)[i]));
  return array;
}

void TJavaVM::SetBeforeMain(std::function<void()> hook) {
  BeforeMain() = std::move(hook);
}

void TJavaVM::RunMain(const std::string& className, const TStringList* args) {
  JNIEnv* env = CurrentEnv();
  if (RunMainReachedVM) ClearPendingException(env);
  RunMainReachedVM = true;

  const std::string slashed = javahost::ToJavaText(DotsToSlashes(className));
  jclass cls = (*env)->FindClass(env, slashed.c_str());
  if (cls == nullptr) {
    DescribeJavaException(env, "FindClass(\"" + slashed + "\") failed");
    throw EJavaClassNotFound("Could not find class " + className);
  }

  jmethodID method = (*env)->GetStaticMethodID(env, cls, MainName, MainSignature);
  if (method == nullptr) {
    DescribeJavaException(env, "GetStaticMethodID(main, " + std::string(MainSignature) + ") in " +
                                   slashed + " failed");
    throw EJavaMethodNotFound("Could not find main method in class " + className);
  }

  if (BeforeMain()) BeforeMain()();
  jobjectArray array = NewStringArray(args);
  platform::TraceStartup("main entered");
  CallStaticVoid(env, cls, method, array);
  if (platform::TraceOn()) {
    // Only traced: a main that ends with a Java exception counts as started.
    if (JavaExceptionPending(env))
      DescribeJavaException(env, "main of " + slashed + " ended with a Java exception");
    else
      platform::Trace("java", "main of " + slashed + " returned");
  }
  (*env)->DeleteLocalRef(env, array);
}
