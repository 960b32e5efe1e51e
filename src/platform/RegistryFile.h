// The registry file, parsed: RegistryHive holds the keys under HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER of a registry-export text (what regedit writes and imports), read
// into memory, and RegistryValueText reads a value as TRegistry does. A pure parser
// over bytes, the same on every platform; the POSIX registry reads its keys from it.
//
// The forms read:
//
//   REGEDIT4                                  (or: Windows Registry Editor Version 5.00)
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Vendor\Key]  (or [HKLM\...])
//   [HKEY_CURRENT_USER\SOFTWARE\Vendor\Key]   (or [HKCU\...])
//   "Name"="text"                             a string; \\ and \" are escapes
//   @="text"                                  the unnamed value
//   "Name"=hex(2):2f,6f,00                    an expandable string
//   "Name"=dword:00000001                     a number
//   "Name"=hex:01,02,\                        binary data; a line ending in '\'
//     03,04                                   continues on the next
//   "Name"=hex(7):...                         data of the kind given in hex
//
// - The first line names the format. Under "REGEDIT4", and in a file that names none,
//   hex(1) and hex(2) data are the text's bytes as they are; under "Windows Registry
//   Editor Version 5.00" they are UTF-16LE and are turned into UTF-8. A file that starts
//   with the UTF-16LE byte-order mark (as regedit writes version 5 files) is read as
//   UTF-16LE text; a UTF-8 byte-order mark is skipped.
// - Keys under roots other than HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, and [-...]
//   deletions, are ignored with the values that follow them, and so are "Name"=- value
//   deletions. The two roots are two separate trees.
// - A key that appears twice is one key: the second section adds to the first, and a
//   value given again replaces the earlier one, as an import does.
// - Key paths and value names compare without regard to ASCII letter case. A key also
//   exists when only keys below it are written, as an import creates the parents.
// - Any line that fits none of these forms is skipped. A damaged key line hides the
//   values below it until the next key line; a damaged value line, with its
//   continuation lines, is dropped alone.
//
// Parsing takes time linear in the size of the text and any bytes are accepted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Registry.h"

namespace platform {

// The value kinds, numbered as the registry numbers them.
namespace regkind {
constexpr std::uint32_t None = 0;          // REG_NONE
constexpr std::uint32_t String = 1;        // REG_SZ
constexpr std::uint32_t ExpandString = 2;  // REG_EXPAND_SZ
constexpr std::uint32_t Binary = 3;        // REG_BINARY
constexpr std::uint32_t Dword = 4;         // REG_DWORD
}  // namespace regkind

struct RegistryValue {
  std::uint32_t Kind = regkind::None;
  // The data: for the string kinds the text (UTF-8 for UTF-16LE data of a version 5
  // file), NULs included as written; for a dword its four bytes, least significant
  // first; for every other kind the bytes as written.
  std::string Data;
};

class RegistryKey {
 public:
  // The value of that name (compared without regard to ASCII case), or null.
  const RegistryValue* FindValue(std::string_view name) const;
  std::size_t ValueCount() const { return FValues.size(); }

 private:
  friend class RegistryHive;
  std::unordered_map<std::string, RegistryValue> FValues;  // folded name -> value
  std::string FPath;  // the key's path below its root, as its first key line spells it
};

class RegistryHive {
 public:
  RegistryHive() = default;  // an empty registry, as read from a missing file
  explicit RegistryHive(std::string_view fileBytes);

  // The key at `path` below HKEY_LOCAL_MACHINE ("SOFTWARE\JavaSoft", no leading '\'),
  // or null when it does not exist. The empty path is the root, which always exists.
  const RegistryKey* FindKey(std::string_view path) const {
    return FindKey(RegistryRoot::LocalMachine, path);
  }
  // The same below `root`.
  const RegistryKey* FindKey(RegistryRoot root, std::string_view path) const;
  // The names of the direct subkeys of `path` below `root`: every key the file writes
  // below it gives one, whether or not the file writes `path` or the keys between.
  // Each name once (of several spellings the smallest), sorted by its folded form.
  std::vector<std::string> SubKeyNames(RegistryRoot root, std::string_view path) const;
  // The number of keys written, under both roots.
  std::size_t KeyCount() const { return FKeys[0].size() + FKeys[1].size(); }

 private:
  class Parser;
  using KeyMap = std::unordered_map<std::string, RegistryKey>;  // folded path -> key
  const KeyMap& Keys(RegistryRoot root) const {
    return FKeys[root == RegistryRoot::CurrentUser ? 1 : 0];
  }
  KeyMap FKeys[2];  // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER
};

// A value read as text, by the rules of TRegistry::ReadString: a string or expandable
// string gives its text up to the first NUL, not expanded; a value with no data gives
// empty text whatever its kind; any other kind raises ERegistryException with
// "Invalid data type for '%s'" naming `name`.
std::string RegistryValueText(const RegistryValue& value, const std::string& name);

}  // namespace platform
