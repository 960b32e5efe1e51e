// The sources of the search for today's runtimes that lie outside the registry: the
// JAVA_HOME variable and the JDK directories of the system.
#pragma once

#include "javahost/RuntimeProbe.h"

// Probes the home named by the environment variable JAVA_HOME. True when it gave a
// runtime.
bool ProbeJavaHome(RuntimeProbes& probes);

// Probes the runtime homes in the directories of javahost::RuntimeInstallDirs(): the
// system's default runtime (javahost::DefaultRuntimeName) of each directory first, in
// the directories' order; then every other home of all of them together, newest first
// by the JAVA_VERSION of its release file, and the homes without a readable version
// last, in name order. A home reached under two names counts once, as the directory it
// really is. True when one of them gave a runtime.
bool ProbeRuntimeDirs(RuntimeProbes& probes);
