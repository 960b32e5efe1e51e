// Reading a home's release file.
#include "javahost/ReleaseFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "javahost/RuntimeFileNames.h"
#include "javahost/RuntimeVersion.h"
#include "platform/Files.h"

namespace {

// A release file is a few lines; one larger than this is no release file.
constexpr std::uintmax_t MaxReleaseFileSize = 1 << 20;

}  // namespace

std::string ReleaseFileVersion(const std::string& home) {
  const std::string file = home + javahost::RuntimeFiles.ReleaseFileSuffix;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > MaxReleaseFileSize) return {};
  std::string text;
  if (!platform::ReadWholeFile(file, text)) return {};
  std::string version = ReleaseJavaVersion(text);
  return VersionNumbers(version).empty() ? std::string() : version;
}
