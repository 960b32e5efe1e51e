// The text of a profile or configuration file, from the file's bytes, in the encodings
// that Windows editors write. The launcher's text is UTF-8, so every file becomes UTF-8:
//
// - a UTF-8 byte-order mark (EF BB BF) at the start: the rest is UTF-8; a byte that is
//   no part of a well-formed sequence becomes U+FFFD;
// - a UTF-16 little-endian mark (FF FE) at the start: the rest is UTF-16 LE, written as
//   UTF-8; an unpaired surrogate becomes U+FFFD and an odd last byte is dropped;
// - no mark, and the bytes are well-formed UTF-8 (plain ASCII is): the bytes as they are;
// - no mark, and not well-formed UTF-8: text in the ANSI code page, as files were read
//   before they could be anything else, turned into UTF-8 by the platform (on POSIX the
//   bytes stay as they are).
//
// Well-formed UTF-8 is the strict form: no overlong sequence, no surrogate, nothing
// above U+10FFFF. The result's INI text is then parsed by IniDocument.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class ProfileEncoding { Utf8, Utf8WithMark, Utf16LeWithMark, AnsiCodePage };

// How `bytes` are read (the rules above).
ProfileEncoding DetectProfileEncoding(std::string_view bytes);

// Turns text in the ANSI code page into UTF-8.
using AnsiDecoder = std::string (*)(std::string_view);

// The UTF-8 text of a file's `bytes`, without its mark; `fromAnsi` reads a file in the
// ANSI code page.
std::string ProfileTextAsUtf8(std::string_view bytes, AnsiDecoder fromAnsi);

// ProfileTextAsUtf8 with the platform's ANSI code page (AnsiCodePage.h).
std::string ProfileText(std::string_view bytes);

}  // namespace platform
