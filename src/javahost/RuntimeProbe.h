// One probe of the search for today's runtimes: a source (a registry key, JAVA_HOME, a
// JDK directory) names a home and perhaps a library, and the probe decides whether that
// gives a runtime the launcher can load. Every source's answer passes through here,
// with the source's name and the outcome.
#pragma once

#include <string>

// Where a runtime found by this search lies.
struct RuntimeLocation {
  std::string RuntimeLib;  // full path of the VM library
  std::string JavaHome;    // the runtime's home, without a trailing delimiter
  // The directory of the libraries that the VM library itself needs (the C runtime of
  // a Windows runtime): two parents up from the library, <home>\bin or <home>\jre\bin.
  std::string DependencyDir;
  // Its version (release file, else the key's name); empty when unknown or not wanted
  // (runtimechoice::VersionsWanted).
  std::string Version;
};

// Why a source gave a runtime or was passed over.
enum class ProbeOutcome {
  Taken,          // it names a usable runtime: the search ends
  NoHome,         // it names no home (a key without a text value, JAVA_HOME unset)
  NoLibrary,      // no VM library at any of the places tried
  WrongMachine,   // the only libraries there are built for another machine
  SameAsEarlier,  // the home was probed already under another name
  Java11Version,  // a key of Java 1.0 or 1.1, left to the Java 1.1 search
  OutOfRange,     // usable, but the application's range does not admit its version
};

class RuntimeProbes {
 public:
  // Probes the runtime that `source` names: `library`, when it names a file, then the
  // home's library places (javahost::HomeLibrarySuffixes), first existing library that
  // fits this process wins. Both texts are made full paths, the home loses one trailing
  // delimiter; without a home the home is three parents up from the library. A usable
  // runtime is taken when the application's range admits its version
  // (runtimechoice::Admits; `keyName` is the name of the registry key that named it,
  // empty for another source). True when a runtime was taken; Found() then tells where
  // it is.
  bool Probe(const std::string& source, const std::string& home, const std::string& library = {},
             const std::string& keyName = {});

  // Records that `source` is passed over without a probe, for `outcome`.
  void PassOver(const std::string& source, ProbeOutcome outcome) { Report(source, outcome); }

  const RuntimeLocation& Found() const { return FFound; }
  // The outcome of the last Probe, and the first library it tried (for a runtime
  // built for another machine: the first such library it found).
  ProbeOutcome LastOutcome() const { return FLastOutcome; }
  const std::string& LastLibrary() const { return FLastLibrary; }

 private:
  // Every outcome of every source comes here.
  void Report(const std::string& source, ProbeOutcome outcome);

  RuntimeLocation FFound;
  ProbeOutcome FLastOutcome = ProbeOutcome::NoHome;
  std::string FLastLibrary;
};
