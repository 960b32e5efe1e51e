// VM creation: loading the runtime library, checking its invocation exports, filling
// the start-up record of the runtime's style and creating the one VM of the process.
#include <cstring>
#include <string>
#include <vector>

#include "javahost/JNIWrapper.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/JavaText.h"
#include "javahost/VMEnd.h"
#include "platform/StartupTrace.h"
#include "platform/Trace.h"

namespace {

// The exports of the loaded runtime library; null until LoadRuntime has looked them up.
JNICreateJavaVMFunc CreateJavaVM = nullptr;
JNIGetDefaultJavaVMInitArgsFunc GetDefaultJavaVMInitArgs = nullptr;
JNIGetCreatedJavaVMsFunc GetCreatedJavaVMs = nullptr;

bool AllEntryPointsFound() {
  return CreateJavaVM != nullptr && GetDefaultJavaVMInitArgs != nullptr &&
         GetCreatedJavaVMs != nullptr;
}

template <typename Func>
Func LookUp(const platform::DynamicLibrary& library, const char* name) {
  return reinterpret_cast<Func>(library.Symbol(name));
}

// Memory handed to the VM is never released: the VM may keep pointers into it for as
// long as it lives, which is the rest of the process. Each block is listed here, in a
// list that is itself never destroyed, so that it stays reachable (also for a leak
// checker) and nothing frees it while the VM's threads run during the process's exit.
template <typename T>
T* KeepForVM(T* block) {
  static auto* blocks = new std::vector<void*>;
  blocks->push_back(block);
  return block;
}

// A zero-terminated copy of `text` for the VM; never released (see KeepForVM).
char* CopyForVM(const std::string& text) {
  char* copy = KeepForVM(new char[text.size() + 1]);
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

std::string NotValidMessage(const std::string& library) {
  return "Dynamic Link Library " + library + " is not valid.";
}

}  // namespace

void TJavaRuntime::ForgetEntryPoints() {
  CreateJavaVM = nullptr;
  GetDefaultJavaVMInitArgs = nullptr;
  GetCreatedJavaVMs = nullptr;
}

void TJavaRuntime::LoadRuntime() {
  if (LibHandle.Loaded()) return;
  // A runtime of today is loaded with its own C runtime directory among those searched
  // for the library's dependencies; one of the key tables by its path alone.
  const bool loaded = LibraryDependencyDir.empty()
                          ? LibHandle.Load(RuntimeLib)
                          : LibHandle.Load(RuntimeLib, LibraryDependencyDir);
  if (!loaded) {
    // The loader's own reason is read at once, before another call can replace it; the
    // message stays without it, the trace adds it.
    const std::string reason = platform::DynamicLibrary::LastError();
    platform::Trace("vm", "library " + RuntimeLib + " not loaded: " +
                              (reason.empty() ? "the loader gave no reason" : reason));
    throw EJavaRuntimeCreation("Could not load DLL " + RuntimeLib);
  }
  platform::TraceStartup("library loaded");

  // All three are stored before any is tested.
  CreateJavaVM = LookUp<JNICreateJavaVMFunc>(LibHandle, "JNI_CreateJavaVM");
  GetDefaultJavaVMInitArgs =
      LookUp<JNIGetDefaultJavaVMInitArgsFunc>(LibHandle, "JNI_GetDefaultJavaVMInitArgs");
  GetCreatedJavaVMs = LookUp<JNIGetCreatedJavaVMsFunc>(LibHandle, "JNI_GetCreatedJavaVMs");
  // The library stays loaded even when it lacks an export.
  if (!AllEntryPointsFound()) throw EJavaRuntimeCreation(NotValidMessage(RuntimeLib));

  InitArgs11.version = JNI_VERSION_1_1;
  InitArgs2.version = JNI_VERSION_1_2;
  // The library's defaults fill the 1.1 record, whatever the flavour; what it writes
  // stays there, and a failure result changes nothing.
  GetDefaultJavaVMInitArgs(&InitArgs11);
}

void TJavaRuntime::FillJdk11Args() {
  // Only these fields; the rest keep the library's defaults.
  InitArgs11.properties = nullptr;
  // never released, see CopyForVM
  InitArgs11.classpath = CopyForVM(javahost::ClassPathToVMText(ClassPathText()));
  InitArgs11.checkSource = 0;
  InitArgs11.verifyMode = VerifyMode;
  InitArgs11.enableClassGC = 0;
  InitArgs11.enableVerboseGC = 0;
  InitArgs11.disableAsyncGC = 0;
  InitArgs11.verbose = 0;
}

void TJavaRuntime::FillJava2Args() {
  // The class path option, then the profile's options in their order, then the
  // runtime's exit and abort hooks: a VM that ends the process (System.exit, a failure
  // during the creation) comes through them, so the launcher can report that end and
  // end the process in order (see VMEnd.h).
  const std::size_t count = 1 + VMOptions.size() + 2;
  InitArgs2.nOptions = static_cast<jint>(count);
  InitArgs2.ignoreUnrecognized = IgnoreUnrecognized ? JNI_TRUE : JNI_FALSE;
  // A new zero-filled array on every attempt, never released: the VM may keep pointers
  // into its options for as long as it lives.
  InitArgs2.options = KeepForVM(new JavaVMOption[count]());
  InitArgs2.options[0].optionString =
      CopyForVM("-Djava.class.path=" + javahost::ClassPathToVMText(ClassPathText()));
  InitArgs2.options[0].extraInfo = nullptr;
  for (std::size_t i = 0; i < VMOptions.size(); ++i) {
    InitArgs2.options[i + 1].optionString = CopyForVM(javahost::ToVMText(VMOptions[i]));
    InitArgs2.options[i + 1].extraInfo = nullptr;
  }
  JavaVMOption* hooks = InitArgs2.options + 1 + VMOptions.size();
  hooks[0].optionString = CopyForVM("exit");
  hooks[0].extraInfo = reinterpret_cast<void*>(&vmend::ExitHook);
  hooks[1].optionString = CopyForVM("abort");
  hooks[1].extraInfo = reinterpret_cast<void*>(&vmend::AbortHook);
  InitArgs2.version = JNI_VERSION_1_2;
}

TJavaVM* TJavaRuntime::EnsureVM() {
  if (VM != nullptr) return VM;
  if (platform::TraceOn()) {
    // What the VM is handed, in the record of its style.
    platform::Trace("vm", "library " + RuntimeLib);
    if (IsJava11Style) {
      platform::Trace("vm", "Java 1.1 record, class path " + ClassPathText());
    } else {
      platform::Trace("vm", "option -Djava.class.path=" + ClassPathText());
      for (const std::string& option : VMOptions) platform::Trace("vm", "option " + option);
    }
  }

  if (CreateJavaVM == nullptr) LoadRuntime();
  // A library found invalid stays loaded, so LoadRuntime returns at once on a later
  // attempt: refuse it again instead of calling an export that is missing.
  if (!AllEntryPointsFound()) throw EJavaRuntimeCreation(NotValidMessage(RuntimeLib));

  void* args = nullptr;
  if (IsJava11Style) {
    FillJdk11Args();
    args = &InitArgs11;
  } else {
    FillJava2Args();
    args = &InitArgs2;
  }

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  int result = 0;
  std::string vmText;
  {
    // A runtime may end the process itself during the creation instead of returning
    // an error; that end is reported as the failed creation it is.
    vmend::CreationGuard guard;
    result = CreateJavaVM(&vm, reinterpret_cast<void**>(&env), args);
    // A runtime that refuses an option it does not know says which in its own words.
    if (result != 0 && !IsJava11Style && !IgnoreUnrecognized) vmText = guard.ReleaseText();
  }
  if (result != 0) {
    platform::Trace("vm", "JNI_CreateJavaVM failed");
    throw EJavaRuntimeCreation(vmend::CreationFailureMessage(vmText));
  }
  platform::TraceStartup("VM created");

  TJavaVM::SetThreadEnv(env);
  VM = new TJavaVM(vm);  // never destroyed: it lives until the process ends, as the VM does
  return VM;
}

void TJavaRuntime::RunMain(const std::string& className, const TStringList* args) {
  TJavaVM::RunMain(className, args);
}

void TJavaRuntime::SetBeforeMain(std::function<void()> hook) {
  TJavaVM::SetBeforeMain(std::move(hook));
}

void TJavaRuntime::SetCreationEndReport(std::function<void(const std::string& message)> report) {
  vmend::SetCreationEndReport(std::move(report));
}
