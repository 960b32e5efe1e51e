// Profile files as UTF-8 text. See ProfileText.h for the rules.
#include "platform/ProfileText.h"

#include "platform/AnsiCodePage.h"
#include "platform/Utf16Le.h"

namespace platform {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at `at`, or 0 when none starts there.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const auto lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and F5 to FF
    // begin nothing.
    return 0;
  }
  // `at` must lie inside `bytes`, or the subtraction would wrap. A sequence cut off by the end
  // counts as malformed.
  if (bytes.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

bool IsWellFormedUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string Utf8WithReplacements(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      text += ReplacementCharacter;
      // Skipping a single byte keeps a good character that follows a broken sequence: E2 82 41
      // gives two replacement characters, then "A".
      ++at;
    } else {
      text += bytes.substr(at, length);
      at += length;
    }
  }
  return text;
}

}  // namespace

ProfileEncoding DetectProfileEncoding(std::string_view bytes) {
  // The marks are tested first because EF BB BF is itself well-formed UTF-8 and would otherwise
  // stay in the text as plain Utf8. Input shorter than a mark just fails the comparison, and empty
  // input ends up as Utf8.
  if (bytes.substr(0, Utf8Mark.size()) == Utf8Mark) return ProfileEncoding::Utf8WithMark;
  if (bytes.substr(0, Utf16LeMark.size()) == Utf16LeMark) return ProfileEncoding::Utf16LeWithMark;
  return IsWellFormedUtf8(bytes) ? ProfileEncoding::Utf8 : ProfileEncoding::AnsiCodePage;
}

std::string ProfileTextAsUtf8(std::string_view bytes, AnsiDecoder fromAnsi) {
  switch (DetectProfileEncoding(bytes)) {
    case ProfileEncoding::Utf8WithMark:
      // A marked file is not tried as ANSI when its bytes are damaged; the mark settles the
      // encoding.
      return Utf8WithReplacements(bytes.substr(Utf8Mark.size()));
    case ProfileEncoding::Utf16LeWithMark:
      return Utf16LeToUtf8(bytes.substr(Utf16LeMark.size()));
    case ProfileEncoding::Utf8:
      // Detection has already checked every sequence, so a plain copy is enough.
      return std::string(bytes);
    case ProfileEncoding::AnsiCodePage:
      break;
  }
  // Reached only for AnsiCodePage. `fromAnsi` is called without a null check, so callers must pass
  // a real function.
  return fromAnsi(bytes);
}

std::string ProfileText(std::string_view bytes) {
  return ProfileTextAsUtf8(bytes, &AnsiToUtf8);
}

}  // namespace platform
