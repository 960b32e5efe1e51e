// The conversion of the launcher's text to the modified UTF-8 that FindClass and
// NewStringUTF read.
#include <gtest/gtest.h>

#include <string>

#include "javahost/JavaText.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
};

class Utf8ToModifiedUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToModifiedUtf8Test, FourByteSequencesBecomeSurrogatePairsAndNothingElseChanges) {
  EXPECT_EQ(javahost::Utf8ToModifiedUtf8(GetParam().in), GetParam().out);
}

// U+1F600 is F0 9F 98 80; its surrogates D83D DE00 are ED A0 BD and ED B8 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToModifiedUtf8Test,
    ::testing::Values(
        Utf8Case{"Empty", "", ""}, Utf8Case{"Ascii", "org/tarvel/Main x=1", "org/tarvel/Main x=1"},
        Utf8Case{"TwoAndThreeBytes", "Jos\xC3\xA9 \xE2\x82\xAC", "Jos\xC3\xA9 \xE2\x82\xAC"},
        Utf8Case{"Emoji", "x\xF0\x9F\x98\x80y", "x\xED\xA0\xBD\xED\xB8\x80y"},
        Utf8Case{"FirstAndLastBeyondBmp", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                 "\xED\xA0\x80\xED\xB0\x80\xED\xAF\xBF\xED\xBF\xBF"},
        // Invalid bytes stay byte for byte.
        Utf8Case{"CutShort", "a\xF0\x9F\x98", "a\xF0\x9F\x98"},
        Utf8Case{"CutBeforeAscii",
                 "\xF0\x9F"
                 "a\x80",
                 "\xF0\x9F"
                 "a\x80"},
        Utf8Case{"Overlong", "\xF0\x8F\xBF\xBF", "\xF0\x8F\xBF\xBF"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        Utf8Case{"LeadF5", "\xF5\x80\x80\x80", "\xF5\x80\x80\x80"},
        Utf8Case{"StrayBytes", "\xFF\xFE\x80 raw", "\xFF\xFE\x80 raw"},
        Utf8Case{"InvalidThenValid", "\xF0\xF0\x9F\x98\x80", "\xF0\xED\xA0\xBD\xED\xB8\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToModifiedUtf8, EachUnitStandsAlone) {
  EXPECT_EQ(javahost::Utf16ToModifiedUtf8(u""), "");
  EXPECT_EQ(javahost::Utf16ToModifiedUtf8(u"Jos\u00e9 \u20ac"), "Jos\xC3\xA9 \xE2\x82\xAC");
  // A character beyond U+FFFF is its two surrogates, three bytes each.
  EXPECT_EQ(javahost::Utf16ToModifiedUtf8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
  // U+0000 takes two bytes, so that the text has no NUL byte.
  EXPECT_EQ(javahost::Utf16ToModifiedUtf8(std::u16string_view(u"a\0b", 3)),
            "a\xC0\x80"
            "b");
  EXPECT_EQ(javahost::Utf16ToModifiedUtf8(u"\u007f\u0080\u07ff\u0800\uffff"),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
}

}  // namespace
