// Shared libraries on Windows: LoadLibraryW, GetProcAddress and FreeLibrary.
#include "platform/DynamicLibrary.h"

#include <utility>

#include "platform/win32/Win32.h"

namespace platform {

void LibraryHandleTraits::Close(void* handle) {
  FreeLibrary(static_cast<HMODULE>(handle));
}

void UseSafeLibrarySearch() {
  SetDllDirectoryW(L"");
}

bool DynamicLibrary::Load(const std::string& path) {
  // Released before the load, so that GetLastError tells of the load.
  FHandle.Reset();
  FHandle.Reset(LoadLibraryW(win32::Wide(path).c_str()));
  return FHandle.Valid();
}

namespace {

// LoadLibraryEx's search flags and the functions that add a directory to the search,
// declared here because older SDK headers lack them; they are looked up at run time,
// since Windows before 8 has them only with an update.
constexpr DWORD SearchDllLoadDir = 0x00000100;   // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
constexpr DWORD SearchUserDirs = 0x00000400;     // LOAD_LIBRARY_SEARCH_USER_DIRS
constexpr DWORD SearchDefaultDirs = 0x00001000;  // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
using AddDllDirectoryFunc = void*(WINAPI*)(const wchar_t*);
using RemoveDllDirectoryFunc = BOOL(WINAPI*)(void*);

// The export `name` of `module` as a function of type Func, or null.
template <typename Func>
Func Export(HMODULE module, const char* name) {
  // Through void(*)(): the one function type that every other one is cast from freely.
  return reinterpret_cast<Func>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Loads `path` with `dir` among the directories searched for its dependencies, for this
// load alone; null when the system cannot do that or the load fails.
HMODULE LoadWithDependencyDir(const std::string& path, const std::string& dir) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  const auto add = Export<AddDllDirectoryFunc>(kernel, "AddDllDirectory");
  const auto remove = Export<RemoveDllDirectoryFunc>(kernel, "RemoveDllDirectory");
  if (add == nullptr || remove == nullptr) return nullptr;
  const std::wstring wideDir = win32::Wide(dir);
  if (wideDir.empty()) return nullptr;
  void* cookie = add(wideDir.c_str());
  if (cookie == nullptr) return nullptr;
  const HMODULE module = LoadLibraryExW(win32::Wide(path).c_str(), nullptr,
                                        SearchDllLoadDir | SearchDefaultDirs | SearchUserDirs);
  // The load resolved every import; the directory leaves the search at once.
  remove(cookie);
  return module;
}

}  // namespace

bool DynamicLibrary::Load(const std::string& path, const std::string& dependencyDir) {
  FHandle.Reset();
  HMODULE module = dependencyDir.empty() ? nullptr : LoadWithDependencyDir(path, dependencyDir);
  if (module == nullptr) return Load(path);
  FHandle.Reset(module);
  return true;
}

std::string DynamicLibrary::LoadProblem(const std::string& /*path*/) {
  return {};
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (!FHandle.Valid()) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FHandle.Get()), name));
}

std::string DynamicLibrary::LastError() {
  const DWORD code = GetLastError();
  if (code == 0) return {};
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message =
      n != 0 && text != nullptr ? win32::Narrow(std::wstring_view(text, n)) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace platform
