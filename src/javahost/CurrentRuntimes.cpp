// The order of the sources of today's runtimes.
#include "javahost/CurrentRuntimes.h"

#include "javahost/InstalledRuntimes.h"
#include "javahost/RegistryRuntimes.h"

std::optional<RuntimeLocation> FindCurrentJava2() {
  RuntimeProbes probes;
  if (ProbeJavaSoftKeys(probes) || ProbeVendorKeys(probes, platform::RegistryRoot::LocalMachine) ||
      ProbeVendorKeys(probes, platform::RegistryRoot::CurrentUser) || ProbeJavaHome(probes) ||
      ProbeRuntimeDirs(probes))
    return probes.Found();
  return std::nullopt;
}
