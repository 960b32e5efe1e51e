#include "platform/Utf16Le.h"

#include <cstddef>

#include "platform/Utf16Text.h"

namespace platform {

std::string Utf16LeToUtf8(std::string_view bytes) {
  // The units as they stand, but for an unpaired surrogate, which becomes U+FFFD; the
  // conversion of the units is the launcher's one UTF-16 to UTF-8 rule.
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (high(units[i]) && i + 1 < units.size() && low(units[i + 1]))
      ++i;
    else if (high(units[i]) || low(units[i]))
      units[i] = u'\xFFFD';
  }
  return Utf16ToUtf8(units);
}

}  // namespace platform
