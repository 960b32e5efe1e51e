// The portable steps of the conversion to modified UTF-8 (see JavaText.h).
#include "javahost/JavaText.h"

#include <cstdint>

namespace javahost {

namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// One UTF-16 unit (or U+0000) as modified UTF-8.
void AppendUnit(std::string& out, char16_t unit) {
  const auto u = static_cast<unsigned>(unit);
  if (u != 0 && u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | u >> 6);
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string Utf8ToModifiedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0 && lead <= 0xF4 && text.size() - i >= 4) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      const auto b3 = static_cast<unsigned char>(text[i + 3]);
      if (IsContinuation(b1) && IsContinuation(b2) && IsContinuation(b3)) {
        const std::uint32_t cp =
            (lead & 0x07u) << 18 | (b1 & 0x3Fu) << 12 | (b2 & 0x3Fu) << 6 | (b3 & 0x3Fu);
        // Only U+10000 to U+10FFFF: an overlong form or a value beyond Unicode is no
        // valid sequence and stays as it is.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
          const std::uint32_t v = cp - 0x10000;
          AppendUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
          AppendUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
          i += 4;
          continue;
        }
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

std::string Utf16ToModifiedUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() * 2);
  for (const char16_t unit : units) AppendUnit(out, unit);
  return out;
}

}  // namespace javahost
