// Shared libraries on Windows: LoadLibraryA, GetProcAddress and FreeLibrary.
#include "platform/DynamicLibrary.h"

#include <utility>

#include "platform/win32/Win32.h"

namespace platform {

TDynamicLibrary::~TDynamicLibrary() {
  if (FHandle != nullptr) FreeLibrary(static_cast<HMODULE>(FHandle));
}

TDynamicLibrary::TDynamicLibrary(TDynamicLibrary&& other) noexcept
    : FHandle(std::exchange(other.FHandle, nullptr)) {}

TDynamicLibrary& TDynamicLibrary::operator=(TDynamicLibrary&& other) noexcept {
  if (this != &other) {
    if (FHandle != nullptr) FreeLibrary(static_cast<HMODULE>(FHandle));
    FHandle = std::exchange(other.FHandle, nullptr);
  }
  return *this;
}

bool TDynamicLibrary::Load(const std::string& path) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) return false;
  if (FHandle != nullptr) FreeLibrary(static_cast<HMODULE>(FHandle));
  FHandle = module;
  return true;
}

void* TDynamicLibrary::Symbol(const char* name) const {
  if (FHandle == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FHandle), name));
}

std::string TDynamicLibrary::LastError() {
  const DWORD code = GetLastError();
  if (code == 0) return {};
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n != 0 && text != nullptr ? std::string(text, n) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace platform
