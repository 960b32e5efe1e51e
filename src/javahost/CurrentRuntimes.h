// The second stage of the Java 2 search: the runtimes that today's installers and
// packages put on a machine, looked for when none of the Java 2 key table's keys gives
// a runtime. A runtime found here is a Java 2 runtime.
#pragma once

#include <optional>

#include "javahost/RuntimeProbe.h"

// Tries the sources in this order, the first usable runtime ending the search:
//   1. the JavaSoft version keys under HKEY_LOCAL_MACHINE, newest first;
//   2. the same under HKEY_CURRENT_USER, where a user registers a runtime unpacked from
//      an archive without administrator rights;
//   3. the vendors' version keys under HKEY_LOCAL_MACHINE, then under
//      HKEY_CURRENT_USER, newest first within each;
//   4. the JAVA_HOME variable;
//   5. the JDK directories of the system (none on Windows).
// It only reads: a value that is not text, a key or file that is missing or unreadable,
// a library of another machine are passed over, never an error.
std::optional<RuntimeLocation> FindCurrentJava2();
