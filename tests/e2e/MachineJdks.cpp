/*
 * Lists the JDKs under /usr/lib/jvm by resolving each entry to its real directory and keeping
 * those with a readable version and a VM library; without that folder the list is empty.
 */
#include "MachineJdks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include "LauncherProcess.h"

namespace e2e {

namespace fs = std::filesystem;

int MajorVersion(const std::string& home) {
  std::istringstream in(ReadFile(home + "/release"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("JAVA_VERSION=", 0) != 0) continue;
    std::string v = line.substr(13);
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    // 1.8.0_392 becomes 8.0_392, and stoi stops at the dot: 8.
    if (v.rfind("1.", 0) == 0) v = v.substr(2);
    try {
      return std::stoi(v);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

std::vector<MachineJdk> MachineJdks() {
  std::vector<MachineJdk> jdks;
  std::set<std::string> seen;
  std::error_code error;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it("/usr/lib/jvm", error), end; !error && it != end;
       it.increment(error))
    entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    const fs::path real = fs::canonical(entry, error);
    // Several links to one JDK resolve to the same path, so only the first is kept; a dangling
    // link sets error.
    if (error || !fs::is_directory(real) || !seen.insert(real.string()).second) continue;
    const int major = MajorVersion(real.string());
    const bool modern = fs::exists(real / "lib/server/libjvm.so");
    // Up to Java 8 the library lies under jre/lib/amd64.
    if (major == 0 || (!modern && !fs::exists(real / "jre/lib/amd64/server/libjvm.so"))) continue;
    std::string name = real.filename().string();
    // GoogleTest names allow no punctuation: java-17 becomes java_17.
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    jdks.push_back(MachineJdk{name, real.string(), major});
  }
  return jdks;
}

}  // namespace e2e
