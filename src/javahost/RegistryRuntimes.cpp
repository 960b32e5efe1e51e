// The JavaSoft and vendor keys of today's installers. Values that are not text are
// passed over here, never an error: an Adoptium MSI key holds "JavaHome" as a number.
#include "javahost/RegistryRuntimes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "javahost/RuntimeVersion.h"

namespace {

using platform::RegistryRoot;

// The keys whose subkeys are version keys, each version key naming one runtime in the
// value `Value` of the key `<Parent>\<version><Below>`. Registry key paths: the
// backslashes stay on every platform.
struct VersionKeys {
  const char* Parent;
  const char* Below;
  const char* Value;
};

constexpr VersionKeys JavaSoftKeys[] = {
    {R"(\SOFTWARE\JavaSoft\Java Runtime Environment)", "", "JavaHome"},
    {R"(\SOFTWARE\JavaSoft\JRE)", "", "JavaHome"},
    {R"(\SOFTWARE\JavaSoft\JDK)", "", "JavaHome"},
    {R"(\SOFTWARE\JavaSoft\Java Development Kit)", "", "JavaHome"},
};

constexpr VersionKeys VendorKeys[] = {
    {R"(\SOFTWARE\Eclipse Adoptium\JRE)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Adoptium\JRE)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Adoptium\JDK)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Adoptium\JDK)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Foundation\JRE)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Foundation\JRE)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Foundation\JDK)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\Eclipse Foundation\JDK)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\AdoptOpenJDK\JRE)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\AdoptOpenJDK\JRE)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\AdoptOpenJDK\JDK)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\AdoptOpenJDK\JDK)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Microsoft\JDK)", R"(\hotspot\MSI)", "Path"},
    {R"(\SOFTWARE\Semeru\JRE)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Semeru\JDK)", R"(\openj9\MSI)", "Path"},
    {R"(\SOFTWARE\Azul Systems\Zulu)", "", "InstallationPath"},
    {R"(\SOFTWARE\BellSoft\Liberica)", "", "InstallationPath"},
};

// One version key found, with the value that names its home.
struct VersionKey {
  std::string Version;  // the subkey's name
  std::string Path;     // the key to read
  const char* Value;
};

std::string RootName(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// The version keys below every table entry, newest version first; versions that
// compare equal keep the table's order. With `skipJava11`, the keys of Java 1.0 and 1.1
// are passed over.
template <std::size_t N>
std::vector<VersionKey> ListVersionKeys(RuntimeProbes& probes, RegistryRoot root,
                                        const VersionKeys (&table)[N], bool skipJava11) {
  std::vector<VersionKey> keys;
  platform::TRegistry registry(root);
  for (const VersionKeys& entry : table) {
    if (!registry.OpenKeyReadOnly(entry.Parent)) continue;
    for (std::string& name : registry.GetKeyNames()) {
      std::string path = std::string(entry.Parent) + '\\' + name + entry.Below;
      if (skipJava11 && IsJava11Version(name)) {
        probes.PassOver(RootName(root) + path, ProbeOutcome::Java11Version);
        continue;
      }
      keys.push_back(VersionKey{std::move(name), std::move(path), entry.Value});
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const VersionKey& a, const VersionKey& b) {
    return CompareVersions(a.Version, b.Version) > 0;
  });
  return keys;
}

// Probes the keys in order; the first that gives a runtime ends the probing.
bool ProbeKeys(RuntimeProbes& probes, RegistryRoot root, const std::vector<VersionKey>& keys,
               bool readRuntimeLib) {
  platform::TRegistry registry(root);
  for (const VersionKey& key : keys) {
    const std::string source = RootName(root) + key.Path;
    if (!registry.OpenKeyReadOnly(key.Path)) {
      probes.PassOver(source, ProbeOutcome::NoHome);
      continue;
    }
    const std::string home = registry.ReadStringIfText(key.Value).value_or(std::string());
    const std::string library =
        readRuntimeLib ? registry.ReadStringIfText("RuntimeLib").value_or(std::string())
                       : std::string();
    if (probes.Probe(source, home, library, key.Version)) return true;
  }
  return false;
}

}  // namespace

bool ProbeJavaSoftKeys(RuntimeProbes& probes, RegistryRoot root) {
  return ProbeKeys(probes, root, ListVersionKeys(probes, root, JavaSoftKeys, true), true);
}

bool ProbeVendorKeys(RuntimeProbes& probes, RegistryRoot root) {
  return ProbeKeys(probes, root, ListVersionKeys(probes, root, VendorKeys, false), false);
}
