// Runtime discovery: the process-wide runtime object and the searches that find a
// Java 2 runtime, a Java 1.1 runtime or Microsoft's VM. Discovery only reads the
// registry, the existence of files, the search path and the system directory, and for
// today's Java 2 runtimes (CurrentRuntimes.h) also JAVA_HOME, the JDK directories, the
// homes' release files and the libraries' headers; loading the library and creating the
// VM live in VMCreation.cpp.
#include "javahost/JavaRuntime.h"

#include "javahost/BundledRuntime.h"
#include "javahost/ClassPath.h"
#include "javahost/CurrentRuntimes.h"
#include "javahost/JUtils.h"
#include "javahost/JavaExceptions.h"
#include "javahost/RuntimeChoice.h"
#include "javahost/RuntimeFileNames.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/Registry.h"
#include "platform/StartupTrace.h"
#include "platform/SystemPaths.h"
#include "platform/TextLength.h"
#include "platform/Trace.h"

namespace {

// The process-wide runtime object. Only a successful construction sets it; only the
// destructor of that object clears it.
TJavaRuntime* ProcessRuntime = nullptr;

// Registry keys under HKEY_LOCAL_MACHINE, each table probed first to last. They are
// registry key paths, not file paths: the backslashes stay on every platform.
constexpr const char* Java2Keys[] = {
    R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)", R"(\SOFTWARE\JavaSoft\Java Plug-in\1.3)",
    R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.2)", R"(\SOFTWARE\JavaSoft\Java Plug-in\1.2)",
    R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.4)", R"(\SOFTWARE\JavaSoft\Java Plug-in\1.4)",
};

constexpr const char* Java11Keys[] = {
    R"(\SOFTWARE\JavaSoft\Java Plug-in\1.1)",
    R"(\SOFTWARE\IBM\IBM WIN32 Runtime Environment, Java(TM) Edition)",
    R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.1)",
};

constexpr const char* Java11KitKeys[] = {
    R"(\SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Tech. Edition\1.1.8)",
    R"(\SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Edition\1.1.7)",
    R"(\SOFTWARE\JavaSoft\Java Development Kit\1.1)",
    R"(\SOFTWARE\JavaSoft\Java Runtime\1.1.6)",
};

// The values that can name a runtime's home in the home branch, first present wins.
constexpr const char* HomeValueNames[] = {"JavaHome", "Home", "java_home"};

// Why the application's own runtime could not be used, by the last Java 2 search that
// tried it.
std::string& BundledNotUsable() {
  static auto* why = new std::string;  // kept for the whole process
  return *why;
}

// The version in the name of a registry key: its last part ("1.3" of "...\1.3").
std::string KeyVersionName(const std::string& keyPath) {
  const std::size_t at = keyPath.find_last_of('\\');
  return at == std::string::npos ? keyPath : keyPath.substr(at + 1);
}

// A line of the runtime search's trace (TARVEL_TRACE=1).
void TraceSearch(const std::string& text) {
  platform::Trace("runtime", text);
}

}  // namespace

TJavaRuntime* TJavaRuntime::Instance() {
  if (ProcessRuntime) return ProcessRuntime;
  runtimechoice::BeginSearch();
  // A successful construction records itself as the process-wide object, which owns
  // it from then on and is on purpose never released; a failed one leaves nothing.
  try {
    new TJavaRuntime(rkJava2);
  } catch (const EJavaRuntimeNotFound&) {
    if (runtimechoice::BundledOnly()) {
      TraceSearch("the application's runtime is not usable, and no other is looked for");
      throw EJavaRuntimeNotFound(runtimechoice::BundledNotUsableMessage(BundledNotUsable()));
    }
    TraceSearch("no Java 2 runtime; looking for a Java 1.1 runtime");
    try {
      new TJavaRuntime(rkJava11);
    } catch (const EJavaRuntimeNotFound&) {
      TraceSearch("no Java 1.1 runtime; looking for Microsoft's VM");
      try {
        new TJavaRuntime(rkMicrosoft);
      } catch (const EJavaRuntimeNotFound&) {
        TraceSearch("no runtime found");
        if (runtimechoice::Request().Range.Given())
          throw EJavaRuntimeNotFound(runtimechoice::NothingFitsMessage());
        throw;
      }
    }
  }
  TraceSearch("chosen: " + ProcessRuntime->RuntimeLib + " (home " + ProcessRuntime->JavaHome +
              (ProcessRuntime->IsJava11Style ? ", started as Java 1.1)" : ", started as Java 2)"));
  platform::TraceStartup("runtime found");
  return ProcessRuntime;
}

