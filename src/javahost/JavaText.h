// Text for the JNI. The launcher's text is 8-bit text in the platform's own encoding
// (POSIX: the bytes as given, UTF-8 in practice; Windows: the ANSI code page). FindClass
// and NewStringUTF read modified UTF-8, which differs from both: a character above
// U+FFFF is two surrogates of three bytes each, not one four-byte sequence, and a
// Windows code page's bytes at or above 0x80 are no UTF-8 at all.
#pragma once

#include <string>
#include <string_view>

namespace javahost {

// `text` (the platform's 8-bit text, without NULs) in modified UTF-8, for FindClass and
// NewStringUTF.
//   POSIX: every valid four-byte UTF-8 sequence (U+10000 to U+10FFFF) becomes its
//   surrogate pair; every other byte is kept as it is (ASCII and two- and three-byte
//   sequences are valid already, invalid bytes stay byte for byte).
//   Windows: text of ASCII only is kept; other text is read in the ANSI code page and
//   each UTF-16 unit written as modified UTF-8.
std::string ToJavaText(std::string_view text);

// The portable steps behind ToJavaText, tested on every platform.
// UTF-8 with its four-byte sequences turned into surrogate pairs, every other byte kept.
std::string Utf8ToModifiedUtf8(std::string_view text);
// UTF-16 units as modified UTF-8: each unit alone as one to three bytes, U+0000 as the
// two bytes C0 80.
std::string Utf16ToModifiedUtf8(std::u16string_view units);

}  // namespace javahost
