// UTF-8 text and UTF-16 units, the two forms the launcher's text takes: UTF-8 inside the
// launcher, UTF-16 where Windows takes or gives text. The conversion loses nothing that
// Windows can hold: a lone surrogate (which a Windows file name may contain) is written
// in UTF-8 as its own three-byte sequence and read back as the same unit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// `text` as UTF-16 units. A byte that starts no valid sequence becomes U+FFFD; a
// three-byte sequence of a surrogate becomes that unit.
std::u16string Utf8ToUtf16(std::string_view text);

// `units` as UTF-8: a surrogate pair as one four-byte sequence, a lone surrogate as
// three bytes.
std::string Utf16ToUtf8(std::u16string_view units);

// The number of UTF-16 units `text` converts to.
std::size_t Utf16Length(std::string_view text);

// The longest start of `text` that converts to at most `maxUnits` UTF-16 units and
// ends between two characters: a character of two units (a surrogate pair) that does
// not fit whole is left out whole.
std::string_view CutToUtf16Units(std::string_view text, std::size_t maxUnits);

}  // namespace platform
