// The notes that follow a failure of the runtime host: what a user needs to act on the
// message, found from the files and the environment alone. Nothing here calls into a
// Java VM, so the VM sees the same calls whether or not a note is written.
#pragma once

#include <string>
#include <vector>

namespace javahost {

// After "MS Java runtime not found": where the search looked and how to give the
// launcher a runtime. POSIX only; empty on Windows, whose runtimes' installers register
// them.
std::string NoRuntimeNote();

// What the environment's parts of the class path get wrong: a JARS_DIR that names no
// folder or one without .jar files, CLASSPATH entries that do not exist (relative ones
// taken from the current directory). Empty when nothing is wrong.
std::vector<std::string> ClassPathEnvironmentFaults();

// After "Could not find class <className>": the class path searched (`classPathText`,
// as the VM got it) and what is on it: the class's file under another letter case or
// in another package (only a file that declares the class its place names, so that a
// build's output folder below a class path folder suggests nothing), the file itself
// compiled for a newer Java than the runtime at `javaHome` (its release file's
// JAVA_VERSION), or other classes of its package (a misspelt name). When the class path
// has none of these and the application's folder `applicationDir` (not on the class
// path) has the file, in itself or in one of its jars, it says that the launcher was
// started elsewhere. Then the environment's faults above, the class path searched and
// that TARVEL_TRACE=1 shows the search. One line.
std::string ClassNotFoundNote(const std::string& className, const std::string& classPathText,
                              const std::string& javaHome, const std::string& applicationDir);

}  // namespace javahost
