// Profile files in the encodings Windows editors write, turned into the launcher's UTF-8
// text; and the same profile read through TIniFile in each of them.
#include "platform/ProfileText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/AnsiCodePage.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using platform::ProfileEncoding;

namespace {

using namespace std::string_literals;

// A stand-in for an ANSI code page that is plainly not the bytes themselves: Latin-1,
// each byte its own code point, so "\xE4" becomes "ä".
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Where plain char is signed, "\xE4" would be negative and pass the test for ASCII below, so
    // the comparison needs the unsigned value.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      // The shift binds tighter than the or: 0xE4 gives 0xC0 | 3 = 0xC3 here and 0x80 | 0x24 =
      // 0xA4 below. Two bytes are enough because no code point here is above 0xFF.
      out += static_cast<char>(0xC0 | u >> 6);
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// UTF-16 LE bytes of ASCII text (each character one unit).
std::string Utf16Le(std::string_view ascii) {
  std::string out;
  for (const char c : ascii) {
    out += c;
    // The high byte comes second and is zero, which is right for ASCII alone. Callers splice other
    // characters in by hand, as "\xE4\0"s for U+00E4.
    out += '\0';
  }
  return out;
}

// The bytes and the text are std::string, not char pointers, so that they can hold NULs; rows with
// a NUL in a literal need the s suffix, or the text would end there.
struct EncodingCase {
  const char* what;
  std::string bytes;
  ProfileEncoding encoding;
  std::string text;
};

// GoogleTest finds this operator through the type's namespace and prints a failing case by its
// description instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const EncodingCase& c) {
  return out << c.what;
}

class ProfileTextTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(ProfileTextTest, DecodesToUtf8) {
  const EncodingCase& c = GetParam();
  // The encoding is checked apart from the text because two encodings can give the same text: the
  // unmarked UTF-8 row and the Latin byte row both end as "k=Zähler".
  EXPECT_EQ(platform::DetectProfileEncoding(c.bytes), c.encoding) << c.what;
  // Handing in a fixed converter keeps the ANSI rows independent of the machine's code page. It
  // also shows that the converter ran: a lone 0xC3 must come back as C3 83.
  EXPECT_EQ(platform::ProfileTextAsUtf8(c.bytes, &Latin1ToUtf8), c.text) << c.what;
}

const std::string Zaehler = "Z\xC3\xA4hler";  // "Zähler" in UTF-8

