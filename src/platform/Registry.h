// Read-only access to the registry under HKEY_LOCAL_MACHINE (the class library's
// TRegistry as the launcher uses it). On POSIX the registry is a registry-export text
// file: TARVEL_REGISTRY names it, else /etc/tarvel/registry.reg; a missing file is an
// empty registry.
#pragma once

#include <memory>
#include <string>

namespace platform {

class TRegistry {
 public:
  TRegistry();
  ~TRegistry();  // closes an open key
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // Opens an existing key for reading; never creates one. `keyPath` starts with a
  // backslash, which roots it at HKEY_LOCAL_MACHINE and is not part of the subkey name.
  // False when the key is missing or cannot be opened. Closes any key open before.
  bool OpenKeyReadOnly(const std::string& keyPath);

  // True when the open key holds a value of that name.
  bool ValueExists(const std::string& name) const;

  // The value as text: a string or expandable string up to its first NUL, variables not
  // expanded; a value with no data reads as empty text whatever its kind; a missing
  // value reads as empty text. Any other kind raises ERegistryException with
  // "Invalid data type for '%s'" naming the value.
  std::string ReadString(const std::string& name) const;

  void CloseKey();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace platform
