// JAVA_HOME and the JDK directories.
#include "javahost/InstalledRuntimes.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "javahost/ReleaseFile.h"
#include "javahost/RuntimeFileNames.h"
#include "javahost/RuntimeInstalls.h"
#include "javahost/RuntimeVersion.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

namespace fs = std::filesystem;

namespace {

// A directory of a JDK directory, as it is reached and as it really is.
struct Home {
  std::string Path;     // <dir>/<name>
  std::string Real;     // the directory it is, every link resolved
  std::string Name;     // <name>
  std::string Version;  // JAVA_VERSION of its release file; empty when not readable
};

// The directory `path` as it really is, or empty text when it is no directory.
std::string RealDirectory(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return {};
  const fs::path real = fs::canonical(path, error);
  return error ? std::string() : real.string();
}

// The homes of one JDK directory other than the default runtime, in name order.
void ListHomes(const std::string& dir, std::vector<Home>& homes) {
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name != javahost::DefaultRuntimeName) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  for (std::string& name : names) {
    const std::string path = platform::IncludeTrailingDelim(dir) + name;
    std::string real = RealDirectory(path);
    if (real.empty()) continue;  // a file, or a link to nothing
    homes.push_back(Home{path, std::move(real), std::move(name), std::string()});
  }
}

// Probes one home unless its real directory was probed already.
bool ProbeHome(RuntimeProbes& probes, std::set<std::string>& seen, const Home& home) {
  if (!seen.insert(home.Real).second) {
    probes.PassOver(home.Path, ProbeOutcome::SameAsEarlier);
    return false;
  }
  return probes.Probe(home.Path, home.Real);
}

}  // namespace

bool ProbeJavaHome(RuntimeProbes& probes) {
  return probes.Probe("JAVA_HOME", platform::ReadEnvironment("JAVA_HOME").value_or(std::string()));
}

bool ProbeRuntimeDirs(RuntimeProbes& probes) {
  std::vector<std::string> dirs = javahost::RuntimeInstallDirs();
  for (std::string& dir : dirs) dir = platform::StripTrailingDelim(platform::ExpandFileName(dir));
  std::set<std::string> seen;  // real directories probed

  // The system's own choice first.
  if (*javahost::DefaultRuntimeName != '\0') {
    for (const std::string& dir : dirs) {
      const std::string path = platform::IncludeTrailingDelim(dir) + javahost::DefaultRuntimeName;
      std::string real = RealDirectory(path);
      if (real.empty()) continue;
      if (ProbeHome(probes, seen, Home{path, std::move(real), {}, {}})) return true;
    }
  }

  std::vector<Home> homes;
  for (const std::string& dir : dirs) ListHomes(dir, homes);
  for (Home& home : homes) home.Version = ReleaseFileVersion(home.Real);
  // Newest first; homes without a version last, in name order; equal versions keep the
  // directories' order, and within one directory the name order.
  std::stable_sort(homes.begin(), homes.end(), [](const Home& a, const Home& b) {
    if (a.Version.empty() != b.Version.empty()) return b.Version.empty();
    if (a.Version.empty()) return a.Name < b.Name;
    return CompareVersions(a.Version, b.Version) > 0;
  });
  for (const Home& home : homes) {
    if (ProbeHome(probes, seen, home)) return true;
  }
  return false;
}
