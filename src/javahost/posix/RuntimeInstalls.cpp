// Installed runtimes on POSIX: the JDK directories of the distributions, or those of
// TARVEL_JVM_DIRS.
#include "javahost/RuntimeInstalls.h"

#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "platform/PathRules.h"
#include "platform/Trace.h"

namespace javahost {

const char* const DefaultRuntimeName = "default-java";

std::vector<std::string> RuntimeInstallDirs() {
  const std::optional<std::string> listed = platform::ReadEnvironment("TARVEL_JVM_DIRS");
  const std::string list = listed.value_or("/usr/lib/jvm:/usr/lib64/jvm:/usr/java:/opt/java");
  std::vector<std::string> dirs;
  for (std::string_view dir : platform::SplitPathList(list)) dirs.emplace_back(dir);
  return dirs;
}

bool LibraryFitsProcess(const std::string& path) {
  // Looked at here, when it is found, so that a damaged library or one of another
  // machine is passed over for the next source instead of failing the load later.
  const std::string problem = platform::DynamicLibrary::LoadProblem(path);
  if (!problem.empty()) platform::Trace("runtime", path + ": cannot be loaded: " + problem);
  return problem.empty();
}

}  // namespace javahost
