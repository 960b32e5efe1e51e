// What the application asks of its Java runtime, and the decisions of the search made
// for it. The launcher sets the request from its profile (a runtime shipped with the
// application, a range of versions) before the runtime search; without one, every
// usable runtime is taken as before and nothing here reads a file.
//
// Every source of the search asks Admits about each usable runtime it finds; a runtime
// passed over is kept for the message that says what was found when nothing fits.
#pragma once

#include <string>

#include "javahost/JavaVersionRange.h"

struct RuntimeRequest {
  // The full path of the home of the runtime that ships with the application; empty for
  // none. With no range it is the only runtime the search may take.
  std::string BundledHome;
  JavaVersionRange Range;
};

namespace runtimechoice {

// The request of the process; an empty one until the launcher sets it.
void SetRequest(RuntimeRequest request);
const RuntimeRequest& Request();

// True when only the bundled runtime may be taken (a bundled runtime and no range).
bool BundledOnly();

// A search begins: nothing has been found yet. The trace says what the request asks.
void BeginSearch();

// True when the versions of the runtimes found are needed: a range is given, or the
// trace, which names them, is on.
bool VersionsWanted();

// The version of a Java 2 runtime at `home`: its release file's JAVA_VERSION, else
// `keyName` (the name of the registry key that named it: "1.3", "1.8.0_392",
// "21.0.5.11"; empty for another source) when that holds a number, else empty text
// (unknown). Reads the release file only when VersionsWanted().
std::string Java2Version(const std::string& home, const std::string& keyName);

// The version a Java 1.1 runtime and Microsoft's VM count as.
extern const char* const Java11Version;

// Decides on the usable runtime at `home` that `source` names, of `version` (empty:
// unknown). True when it may be taken: no range is given, or the range admits the
// version. Otherwise the runtime is kept among those found, the trace says why it is
// passed over, and false is returned.
bool Admits(const std::string& source, const std::string& home, const std::string& version);

// The text of the trace's "taken" line for `version`: ", Java 17.0.15" or
// ", version unknown"; empty when the versions are not wanted.
std::string VersionNote(const std::string& version);

// True when the last search found no usable runtime at all: none was taken and none
// passed over.
bool NothingFound();

// The message when no runtime fits the range: "This application needs Java 17 or later.
// Java runtimes found: 1.8.0_392 (/usr/lib/jvm/jdk8), 11.0.2 (/opt/jdk-11)", or "...
// No Java runtime was found." when the search found none it could use.
std::string NothingFitsMessage();

// The message when the bundled runtime alone was asked for and it cannot be used:
// "The application's Java runtime <home> is not usable: <why>".
std::string BundledNotUsableMessage(const std::string& why);

}  // namespace runtimechoice
