// The probe of the application's own runtime.
#include "javahost/BundledRuntime.h"

#include <filesystem>
#include <system_error>

#include "javahost/RuntimeChoice.h"
#include "platform/DynamicLibrary.h"
#include "platform/Trace.h"

std::optional<RuntimeLocation> FindBundledJava2(std::string& whyNotUsable) {
  const std::string& home = runtimechoice::Request().BundledHome;
  const std::string source = "the application's runtime " + home;
  whyNotUsable.clear();

  std::error_code error;
  if (!std::filesystem::is_directory(home, error)) {
    whyNotUsable = "no such folder";
    platform::Trace("runtime", source + ": passed over: no such folder");
    return std::nullopt;
  }
  RuntimeProbes probes;
  if (probes.Probe(source, home)) return probes.Found();
  switch (probes.LastOutcome()) {
    case ProbeOutcome::WrongMachine: {
      // The loader's check says what is wrong; where it has none (Windows), the image's
      // machine type was not the launcher's.
      std::string why = platform::DynamicLibrary::LoadProblem(probes.LastLibrary());
      if (why.empty()) why = "built for another machine";
      whyNotUsable = "its VM library " + probes.LastLibrary() + " cannot be loaded: " + why;
      break;
    }
    case ProbeOutcome::OutOfRange:
      break;  // usable; the range passed it over
    default:
      whyNotUsable =
          "no VM library at " + probes.LastLibrary() + " or the other places a runtime keeps one";
      break;
  }
  return std::nullopt;
}
