// Windows counts text in UTF-16 units.
#include "platform/TextLength.h"

#include "platform/Utf16Text.h"

namespace platform {

std::size_t TextLength(std::string_view text) {
  return Utf16Length(text);
}

std::string_view CutText(std::string_view text, std::size_t max) {
  return CutToUtf16Units(text, max);
}

}  // namespace platform
