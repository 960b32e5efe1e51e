// UTF-8 and UTF-16, as the Windows boundary converts the launcher's text, and the limits
// counted in UTF-16 units.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf16Text.h"

namespace {

using platform::CutToUtf16Units;
using platform::Utf16Length;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Converts text between UTF-8 and UTF-16 in tables of named cases, and checks the limits counted
// in UTF-16 units. Valid text must survive both directions, while malformed UTF-8 is only
// converted forwards, since its replacement characters cannot give the old bytes back. Both tables
// also hold Utf16Length to the size of the expected UTF-16 text, so that a length worked out from
// UTF-8 agrees with a real conversion.
struct TextCase {
  const char* name;
  // A std::string rather than a char pointer, so that the EmbeddedNul case keeps all 3 of its
  // units; a pointer would end at the zero byte.
  std::string utf8;
  std::u16string utf16;
};

class RoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(RoundTrip, BothWaysAndTheLengthInUnits) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
  // Units are counted, not characters: "x" and an emoji make 3, as the emoji needs a surrogate
  // pair.
  EXPECT_EQ(Utf16Length(GetParam().utf8), GetParam().utf16.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(TextCase{"Empty", "", u""},
                      TextCase{"Ascii", "C:\\App\\x.ini", u"C:\\App\\x.ini"},
                      TextCase{"Polish", "\xC5\x81ukasz", u"\u0141ukasz"},
                      TextCase{"Chinese", "C:\\\xE5\xBA\x94\xE7\x94\xA8", u"C:\\\u5E94\u7528"},
                      TextCase{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      TextCase{"BeyondTheBmp", "x\xF0\x9F\x98\x80", u"x\U0001F600"},
                      TextCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      // A lone surrogate in a Windows file name survives the round trip.
                      TextCase{"LoneHighSurrogate", "a\xED\xA0\xBD", u"a\xD83D"},
                      TextCase{"LoneLowSurrogate", "\xED\xB8\x80z", u"\xDE00z"}),
    [](const auto& info) { return info.param.name; });

struct InvalidCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class InvalidUtf8 : public ::testing::TestWithParam<InvalidCase> {};

// A broken sequence is not folded into one mark: F0 9F 98 without its fourth byte gives three
// U+FFFD, one for each byte.
TEST_P(InvalidUtf8, EachByteThatStartsNoSequenceIsOneReplacement) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(Utf16Length(GetParam().utf8), GetParam().utf16.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUtf8,
    ::testing::Values(InvalidCase{"Latin1Byte", "Z\xE4hler", u"Z\uFFFDhler"},
                      InvalidCase{"CutShort", "a\xF0\x9F\x98", u"a\uFFFD\uFFFD\uFFFD"},
                      InvalidCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      InvalidCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      InvalidCase{"LoneContinuation", "\x80x", u"\uFFFDx"}),
    [](const auto& info) { return info.param.name; });

TEST(CutToUtf16Units, CountsUnitsAndNeverSplitsAPair) {
  const std::string polish = "\xC5\x81ukasz";  // 6 units, 7 bytes
  EXPECT_EQ(CutToUtf16Units(polish, 63), polish);
  // The first letter takes two bytes but one unit, so a limit of 2 keeps three bytes.
  EXPECT_EQ(CutToUtf16Units(polish, 2), "\xC5\x81u");
  EXPECT_EQ(CutToUtf16Units(polish, 0), "");
  // 62 letters and an emoji: the emoji's two units do not fit in 63 and go whole.
  const std::string letters(62, 'a');
  const std::string emoji = "\xF0\x9F\x98\x80";
  EXPECT_EQ(CutToUtf16Units(letters + emoji, 63), letters);
  EXPECT_EQ(CutToUtf16Units(letters + emoji, 64), letters + emoji);
  // 62 letters and "b" fill the 63 units exactly, so the cut falls just before the emoji.
  EXPECT_EQ(CutToUtf16Units(letters + "b" + emoji, 63), letters + "b");
}

}  // namespace
