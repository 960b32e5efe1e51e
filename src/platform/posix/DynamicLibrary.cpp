// POSIX form of the shared-library loader: dlopen / dlsym / dlclose.
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

void LibraryHandleTraits::Close(void* handle) {
  dlclose(handle);
}

bool DynamicLibrary::Load(const std::string& path) {
  // Released before the load, so that dlerror tells of the load.
  FHandle.Reset();
  FHandle.Reset(dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL));
  return FHandle.Valid();
}

bool DynamicLibrary::Load(const std::string& path, const std::string& /*dependencyDir*/) {
  return Load(path);
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (!FHandle.Valid()) return nullptr;
  return dlsym(FHandle.Get(), name);
}

std::string DynamicLibrary::LastError() {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace platform
