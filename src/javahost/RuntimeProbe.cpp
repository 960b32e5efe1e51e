// The probe of one source's runtime.
#include "javahost/RuntimeProbe.h"

#include <vector>

#include "javahost/RuntimeChoice.h"
#include "javahost/RuntimeFileNames.h"
#include "javahost/RuntimeInstalls.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/Trace.h"

// Turns what one source names into a located runtime or a recorded reason for passing it over.
// Probe lists the candidate library paths, skips those that are missing or do not fit this
// process, and lets runtimechoice decide on the first one left. Report stores the outcome and
// traces it. The found location changes only when a runtime is taken, so a later refusal leaves it
// as it was.
bool RuntimeProbes::Probe(const std::string& source, const std::string& home,
                          const std::string& library, const std::string& keyName) {
  // An empty text names nothing; expanding it would name the current directory.
  const std::string fullHome =
      home.empty() ? std::string() : platform::StripTrailingDelim(platform::ExpandFileName(home));
  std::vector<std::string> candidates;
  if (!library.empty()) candidates.push_back(platform::ExpandFileName(library));
  if (!fullHome.empty()) {
    for (std::size_t i = 0; i < javahost::HomeLibrarySuffixCount; ++i)
      candidates.push_back(fullHome + javahost::HomeLibrarySuffixes[i]);
  }
  if (candidates.empty()) {
    Report(source, ProbeOutcome::NoHome);
    return false;
  }
  // Set only once there is a candidate, so after NoHome it still holds the path of an earlier
  // probe.
  FLastLibrary = candidates.front();

  bool foreign = false;
  for (const std::string& candidate : candidates) {
    if (!platform::FileExists(candidate)) continue;
    if (!javahost::LibraryFitsProcess(candidate)) {
      // The first library that does not fit replaces the first candidate, which may not even
      // exist. The loop goes on, since a later place may hold one that fits.
      if (!foreign) FLastLibrary = candidate;
      foreign = true;
      continue;
    }
    // For /opt/jdk/lib/server/libjvm.so this is /opt/jdk/lib/server; its parent /opt/jdk/lib
    // becomes the dependency directory, and the parent of that the home if none was given.
    const std::string libDir = platform::ParentDir(candidate);
    RuntimeLocation found;
    found.RuntimeLib = candidate;
    found.JavaHome = fullHome.empty() ? platform::ParentDir(platform::ParentDir(libDir)) : fullHome;
    found.DependencyDir = platform::ParentDir(libDir);
    found.Version = runtimechoice::Java2Version(found.JavaHome, keyName);
    if (!runtimechoice::Admits(source, found.JavaHome, found.Version)) {
      FLastOutcome = ProbeOutcome::OutOfRange;  // Admits has said why
      // The remaining candidates are not tried: they belong to the same home and key name, which
      // alone determine the version.
      return false;
    }
    // Must come before Report, which reads FFound for its "taken" line.
    FFound = std::move(found);
    Report(source, ProbeOutcome::Taken);
    return true;
  }
  Report(source, foreign ? ProbeOutcome::WrongMachine : ProbeOutcome::NoLibrary);
  return false;
}

void RuntimeProbes::Report(const std::string& source, ProbeOutcome outcome) {
  // Stored before the trace test, so LastOutcome is right with the trace off.
  FLastOutcome = outcome;
  if (!platform::TraceOn()) return;
  std::string why;
  switch (outcome) {
    case ProbeOutcome::Taken:
      why = "taken: " + FFound.RuntimeLib + ", home " + FFound.JavaHome +
            runtimechoice::VersionNote(FFound.Version);
      break;
    case ProbeOutcome::NoHome:
      why = "passed over: it names no home";
      break;
    case ProbeOutcome::NoLibrary:
      why = "passed over: no VM library at the places tried";
      break;
    case ProbeOutcome::WrongMachine:
      why = "passed over: its VM library is built for another machine";
      break;
    case ProbeOutcome::SameAsEarlier:
      why = "passed over: the same home as one probed earlier";
      break;
    case ProbeOutcome::Java11Version:
      why = "passed over: a key of Java 1.0 or 1.1, left to the Java 1.1 search";
      break;
    case ProbeOutcome::OutOfRange:
      return;  // said by runtimechoice::Admits
  }
  platform::Trace("runtime", source + ": " + why);
}
