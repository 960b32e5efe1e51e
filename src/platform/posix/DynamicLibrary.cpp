// POSIX form of the shared-library loader: dlopen / dlsym / dlclose.
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

TDynamicLibrary::~TDynamicLibrary() {
  if (FHandle != nullptr) dlclose(FHandle);
}

TDynamicLibrary::TDynamicLibrary(TDynamicLibrary&& other) noexcept
    : FHandle(std::exchange(other.FHandle, nullptr)) {}

TDynamicLibrary& TDynamicLibrary::operator=(TDynamicLibrary&& other) noexcept {
  if (this != &other) {
    if (FHandle != nullptr) dlclose(FHandle);
    FHandle = std::exchange(other.FHandle, nullptr);
  }
  return *this;
}

bool TDynamicLibrary::Load(const std::string& path) {
  // A library held so far is released first: a failed load leaves the object empty.
  if (FHandle != nullptr) dlclose(std::exchange(FHandle, nullptr));
  FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  return FHandle != nullptr;
}

bool TDynamicLibrary::Load(const std::string& path, const std::string& /*dependencyDir*/) {
  return Load(path);
}

void* TDynamicLibrary::Symbol(const char* name) const {
  if (FHandle == nullptr) return nullptr;
  return dlsym(FHandle, name);
}

std::string TDynamicLibrary::LastError() {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace platform
