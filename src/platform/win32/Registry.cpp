// Read-only registry access under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER with the
// Windows registry API (its ...W functions), in the process's own registry view (no
// KEY_WOW64_* flag).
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
  if (RegOpenKeyExW(FImpl->Root, win32::Wide(subKey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  FImpl->Key.Reset(key);
  return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
  if (FImpl->Key.Get() == nullptr) return false;
  return RegQueryValueExW(FImpl->Key.Get(), win32::Wide(name).c_str(), nullptr, nullptr, nullptr,
                          nullptr) == ERROR_SUCCESS;
}

namespace {

// A value's kind and data as read by RegQueryValueExW.
struct ValueData {
  DWORD Type = REG_NONE;
  DWORD Bytes = 0;            // the size of the data
  std::vector<wchar_t> Text;  // the data, with a NUL after it that the value may lack
};

// False when the value is missing or cannot be read.
bool QueryValue(HKEY key, const std::string& name, ValueData& value) {
  const std::wstring wideName = win32::Wide(name);
  DWORD size = 0;
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &value.Type, nullptr, &size) !=
      ERROR_SUCCESS)
    return false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Whole units for the data (an odd size is rounded up), and one for the NUL.
    value.Text.assign(size / sizeof(wchar_t) + 2, L'\0');
    DWORD got = size;
    const LONG status = RegQueryValueExW(key, wideName.c_str(), nullptr, &value.Type,
                                         reinterpret_cast<BYTE*>(value.Text.data()), &got);
    if (status == ERROR_MORE_DATA) {
      size = got;  // grown between the two calls
      continue;
    }
    if (status != ERROR_SUCCESS) return false;
    value.Bytes = got;
    value.Text.resize(got / sizeof(wchar_t) + 1);
    value.Text.back() = L'\0';
    return true;
  }
  return false;
}

bool IsText(const ValueData& value) {
  return value.Type == REG_SZ || value.Type == REG_EXPAND_SZ;
}

// A string value's text up to its first NUL; an expandable string is read as stored.
std::string TextOf(const ValueData& value) {
  return win32::Narrow(value.Text.data());
}

}  // namespace

std::optional<std::string> TRegistry::ReadStringIfText(const std::string& name) const {
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return std::nullopt;
  ValueData value;
  if (!QueryValue(key, name, value)) return std::nullopt;
  if (value.Bytes == 0) return std::string();  // no data: empty text, whatever the kind
  if (!IsText(value)) return std::nullopt;
  return TextOf(value);
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  std::vector<std::string> names;
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return names;
  DWORD longest = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  std::vector<wchar_t> name(longest + 2);
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG status =
        RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA && name.size() < 65536) {
      // A longer name was added meanwhile: grow and read this index again.
      name.resize(name.size() * 2);
      --index;
      continue;
    }
    if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS, or the key went away
    names.push_back(win32::Narrow(std::wstring_view(name.data(), length)));
  }
  return names;
}

std::string TRegistry::ReadString(const std::string& name) const {
  const HKEY key = FImpl->Key.Get();
  if (key == nullptr) return {};
  ValueData value;
  if (!QueryValue(key, name, value)) return {};  // no such value, or unreadable
  if (value.Bytes == 0) return {};  // a value without data is empty text, whatever its kind
  if (!IsText(value)) throw ERegistryException(FormatMessage1("Invalid data type for '%s'", name));
  return TextOf(value);
}

void TRegistry::CloseKey() {
  FImpl->Key.Reset();
}

}  // namespace platform