TJavaRuntime::TJavaRuntime(TRuntimeKind kind) {
  if (ProcessRuntime) {
    throw EJavaRuntimeCreation("Can only instantiate one Java runtime per process");
  }
  FKind = kind;

  switch (kind) {
    case rkJava11:
      if (!FindJava11()) throw EJavaRuntimeNotFound("Java 1.1 runtime not found");
      break;
    case rkJava2:
      if (!FindJava2()) throw EJavaRuntimeNotFound("Java 2 runtime not found");
      break;
    case rkMicrosoft:
      if (!FindMSJava()) throw EJavaRuntimeNotFound("MS Java runtime not found");
      break;
  }

  // Recorded before the default class path is built: its assembly reads JavaHome back
  // through Instance().
  ProcessRuntime = this;
  try {
    TClassPath::Instance();
  } catch (...) {
    // An object whose constructor fails is never destroyed: it must not stay recorded.
    ProcessRuntime = nullptr;
    throw;
  }

  VerifyMode = 1;
}

TJavaRuntime::~TJavaRuntime() {
  if (ProcessRuntime == this) ProcessRuntime = nullptr;
  // LibHandle's own destructor unloads the library; the entry points taken from it
  // must not outlive it.
  if (LibHandle.Loaded()) ForgetEntryPoints();
}

std::string TJavaRuntime::ClassPathText() {
  return TClassPath::Instance()->AsText();
}

bool TJavaRuntime::FindJava2() {
  // The application's own runtime comes before everything; alone, it is the only one.
  if (!runtimechoice::Request().BundledHome.empty()) {
    if (std::optional<RuntimeLocation> found = FindBundledJava2(BundledNotUsable())) {
      RuntimeLib = found->RuntimeLib;
      JavaHome = found->JavaHome;
      LibraryDependencyDir = found->DependencyDir;
      IsJava11Style = false;
      return true;
    }
    if (runtimechoice::BundledOnly()) return false;
  }

  TraceSearch("looking for a Java 2 runtime: the key table, then today's runtimes");
  for (const char* key : Java2Keys) {
    if (ProbeRegistryKey(key)) {
      IsJava11Style = false;
      return true;
    }
  }
  // None of the table's keys names a runtime: today's runtimes are looked for.
  if (std::optional<RuntimeLocation> found = FindCurrentJava2()) {
    RuntimeLib = found->RuntimeLib;
    JavaHome = found->JavaHome;
    LibraryDependencyDir = found->DependencyDir;
    IsJava11Style = false;
    return true;
  }
  return false;
}

bool TJavaRuntime::FindJava11() {
  // A Java 1.1 library on the search path wins over the registry.
  std::string library = FindOnSearchPath(javahost::RuntimeFiles.Java11Library);
  const std::string source =
      std::string(javahost::RuntimeFiles.Java11Library) + " on the search path";
  if (library.empty()) TraceSearch(source + ": passed over: not found");
  if (!library.empty()) {
    RuntimeLib = library;
    JavaHome = platform::ParentDir(platform::ParentDir(library));
    if (Admitted(source, runtimechoice::Java11Version)) {
      TraceSearch(source + ": taken: " + library +
                  runtimechoice::VersionNote(runtimechoice::Java11Version));
      IsJava11Style = true;
      return true;
    }
  }

  for (const char* key : Java11Keys) {
    if (ProbeRegistryKey(key)) {
      IsJava11Style = true;
      return true;
    }
  }
  for (const char* key : Java11KitKeys) {
    if (ProbeRegistryKey(key)) {
      IsJava11Style = true;
      return true;
    }
  }
  return false;
}

