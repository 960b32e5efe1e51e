// A loaded shared library (LoadLibraryW / dlopen), owned: the destructor unloads it.
// The launcher keeps its runtime library for the life of the process.
#pragma once

#include <string>

#include "platform/UniqueHandle.h"

namespace platform {

// A library's handle, ended with dlclose or FreeLibrary (posix/ and win32/).
struct LibraryHandleTraits {
  using Handle = void*;
  static void* Invalid() { return nullptr; }
  static void Close(void* handle);
};

// Called once at the start of the process, before any library is loaded: takes the
// current directory out of the search for every later load by name, so that a library
// lying where the user happens to stand is never loaded. Windows: SetDllDirectoryW(L""),
// which leaves PATH in the search (a runtime of the first stage may find its C runtime
// there). POSIX: nothing to do; dlopen does not search the current directory.
void UseSafeLibrarySearch();

class DynamicLibrary {
 public:
  // Loads the library at the full path `path` (POSIX: dlopen with RTLD_NOW |
  // RTLD_GLOBAL, only when LoadProblem finds nothing wrong). A library held so far is
  // released first. False when it cannot be loaded; the object is then empty, and
  // LastError says why.
  bool Load(const std::string& path);

  // The same, where the libraries that `path` itself imports may also lie in
  // `dependencyDir`. Windows: for this one load the search for its dependencies is the
  // library's own directory, `dependencyDir`, the application directory and the system
  // directories (LoadLibraryEx with the LOAD_LIBRARY_SEARCH flags); when that load
  // fails, the plain load of Load is tried. Nothing else the process loads searches
  // `dependencyDir`. POSIX: as Load (a library finds its own through its run path).
  bool Load(const std::string& path, const std::string& dependencyDir);

  bool Loaded() const { return FHandle.Valid(); }

  // The address of the exported symbol `name`, or null.
  void* Symbol(const char* name) const;

  // Why the file at `path` cannot be loaded, found without loading it; empty text when
  // nothing is wrong with it. POSIX: it must be a plain file (a FIFO would block the
  // loader for ever) and an ELF shared library of this process's machine and word size
  // whose loadable segments lie within the file (ElfImage.h). Windows: always empty,
  // the system loader refuses a damaged image with an error of its own.
  static std::string LoadProblem(const std::string& path);

  // The loader's reason for the last failure of this thread (dlerror(); Windows: the
  // system's text for GetLastError()), for the trace; empty when it gives none. Read it
  // right after the failed Load: a later call of the loader or the system replaces it.
  // On POSIX, after a Load refused before the loader saw the file: "<path>: " and
  // LoadProblem's answer.
  static std::string LastError();

 private:
  UniqueHandle<LibraryHandleTraits> FHandle;
};

}  // namespace platform
