// Reading a home's release file.
#include "javahost/ReleaseFile.h"

#include <cstddef>

#include "javahost/RuntimeFileNames.h"
#include "javahost/RuntimeVersion.h"
#include "platform/Files.h"

namespace {

// A release file is a few lines; one larger than this is no release file.
constexpr std::size_t MaxReleaseFileSize = 1 << 20;

}  // namespace

std::string ReleaseFileVersion(const std::string& home) {
  const std::string file = home + javahost::RuntimeFiles.ReleaseFileSuffix;
  std::string text;
  if (platform::ReadFileUpTo(file, MaxReleaseFileSize, text) != platform::FileRead::Done) return {};
  std::string version = ReleaseJavaVersion(text);
  return VersionNumbers(version).empty() ? std::string() : version;
}
