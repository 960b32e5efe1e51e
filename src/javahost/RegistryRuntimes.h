// The registry sources of the search for today's runtimes: the keys that the installers
// of Java 5 and later write, JavaSoft's and the vendors' own.
#pragma once

#include "javahost/RuntimeProbe.h"
#include "platform/Registry.h"

// Probes every version subkey of the JavaSoft keys under `root` ("Java Runtime
// Environment", "JRE", "JDK", "Java Development Kit"), all four taken together, newest
// version first; the values "JavaHome" and "RuntimeLib" name the runtime. Subkeys of
// Java 1.0 and 1.1 versions are left to the Java 1.1 search. True when one of them gave
// a runtime.
bool ProbeJavaSoftKeys(RuntimeProbes& probes, platform::RegistryRoot root);

// Probes the version keys of the vendors' own installers under `root` (Eclipse Adoptium
// and its earlier names, Microsoft, IBM Semeru: "Path" of <version>\<vm>\MSI; Azul Zulu
// and BellSoft Liberica: "InstallationPath" of <name>), all vendors together, newest
// version first. True when one of them gave a runtime.
bool ProbeVendorKeys(RuntimeProbes& probes, platform::RegistryRoot root);
