#include "platform/Icon.h"

#include "platform/Exception.h"
#include "platform/Files.h"

namespace platform {

namespace {

// An icon file holds a few images of at most 256 x 256 pixels; a larger file is no icon.
constexpr std::size_t MaxIconFileSize = std::size_t{16} * 1024 * 1024;

}  // namespace

void TIcon::LoadFromFile(const std::string& path) {
  std::string bytes;
  const FileRead read = ReadFileUpTo(path, MaxIconFileSize, bytes);
  if (read == FileRead::NotRead) throw EFOpenError(FormatMessage1("Cannot open file %s", path));
  if (read == FileRead::TooLarge) throw EInvalidGraphic("Icon image is not valid");
  if (!IsIconImage(bytes)) throw EInvalidGraphic("Icon image is not valid");
  FBytes = std::move(bytes);
}

}  // namespace platform
