// Where the platform keeps installed Java runtimes outside the registry, and whether a
// runtime library file is one this process can load.
#pragma once

#include <string>
#include <vector>

namespace javahost {

// The directories whose subdirectories are runtime homes, in search order. POSIX: the
// ':'-separated list of TARVEL_JVM_DIRS (empty pieces skipped, so a variable that is
// set but empty names none), else /usr/lib/jvm, /usr/lib64/jvm, /usr/java, /opt/java.
// Windows: none (its installers register their runtimes).
std::vector<std::string> RuntimeInstallDirs();

// The name, in those directories, of the runtime that the system chose as its default
// ("default-java", Debian's choice, on POSIX; empty on Windows).
extern const char* const DefaultRuntimeName;

// True when the library file at `path` is built for the machine this process runs on.
// Windows: its PE header names the launcher's machine type (a 64-bit process cannot load
// a 32-bit jvm.dll); a file that is no PE image does not fit. POSIX: a plain file and an
// ELF library of this machine whose loadable segments lie within the file
// (platform::DynamicLibrary::LoadProblem; the reason is traced).
bool LibraryFitsProcess(const std::string& path);

}  // namespace javahost