bool TJavaRuntime::FindMSJava() {
  std::string systemDir = platform::SystemDirectory();
  if (platform::TextLength(systemDir) > platform::MaxPathChars) systemDir.clear();

  const std::string candidate = systemDir + javahost::RuntimeFiles.MSJavaSuffix;
  if (!platform::FileExists(candidate)) {
    TraceSearch(candidate + " in the system directory: passed over: no such file");
    return false;
  }
  RuntimeLib = candidate;
  JavaHome = systemDir;
  if (!Admitted(candidate + " in the system directory", runtimechoice::Java11Version)) return false;
  TraceSearch(candidate + " in the system directory: taken" +
              runtimechoice::VersionNote(runtimechoice::Java11Version));
  IsJava11Style = true;
  return true;
}

bool TJavaRuntime::Admitted(const std::string& source, const std::string& version) {
  if (runtimechoice::Admits(source, JavaHome, version)) return true;
  RuntimeLib.clear();
  JavaHome.clear();
  return false;
}

namespace {

// The library is loaded after start-up has changed the current directory: a relative
// name is made full where it was found, in the start directory. A full name keeps its
// spelling; the home keeps the key's.
std::string FullLibraryPath(const std::string& library) {
  return platform::IsAbsolutePath(library) ? library : platform::ExpandFileName(library);
}

}  // namespace

bool TJavaRuntime::ProbeRegistryKey(const char* keyPath) {
  // The key is closed by the registry object on every way out, a raised read included.
  platform::TRegistry registry;
  const std::string key = std::string("key HKEY_LOCAL_MACHINE") + keyPath + ": ";
  if (!registry.OpenKeyReadOnly(keyPath)) {
    if (platform::TraceOn()) TraceSearch(key + "passed over: no such key");
    return false;
  }

  if (registry.ValueExists("RuntimeLib")) {
    // Library branch.
    std::string library = registry.ReadString("RuntimeLib");
    if (library.empty()) {
      library = registry.ReadString("JavaHome") + javahost::RuntimeFiles.ClassicJvmSuffix;
    }
    if (!platform::FileExists(library)) {
      if (platform::TraceOn())
        TraceSearch(key + "passed over: RuntimeLib " + library + " is no file");
      return false;
    }

    // A hotspot library beside the one named is preferred, whichever that was.
    const std::string hotspot =
        platform::ParentDir(platform::ParentDir(library)) + javahost::RuntimeFiles.HotspotJvmSuffix;
    if (platform::FileExists(hotspot)) library = hotspot;

    RuntimeLib = FullLibraryPath(library);
    if (registry.ValueExists("JavaHome")) {
      JavaHome = registry.ReadString("JavaHome");
    } else {
      JavaHome = platform::ParentDir(platform::ParentDir(platform::ParentDir(library)));
    }
    const std::string version = KeyRuntimeVersion(keyPath);
    if (!Admitted(key.substr(0, key.size() - 2), version)) return false;
    if (platform::TraceOn())
      TraceSearch(key + "taken: RuntimeLib " + RuntimeLib + ", home " + JavaHome +
                  runtimechoice::VersionNote(version));
    return true;
  }

  // Home branch: the first home value present, even an empty one.
  std::string home;
  bool found = false;
  for (const char* name : HomeValueNames) {
    if (registry.ValueExists(name)) {
      home = registry.ReadString(name);
      found = true;
      break;
    }
  }
  if (!found) {
    if (platform::TraceOn())
      TraceSearch(key + "passed over: no RuntimeLib, JavaHome, Home or java_home value");
    return false;
  }

  // Exactly one trailing delimiter goes; a second one before it stays.
  if (!home.empty() && home.back() == platform::PathDelim) home.pop_back();

  const std::string candidate = home + javahost::RuntimeFiles.BinJava11Suffix;
  if (!platform::FileExists(candidate)) {
    if (platform::TraceOn())
      TraceSearch(key + "passed over: home " + home + ": " + candidate + " is no file");
    return false;
  }
  RuntimeLib = FullLibraryPath(candidate);
  JavaHome = home;
  const std::string version = KeyRuntimeVersion(keyPath);
  if (!Admitted(key.substr(0, key.size() - 2), version)) return false;
  if (platform::TraceOn())
    TraceSearch(key + "taken: " + RuntimeLib + ", home " + home +
                runtimechoice::VersionNote(version));
  return true;
}

std::string TJavaRuntime::KeyRuntimeVersion(const char* keyPath) const {
  if (FKind != rkJava2) return runtimechoice::Java11Version;
  return runtimechoice::Java2Version(JavaHome, KeyVersionName(keyPath));
}
