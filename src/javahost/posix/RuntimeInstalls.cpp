// Installed runtimes on POSIX: the JDK directories of the distributions, or those of
// TARVEL_JVM_DIRS.
#include "javahost/RuntimeInstalls.h"

#include "platform/Environment.h"
#include "platform/PathRules.h"

namespace javahost {

const char* const DefaultRuntimeName = "default-java";

std::vector<std::string> RuntimeInstallDirs() {
  const std::optional<std::string> listed = platform::ReadEnvironment("TARVEL_JVM_DIRS");
  const std::string list = listed.value_or("/usr/lib/jvm:/usr/lib64/jvm:/usr/java:/opt/java");
  std::vector<std::string> dirs;
  for (std::string_view dir : platform::SplitPathList(list)) dirs.emplace_back(dir);
  return dirs;
}

bool LibraryFitsProcess(const std::string& /*path*/) {
  // The dynamic loader refuses a library of another machine with its own error.
  return true;
}

}  // namespace javahost
