// Read-only access to the registry, as runtime discovery reads it: keys under HKEY_LOCAL_MACHINE,
// or under HKEY_CURRENT_USER for the per-user installs that the search for today's runtimes reads.
// On POSIX the registry is a registry-export text file: TARVEL_REGISTRY names it, else
// /etc/tarvel/registry.reg; a missing file is an empty registry. Only the registry view of the
// launcher's own bitness is read (the system's default view for the process).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The root key that a registry object opens its keys under.
enum class RegistryRoot { LocalMachine, CurrentUser };

class TRegistry {
 public:
  explicit TRegistry(RegistryRoot root = RegistryRoot::LocalMachine);
  ~TRegistry();  // closes an open key
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // Opens an existing key for reading; never creates one. `keyPath` starts with a
  // backslash, which roots it at the object's root key and is not part of the subkey
  // name. False when the key is missing or cannot be opened. Closes any key open before.
  // On POSIX a registry file larger than 256 MB raises ERegistryException
  // "Registry file <name> is larger than 256 MB and is not read".
  bool OpenKeyReadOnly(const std::string& keyPath);

  // True when the open key holds a value of that name.
  bool ValueExists(const std::string& name) const;

  // The value as text: a string or expandable string up to its first NUL, variables not
  // expanded; a value with no data reads as empty text whatever its kind; a missing
  // value reads as empty text. Any other kind raises ERegistryException with
  // "Invalid data type for '%s'" naming the value.
  std::string ReadString(const std::string& name) const;

  // The same text where ReadString gives text; nothing where the value is missing or of
  // a kind that is no string (where ReadString raises). Never raises.
  std::optional<std::string> ReadStringIfText(const std::string& name) const;

  // The names of the open key's direct subkeys, each once, in the registry's order
  // (POSIX: sorted without regard to ASCII case). Empty when no key is open.
  std::vector<std::string> GetKeyNames() const;

  void CloseKey();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace platform
