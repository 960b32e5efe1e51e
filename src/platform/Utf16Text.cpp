/*
 * Converts between UTF-8 and UTF-16 one code point at a time, and measures or cuts UTF-8 by the
 * units it would convert to. DecodeAt is the only reader of UTF-8 here: conversion, counting and
 * cutting all advance by the Bytes it returns, so they agree on where characters begin, malformed
 * input included. It takes at least one byte each time, which is what ends their loops. AppendUtf8
 * is the way back.
 */
#include "platform/Utf16Text.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// One decoded character: its code point and the bytes it took.
struct Decoded {
  char32_t Code;
  std::size_t Bytes;
};

unsigned char Byte(std::string_view text, std::size_t at) {
  // Where char is signed, a byte such as 0xC3 would be negative without the cast and pass for
  // ASCII in DecodeAt.
  return static_cast<unsigned char>(text[at]);
}

bool IsContinuation(std::string_view text, std::size_t at) {
  // The bounds test lets DecodeAt ask past the end, so a sequence cut short fails like a malformed
  // one.
  return at < text.size() && (Byte(text, at) & 0xC0) == 0x80;
}

// The character at `at`. Overlong forms and values above U+10FFFF are no sequence;
// surrogates encoded in three bytes are taken, so that lone ones come back.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const unsigned char lead = Byte(text, at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // The smallest code that needs this many bytes; anything below it is an overlong form.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {Replacement, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Only the lead byte is consumed, so the next byte is read afresh: E2 41 gives U+FFFD and then
    // "A".
    if (!IsContinuation(text, at + i)) return {Replacement, 1};
    code = code << 6 | (Byte(text, at + i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF) return {Replacement, 1};
  return {code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    at += d.Bytes;
    if (d.Code >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into the units D83D and DE00.
      const char32_t above = d.Code - 0x10000;
      units += static_cast<char16_t>(0xD800 + (above >> 10));
      units += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
    } else {
      units += static_cast<char16_t>(d.Code);
    }
  }
  return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      // A lone surrogate lands here too and gets the three-byte form that DecodeAt accepts.
      AppendUtf8(text, unit);
    }
  }
  return text;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    at += d.Bytes;
    units += d.Code >= 0x10000 ? 2 : 1;
  }
  return units;
}

std::string_view CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const Decoded d = DecodeAt(text, at);
    const std::size_t need = d.Code >= 0x10000 ? 2 : 1;
    // Stops at the first character that does not fit, even if a later, shorter one would: with a
    // limit of 3, "ab" followed by U+1F600 is cut to "ab".
    if (units + need > maxUnits) break;
    units += need;
    at += d.Bytes;
  }
  return text.substr(0, at);
}

}  // namespace platform
