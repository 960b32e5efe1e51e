// The order of the sources of today's runtimes.
#include "javahost/CurrentRuntimes.h"

#include "javahost/InstalledRuntimes.h"
#include "javahost/RegistryRuntimes.h"

// Passes one RuntimeProbes through a short-circuit chain, so the probe that returns true stops the
// rest and Found() hands back its runtime.
std::optional<RuntimeLocation> FindCurrentJava2() {
  using platform::RegistryRoot;
  RuntimeProbes probes;
  // Reordering these operands changes which runtime wins: JAVA_HOME is not even read once a
  // registry key succeeds.
  if (ProbeJavaSoftKeys(probes, RegistryRoot::LocalMachine) ||
      ProbeJavaSoftKeys(probes, RegistryRoot::CurrentUser) ||
      ProbeVendorKeys(probes, RegistryRoot::LocalMachine) ||
      ProbeVendorKeys(probes, RegistryRoot::CurrentUser) || ProbeJavaHome(probes) ||
      ProbeRuntimeDirs(probes))
    return probes.Found();
  return std::nullopt;
}