// A mark settles the encoding, so a bad byte after one becomes U+FFFD; without a mark, one
// ill-formed UTF-8 sequence sends the whole text to the ANSI converter. In the surrogate pair row,
// 3D D8 00 DE are the units D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, in UTF-8 F0
// 9F 98 80. In the unpaired row D83D is followed by 'x', so it is replaced, 'x' is kept and the
// single byte 'y' is dropped.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ProfileTextTest,
    testing::Values(
        EncodingCase{"empty file", "", ProfileEncoding::Utf8, ""},
        EncodingCase{"ASCII", "[p]\r\nk=v\r\n", ProfileEncoding::Utf8, "[p]\r\nk=v\r\n"},
        EncodingCase{"UTF-8 without a mark is kept", "k=" + Zaehler, ProfileEncoding::Utf8,
                     "k=" + Zaehler},
        EncodingCase{"four-byte UTF-8 is well-formed", "k=\xF0\x9F\x98\x80", ProfileEncoding::Utf8,
                     "k=\xF0\x9F\x98\x80"},
        EncodingCase{"NUL is ASCII", "k=a\0b"s, ProfileEncoding::Utf8, "k=a\0b"s},
        EncodingCase{"UTF-8 mark removed", "\xEF\xBB\xBFk=" + Zaehler,
                     ProfileEncoding::Utf8WithMark, "k=" + Zaehler},
        EncodingCase{"after a UTF-8 mark a stray byte is U+FFFD", "\xEF\xBB\xBFk=Z\xE4hler",
                     ProfileEncoding::Utf8WithMark, "k=Z\xEF\xBF\xBDhler"},
        EncodingCase{"only the first mark is removed", "\xEF\xBB\xBF\xEF\xBB\xBFk",
                     ProfileEncoding::Utf8WithMark, "\xEF\xBB\xBFk"},
        EncodingCase{"UTF-16 LE with its mark",
                     "\xFF\xFE" + Utf16Le("[u16]\r\nk=Z") + "\xE4\0"s + Utf16Le("hler\r\n"),
                     ProfileEncoding::Utf16LeWithMark, "[u16]\r\nk=" + Zaehler + "\r\n"},
        EncodingCase{"UTF-16 LE surrogate pair",
                     "\xFF\xFE"
                     "k\0=\0\x3D\xD8\x00\xDE"s,
                     ProfileEncoding::Utf16LeWithMark, "k=\xF0\x9F\x98\x80"},
        EncodingCase{"UTF-16 LE unpaired surrogate and odd last byte",
                     "\xFF\xFE"
                     "\x3D\xD8x\0y"s,
                     ProfileEncoding::Utf16LeWithMark, "\xEF\xBF\xBDx"},
        EncodingCase{"UTF-16 LE mark alone", "\xFF\xFE", ProfileEncoding::Utf16LeWithMark, ""},
        EncodingCase{"ANSI: a Latin byte", "k=Z\xE4hler", ProfileEncoding::AnsiCodePage,
                     "k=" + Zaehler},
        EncodingCase{"ANSI: UTF-8 cut short at the end", "k=\xC3", ProfileEncoding::AnsiCodePage,
                     "k=\xC3\x83"},
        EncodingCase{"ANSI: a lone continuation byte", "\x80", ProfileEncoding::AnsiCodePage,
                     "\xC2\x80"},
        EncodingCase{"ANSI: overlong two-byte form", "\xC0\xAF", ProfileEncoding::AnsiCodePage,
                     "\xC3\x80\xC2\xAF"},
        EncodingCase{"ANSI: overlong three-byte form", "\xE0\x80\xAF",
                     ProfileEncoding::AnsiCodePage, "\xC3\xA0\xC2\x80\xC2\xAF"},
        EncodingCase{"ANSI: an encoded surrogate", "\xED\xA0\x80", ProfileEncoding::AnsiCodePage,
                     "\xC3\xAD\xC2\xA0\xC2\x80"},
        EncodingCase{"ANSI: above U+10FFFF", "\xF4\x90\x80\x80", ProfileEncoding::AnsiCodePage,
                     "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        EncodingCase{"ANSI: a UTF-16 BE mark is no mark", "\xFE\xFF", ProfileEncoding::AnsiCodePage,
                     "\xC3\xBE\xC3\xBF"}));

// One profile saved four ways (Notepad's UTF-8, UTF-8 with a mark, PowerShell 5's UTF-16,
// and an old editor's code page) reads the same through TIniFile, sections, keys,
// quotes and all. On POSIX the ANSI file's bytes stay as they are.
TEST(ProfileEncodingFiles, OneProfileInEveryEncodingReadsTheSame) {
  testsupport::TempDir dir;
  const std::string label = "Pomodoro-" + Zaehler;
  const std::string utf8 = "[u16]\r\nMainClass=org.demo.Main\r\nLabel=\"" + label + "\"\r\n";
  // Utf16Le takes ASCII only, so the text is cut around the umlaut, which goes in as the unit E4
  // 00.
  const std::string utf16 = "\xFF\xFE" +
                            Utf16Le("[u16]\r\nMainClass=org.demo.Main\r\nLabel=\"Pomodoro-Z") +
                            "\xE4\0"s + Utf16Le("hler\"\r\n");
  // Three rows expect the same label. The ANSI row takes its label from AnsiToUtf8, since what
  // 0xE4 means there depends on the platform.
  const struct {
    const char* file;
    std::string bytes;
    std::string label;
  } cases[] = {
      {"utf8.ini", utf8, label},
      {"utf8-mark.ini", "\xEF\xBB\xBF" + utf8, label},
      {"utf16.ini", utf16, label},
      {"ansi.ini", "[u16]\r\nMainClass=org.demo.Main\r\nLabel=\"Pomodoro-Z\xE4hler\"\r\n",
       platform::AnsiToUtf8("Pomodoro-Z\xE4hler")},
  };
  for (const auto& c : cases) {
    const platform::TIniFile ini(dir.WriteFile(c.file, c.bytes));
    // The section and one key are asked for in another case than the file has, so case folding is
    // checked after each decoding too.
    EXPECT_TRUE(ini.SectionExists("U16")) << c.file;
    EXPECT_EQ(ini.ReadString("u16", "mainclass", ""), "org.demo.Main") << c.file;
    EXPECT_EQ(ini.ReadString("u16", "Label", ""), c.label) << c.file;
  }
#ifndef _WIN32
  EXPECT_EQ(platform::AnsiToUtf8("Z\xE4hler"), "Z\xE4hler");
#endif
}

}  // namespace
