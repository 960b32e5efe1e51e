// The note after "no runtime" on POSIX: the registry file, JAVA_HOME and the JDK
// folders that were searched.
#include <string>

#include "javahost/FailureNotes.h"
#include "javahost/RuntimeInstalls.h"
#include "platform/Environment.h"

namespace javahost {

// Nothing is searched here, so the wording about JAVA_HOME holds only once the search has already
// failed.
std::string NoRuntimeNote() {
  // The default stands in only for an absent value; an empty one gets through and is replaced in
  // the return expression, so both path literals must stay equal.
  const std::string registry =
      platform::ReadEnvironment("TARVEL_REGISTRY").value_or("/etc/tarvel/registry.reg");
  const std::string javaHome = platform::ReadEnvironment("JAVA_HOME").value_or("");
  std::string folders;
  // The separator goes before each folder but the first, giving for example "/usr/java,
  // /opt/java".
  for (const std::string& dir : RuntimeInstallDirs())
    folders += (folders.empty() ? "" : ", ") + dir;
  return "no Java runtime in the registry file " +
         (registry.empty() ? std::string("/etc/tarvel/registry.reg") : registry) +
         ", in JAVA_HOME (" +
         (javaHome.empty() ? std::string("not set") : javaHome + ": no runtime library there") +
         ") or in the JDK folders (" + (folders.empty() ? std::string("none") : folders) +
         "); install one (apt install default-jre), set JAVA_HOME to a runtime's folder, "
         "or name one with the profile key JavaRuntime";
}

}  // namespace javahost
