// POSIX form of the shared-library loader: dlopen / dlsym / dlclose, after a look at the
// file: dlopen waits for ever on a FIFO, and a library cut short ends the process with
// SIGBUS when the loader touches a page past the end of the file.
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "platform/ElfImage.h"
#include "platform/posix/Posix.h"

namespace platform {

namespace {

// Why the last Load of this thread refused its file itself; empty when dlopen was asked.
thread_local std::string Refusal;

}  // namespace

void LibraryHandleTraits::Close(void* handle) {
  dlclose(handle);
}

void UseSafeLibrarySearch() {}

std::string DynamicLibrary::LoadProblem(const std::string& path) {
  const posix::FileDescriptor file = posix::OpenForReading(path);
  if (!file.Valid()) return "it cannot be opened";
  struct stat info;
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return "it is no plain file";
  std::string head;
  if (!posix::ReadUpTo(file.Get(), ElfHeadBytes - 1, head)) return "it cannot be read";
  return ElfImageProblem(head, static_cast<std::uint64_t>(info.st_size), OwnElfTarget());
}

bool DynamicLibrary::Load(const std::string& path) {
  // Released before the load, so that dlerror tells of the load.
  FHandle.Reset();
  Refusal = LoadProblem(path);
  if (!Refusal.empty()) {
    Refusal = path + ": " + Refusal;
    return false;
  }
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
  if (!Refusal.empty()) return std::exchange(Refusal, std::string());
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace platform
