#include "platform/Icon.h"

#include "platform/Exception.h"
#include "platform/Files.h"

namespace platform {

void TIcon::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) throw EFOpenError(FormatMessage1("Cannot open file %s", path));
  if (!IsIconImage(bytes)) throw EInvalidGraphic("Icon image is not valid");
  FBytes = std::move(bytes);
}

}  // namespace platform
