// Read-only registry access under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER with the
// Windows registry API, in the process's own registry view (no KEY_WOW64_* flag).
#include "platform/Registry.h"

#include <vector>

#include "platform/Exception.h"
#include "platform/win32/Win32.h"

namespace platform {

namespace {

// An open registry key, closed with RegCloseKey.
struct KeyTraits {
  using Handle = HKEY;
  static HKEY Invalid() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};
using KeyHandle = UniqueHandle<KeyTraits>;

}  // namespace

struct TRegistry::Impl {
  HKEY Root = HKEY_LOCAL_MACHINE;
  KeyHandle Key;
};

TRegistry::TRegistry(RegistryRoot root) : FImpl(std::make_unique<Impl>()) {
  FImpl->Root = root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKeyReadOnly(const std::string& keyPath) {
  CloseKey();
  // The leading backslash roots the path at the root key.
  const std::string subKey = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
  HKEY key = nullptr;
  if (RegOpenKeyExA(FImpl->Root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  FImpl->Key.Reset(key);
  return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
  if (FImpl->Key.Get() == nullptr) return false;
  return RegQueryValueExA(FImpl->Key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

namespace {

// The kind and data of a value: the data with a NUL added after it. False when the
// value is missing or cannot be read.
bool QueryValue(HKEY key, const std::string& name, DWORD& type, std::vector<char>& data) {
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    data.assign(size + 1, '\0');  // room for a NUL the value may lack
    DWORD got = size;
    const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &got);
    if (status == ERROR_MORE_DATA) {
      size = got;  // grown between the two calls
      continue;
    }
    if (status != ERROR_SUCCESS) return false;
    data.resize(got + 1);
    data[got] = '\0';
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> TRegistry::ReadStringIfText(const std::string& name) const {
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return std::nullopt;
  DWORD type = REG_NONE;
  std::vector<char> data;
  if (!QueryValue(key, name, type, data)) return std::nullopt;
  if (data.size() == 1) return std::string();  // no data: empty text, whatever the kind
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  return std::string(data.data());  // up to the first NUL
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  std::vector<std::string> names;
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return names;
  DWORD longest = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  std::vector<char> name(longest + 2);
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG status =
        RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA && name.size() < 65536) {
      // A longer name was added meanwhile: grow and read this index again.
      name.resize(name.size() * 2);
      --index;
      continue;
    }
    if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS, or the key went away
    names.emplace_back(name.data(), length);
  }
  return names;
}

std::string TRegistry::ReadString(const std::string& name) const {
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return {};
  DWORD type = REG_NONE;
  std::vector<char> data;
  if (!QueryValue(key, name, type, data)) return {};  // no such value, or unreadable
  if (data.size() == 1) return {};  // a value without data is empty text, whatever its kind
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException(FormatMessage1("Invalid data type for '%s'", name));
  // The text up to the first NUL; an expandable string is read as stored.
  return std::string(data.data());
}

void TRegistry::CloseKey() {
  FImpl->Key.Reset();
}

}  // namespace platform
