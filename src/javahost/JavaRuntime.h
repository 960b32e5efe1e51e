// The one Java runtime object of the process: discovery (which runtime, where its
// library and home are, which start-up record it needs), VM creation and the entry
// point that runs a class's main.
#pragma once

#include <functional>
#include <string>

#include "javahost/jni.h"
#include "platform/DynamicLibrary.h"
#include "platform/StringList.h"

class TJavaVM;

// The flavour one construction looks for.
enum TRuntimeKind { rkJava11 = 0, rkJava2 = 1, rkMicrosoft = 2 };

class TJavaRuntime {
 public:
  // The process-wide runtime object, made on the first call by trying Java 2, then
  // Java 1.1, then Microsoft's VM. Only EJavaRuntimeNotFound moves on to the next
  // flavour; any other error leaves at once. Without any runtime it raises
  // EJavaRuntimeNotFound "MS Java runtime not found" and a later call searches again.
  //
  // The application's request (runtimechoice::SetRequest) changes this only where it
  // asks for something: a bundled runtime is tried before everything else, and alone
  // it is the only one taken (EJavaRuntimeNotFound "The application's Java runtime
  // <home> is not usable: <why>" when it cannot be); with a range, every runtime whose
  // version it does not admit is passed over, and when none fits EJavaRuntimeNotFound
  // says what the application needs and what was found.
  static TJavaRuntime* Instance();

  // Runs the search of `kind`; on success this object becomes the process-wide one and
  // the default class path is built. Raises EJavaRuntimeCreation when a process-wide
  // object exists already, EJavaRuntimeNotFound when the search fails.
  explicit TJavaRuntime(TRuntimeKind kind);
  // Clears the process-wide reference (when it is this object) and unloads the library.
  // The launcher never destroys its runtime object; tests do.
  virtual ~TJavaRuntime();
  TJavaRuntime(const TJavaRuntime&) = delete;
  TJavaRuntime& operator=(const TJavaRuntime&) = delete;

  // The class path the VM receives: TClassPath::Instance()->AsText(), computed at each call.
  static std::string ClassPathText();

  // Runs the static main of `className` (dotted) with `args` (may be null); creates the
  // VM on first use. Passes both on to TJavaVM::RunMain unchanged.
  void RunMain(const std::string& className, const TStringList* args);

  // VM creation.
  //
  // A runtime that ends the process itself while the VM is being created (as HotSpot
  // does for a heap it cannot have, an agent that fails, ...) cannot raise: EnsureVM
  // watches for that end and, on the creating thread, gives the report set here
  // "Could not create JVM" followed by CR and the runtime's own text when it wrote one,
  // then ends the process with status 1 without running the process's static
  // destructors. Without a report set, the message goes to standard error.
  static void SetCreationEndReport(std::function<void(const std::string& message)> report);
  // `hook` is called on the calling thread each time RunMain is about to call main (the
  // VM made, the class and its main found), before the thread is given to it; its
  // exceptions pass through. Null: none.
  static void SetBeforeMain(std::function<void()> hook);
  TJavaVM* EnsureVM();
  void LoadRuntime();
  void FillJdk11Args();
  void FillJava2Args();

  // Discovery fields, fixed after construction.
  std::string JavaHome;
  std::string RuntimeLib;
  bool IsJava11Style = false;
  // Where the libraries that RuntimeLib itself needs lie, searched for them while it is
  // loaded (a Windows runtime of today keeps its C runtime in <home>\bin). Empty for a
  // runtime of the key tables, whose library is loaded by its path alone.
  std::string LibraryDependencyDir;

  // VM fields.
  platform::DynamicLibrary LibHandle;  // not loaded until LoadRuntime
  JDK1_1InitArgs InitArgs11{};
  JavaVMInitArgs InitArgs2{};
  TJavaVM* VM = nullptr;  // set once the VM exists; never destroyed
  int VerifyMode = 0;
  // Options a Java 2 VM gets after the class path option, in this order (the profile's
  // VMOptions); a 1.1-style VM gets none of them. Set before the VM is created.
  TStringList VMOptions;
  // The Java 2 record's ignoreUnrecognized. False makes the runtime refuse an option it
  // does not know, as java does; the failed creation then carries the runtime's text.
  bool IgnoreUnrecognized = true;

 private:
  // The Java 2 key table, then, when none of its keys names a runtime, today's runtimes
  // (FindCurrentJava2).
  bool FindJava2();
  bool FindJava11();
  bool FindMSJava();
  bool ProbeRegistryKey(const char* keyPath);
  // True when the range of the application admits the runtime that `source` gave
  // (RuntimeLib and JavaHome set) of `version`; false after passing it over.
  bool Admitted(const std::string& source, const std::string& version);
  // The version of the runtime a registry key of the tables gave (JavaHome set): a Java
  // 1.1 runtime counts as 1.1; a Java 2 runtime has its release file's, else the key's.
  std::string KeyRuntimeVersion(const char* keyPath) const;

  TRuntimeKind FKind = rkJava2;  // the flavour this construction looks for
  // Clears the process-wide entry points into a library that is being unloaded.
  static void ForgetEntryPoints();
};
