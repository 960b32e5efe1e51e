// Text for the JNI. The launcher's text is UTF-8 (POSIX: the bytes as given, UTF-8 in
// practice; Windows: UTF-8 made from the system's UTF-16). FindClass and NewStringUTF
// read modified UTF-8, which differs from it: a character above U+FFFF is two
// surrogates of three bytes each, not one four-byte sequence, and U+0000 is two bytes.
#pragma once

#include <string>
#include <string_view>

namespace javahost {

// `text` (the launcher's text, without NULs) in modified UTF-8, for FindClass and
// NewStringUTF.
//   POSIX: every valid four-byte UTF-8 sequence (U+10000 to U+10FFFF) becomes its
//   surrogate pair; every other byte is kept as it is (ASCII and two- and three-byte
//   sequences are valid already, invalid bytes stay byte for byte).
//   Windows: the text as UTF-16 (platform/Utf16Text.h), each unit written as modified
//   UTF-8.
std::string ToJavaText(std::string_view text);

// The text of a VM start-up option (the class path option, the profile's VMOptions) in
// the form the VM reads it.
//   POSIX: unchanged.
//   Windows: the VM reads its options in the ANSI code page. The launcher's manifest
//   makes that code page UTF-8 (Windows 10 1903 and later), and the text goes as it is;
//   on an older Windows it is written in the ANSI code page, a character the code page
//   lacks as '?' (never as a look-alike: "\u0141ukasz" does not become "Lukasz").
std::string ToVMText(std::string_view text);

// The class path text (entries joined with the list separator) for the VM, also the
// Java 1.1 record's: as ToVMText writes it, except that on an older Windows an entry
// whose name the ANSI code page cannot hold is given by its 8.3 short name, which names
// the same file, where its volume keeps one; an entry without one is traced
// (TARVEL_TRACE=1) and goes as ToVMText writes it. POSIX: unchanged.
std::string ClassPathToVMText(std::string_view classPath);

// The portable steps behind ToJavaText, tested on every platform.
// UTF-8 with its four-byte sequences turned into surrogate pairs, every other byte kept.
std::string Utf8ToModifiedUtf8(std::string_view text);
// UTF-16 units as modified UTF-8: each unit alone as one to three bytes, U+0000 as the
// two bytes C0 80.
std::string Utf16ToModifiedUtf8(std::u16string_view units);

}  // namespace javahost
