// The launcher's side of the JNI: the calling thread's environment slot, the one VM
// handle, and the calls that run a class's static main with a list of strings.
//
// Only the thread that created the VM holds an environment; no other thread is ever
// attached. Every operation here runs on that thread, without locks.
#pragma once

#include <functional>
#include <string>

#include "javahost/jni.h"
#include "platform/StringList.h"

// The created VM. There is one per process, made by TJavaRuntime::EnsureVM right after
// JNI_CreateJavaVM and never destroyed; the VM ends with the process.
class TJavaVM {
 public:
  explicit TJavaVM(JavaVM* vm) : JavaVMPtr(vm) {}

  // The pointer JNI_CreateJavaVM returned. Kept, never used to destroy, attach or detach.
  JavaVM* JavaVMPtr;

  // Stores `env` in the calling thread's environment slot, replacing what was there.
  static void SetThreadEnv(JNIEnv* env);

  // Runs the static "main" of `className` (dotted, e.g. "a.b.Main") with one Java string
  // per line of `args` (null: no arguments), creating the VM on first use. Returns when
  // main returns, also when main throws (the Java exception is not reported).
  // Raises EJavaClassNotFound "Could not find class " + className,
  // EJavaMethodNotFound "Could not find main method in class " + className, and
  // whatever CurrentEnv raises. A Java exception that an earlier RunMain left pending
  // (a failed look-up, a throwing main) is cleared before this one's first JNI call.
  static void RunMain(const std::string& className, const TStringList* args);

  // Called by RunMain right before main (see TJavaRuntime::SetBeforeMain).
  static void SetBeforeMain(std::function<void()> hook);
};

// The calling thread's environment slot: its JNIEnv, or null. Never raises.
JNIEnv* ThreadEnv();

// The calling thread's JNIEnv, never null. When the slot is empty it has the runtime
// object (TJavaRuntime::Instance) make the VM (TJavaRuntime::EnsureVM); their errors pass
// through unchanged. A thread that still has no environment afterwards (any thread but
// the VM's creator) gets EJvmException "No penv pointer is available".
JNIEnv* CurrentEnv();

// A new local Java string of `s`, handed to NewStringUTF in modified UTF-8
// (javahost::ToJavaText), so that text beyond ASCII reaches Java as written.
jstring ToJavaString(const std::string& s);

// The global reference to java/lang/String, looked up on the first call and kept for
// the life of the process.
jclass StringClassRef();

// A new local String[] holding the lines of `list` in order; length 0 for a null or
// empty list, never a null array.
jobjectArray NewStringArray(const TStringList* list);
