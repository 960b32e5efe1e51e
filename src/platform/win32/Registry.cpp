// Read-only registry access under HKEY_LOCAL_MACHINE with the Windows registry API.
#include "platform/Registry.h"

#include <vector>

#include "platform/Exception.h"
#include "platform/win32/Win32.h"

namespace platform {

namespace {

// Owns an open registry key.
class TKeyHandle {
 public:
  TKeyHandle() = default;
  ~TKeyHandle() { Reset(); }
  TKeyHandle(const TKeyHandle&) = delete;
  TKeyHandle& operator=(const TKeyHandle&) = delete;

  void Reset(HKEY key = nullptr) {
    if (FKey != nullptr) RegCloseKey(FKey);
    FKey = key;
  }
  HKEY Get() const { return FKey; }

 private:
  HKEY FKey = nullptr;
};

}  // namespace

struct TRegistry::Impl {
  TKeyHandle Key;
};

TRegistry::TRegistry() : FImpl(std::make_unique<Impl>()) {}
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKeyReadOnly(const std::string& keyPath) {
  CloseKey();
  // The leading backslash roots the path at HKEY_LOCAL_MACHINE.
  const std::string subKey = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  FImpl->Key.Reset(key);
  return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
  if (FImpl->Key.Get() == nullptr) return false;
  return RegQueryValueExA(FImpl->Key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& name) const {
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return {};
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return {};  // no such value
  std::vector<char> data;
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (size == 0) return {};     // a value without data is empty text, whatever its kind
    data.assign(size + 1, '\0');  // room for a NUL the value may lack
    DWORD got = size;
    const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &got);
    if (status == ERROR_MORE_DATA) {
      size = got;  // grown between the two calls
      continue;
    }
    if (status != ERROR_SUCCESS) return {};
    if (got == 0) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw ERegistryException(FormatMessage1("Invalid data type for '%s'", name));
    // The text up to the first NUL; an expandable string is read as stored.
    return std::string(data.data());
  }
  return {};
}

void TRegistry::CloseKey() {
  FImpl->Key.Reset();
}

}  // namespace platform
