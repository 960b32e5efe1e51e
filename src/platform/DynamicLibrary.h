// A loaded shared library (LoadLibraryA / dlopen), owned: the destructor unloads it.
// The launcher keeps its runtime library for the life of the process.
#pragma once

#include <string>

namespace platform {

class TDynamicLibrary {
 public:
  TDynamicLibrary() = default;
  ~TDynamicLibrary();
  TDynamicLibrary(TDynamicLibrary&& other) noexcept;
  TDynamicLibrary& operator=(TDynamicLibrary&& other) noexcept;
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  // Loads the library at the full path `path` (POSIX: dlopen with RTLD_NOW |
  // RTLD_GLOBAL). False when it cannot be loaded; the object then stays empty.
  bool Load(const std::string& path);

  bool Loaded() const { return FHandle != nullptr; }

  // The address of the exported symbol `name`, or null.
  void* Symbol(const char* name) const;

  // The platform's last loader error text, for diagnostics (may be empty).
  static std::string LastError();

 private:
  void* FHandle = nullptr;
};

}  // namespace platform
