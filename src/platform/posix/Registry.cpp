// Read-only registry access on POSIX: the keys of a registry file (RegistryFile.h). The
// file is named by TARVEL_REGISTRY, else it is /etc/tarvel/registry.reg; a missing or
// unreadable file is an empty registry. A parsed file is kept and used again while the
// file keeps its name, identity, size and modification time.
#include "platform/Registry.h"

#include <sys/stat.h>

#include <memory>

#include "platform/Environment.h"
#include "platform/Exception.h"
#include "platform/RegistryFile.h"
#include "platform/posix/Posix.h"

namespace platform {

namespace {

constexpr const char* DefaultRegistryFile = "/etc/tarvel/registry.reg";
// The largest registry file read, in bytes. The file is parsed in memory, and a few
// thousand keys of runtimes fit in well under a megabyte; a larger file is refused
// rather than filling the memory.
constexpr off_t MaxRegistryFileSize = off_t{256} * 1024 * 1024;

std::string RegistryFileName() {
  std::string name = ReadEnvironment("TARVEL_REGISTRY").value_or(std::string());
  return name.empty() ? DefaultRegistryFile : name;
}

// What tells one version of the file from another.
struct FileStamp {
  std::string Name;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  struct timespec Modified {};
  struct timespec Changed {};

  bool operator==(const FileStamp& o) const {
    return Name == o.Name && Device == o.Device && Inode == o.Inode && Size == o.Size &&
           Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
           Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
  }
};

// The hive of the current registry file, parsed again only when the file changed.
// Kept for the life of the process; the launcher's one thread is its only user.
std::shared_ptr<const RegistryHive> CurrentHive() {
  static FileStamp cachedStamp;
  static std::shared_ptr<const RegistryHive> cached;

  const std::string name = RegistryFileName();
  const posix::FileDescriptor file = posix::OpenForReading(name);
  struct stat info;
  if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    static const auto empty = std::make_shared<const RegistryHive>();
    return empty;
  }
  FileStamp stamp{name, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  if (cached && stamp == cachedStamp) return cached;
  const std::string tooLarge = "Registry file " + name + " is larger than 256 MB and is not read";
  if (info.st_size > MaxRegistryFileSize) throw ERegistryException(tooLarge);

  // The size is only a hint (0 for a file of /proc): the read itself stops after the
  // limit.
  std::string bytes;
  if (!posix::ReadUpTo(file.Get(), MaxRegistryFileSize, bytes))
    return std::make_shared<const RegistryHive>();
  if (bytes.size() > static_cast<std::size_t>(MaxRegistryFileSize))
    throw ERegistryException(tooLarge);
  cached = std::make_shared<const RegistryHive>(bytes);
  cachedStamp = std::move(stamp);
  return cached;
}

}  // namespace

struct TRegistry::Impl {
  RegistryRoot Root = RegistryRoot::LocalMachine;
  std::shared_ptr<const RegistryHive> Hive;  // keeps the open key alive
  const RegistryKey* Key = nullptr;
  std::string Path;  // the open key's path below the root, without a leading '\'

  const RegistryValue* Find(const std::string& name) const {
    return Key == nullptr ? nullptr : Key->FindValue(name);
  }
};

TRegistry::TRegistry(RegistryRoot root) : FImpl(std::make_unique<Impl>()) {
  FImpl->Root = root;
}
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKeyReadOnly(const std::string& keyPath) {
  CloseKey();
  // The leading backslash roots the path at the root key.
  const std::string_view subKey =
      !keyPath.empty() && keyPath[0] == '\\' ? std::string_view(keyPath).substr(1) : keyPath;
  std::shared_ptr<const RegistryHive> hive = CurrentHive();
  const RegistryKey* key = hive->FindKey(FImpl->Root, subKey);
  if (key == nullptr) return false;
  FImpl->Hive = std::move(hive);
  FImpl->Key = key;
  FImpl->Path = std::string(subKey);
  return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
  return FImpl->Find(name) != nullptr;
}

std::string TRegistry::ReadString(const std::string& name) const {
  const RegistryValue* value = FImpl->Find(name);
  return value == nullptr ? std::string() : RegistryValueText(*value, name);
}

std::optional<std::string> TRegistry::ReadStringIfText(const std::string& name) const {
  const RegistryValue* value = FImpl->Find(name);
  if (value == nullptr) return std::nullopt;
  if (!value->Data.empty() && value->Kind != regkind::String &&
      value->Kind != regkind::ExpandString)
    return std::nullopt;
  return RegistryValueText(*value, name);
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  if (FImpl->Key == nullptr) return {};
  return FImpl->Hive->SubKeyNames(FImpl->Root, FImpl->Path);
}

void TRegistry::CloseKey() {
  FImpl->Key = nullptr;
  FImpl->Hive.reset();
  FImpl->Path.clear();
}

}  // namespace platform
