// The profile-file parser against the reader rules it follows, one small file per case.
#include "platform/IniDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::IniDocument;

namespace {

// One profile text and one lookup in it. Texts with a NUL inside carry the s suffix in the table,
// because building a string from a plain literal would stop at the NUL and lose the lines after
// it.
struct ValueCase {
  const char* what;
  std::string text;
  const char* section;
  const char* key;
  // An empty string is a different answer from nothing: k= reads as present and empty, a line k
  // without = as missing.
  std::optional<std::string> expected;  // nothing: the key reads as missing
};

// GoogleTest prints a parameter through this operator, found by its argument's namespace; without
// it a failure would show the struct's raw bytes instead of the case's name.
std::ostream& operator<<(std::ostream& out, const ValueCase& c) {
  return out << c.what;
}

class IniValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(IniValueTest, ReadsValue) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(IniDocument(c.text).Value(c.section, c.key), c.expected) << c.what;
}

using namespace std::string_literals;

// Blanks are trimmed before quotes are removed, so those inside the quotes survive, and just the
// outermost matching pair goes: ""x"" becomes "x". Removal needs two characters, so a lone quote
// stays. A NUL cuts its own line only: k=ab, NUL, cd reads as ab, and j=1 on the next line is
// still found. In [p, NUL, ] the cut removes the closing bracket, so no section starts and k=v
// belongs to none. Duplicate sections are not merged: j in the second [P] reads as missing.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniValueTest,
    testing::Values(
        ValueCase{"plain", "[p]\nk=v\n", "p", "k", "v"},
        ValueCase{"section and key ignore ASCII case", "[Demo]\nMainClass=a.B\n", "DEMO",
                  "mainclass", "a.B"},
        ValueCase{"value keeps its case", "[p]\nk=MiXeD\n", "p", "K", "MiXeD"},
        ValueCase{"blanks and tabs trimmed around name and value", "[p]\n \t k \t=\t v w \t\n", "p",
                  "k", "v w"},
        ValueCase{"control characters 0x0B 0x0C 0x1A trimmed", "[p]\n\x0Bk=v\x0C\x1A\n", "p", "k",
                  "v"},
        ValueCase{"section name trimmed", "[  p \t]\nk=v\n", "p", "k", "v"},
        ValueCase{"text after the last ] ignored", "[p] trailing ; text\nk=v\n", "p", "k", "v"},
        ValueCase{"last ] ends the name", "[a]b]\nk=v\n", "a]b", "k", "v"},
        ValueCase{"[ line without ] is a key line", "[p]\n[x=1\n", "p", "[x", "1"},
        ValueCase{"split at the first =", "[p]\nk=a=b\n", "p", "k", "a=b"},
        ValueCase{"empty value", "[p]\nk=\n", "p", "k", ""},
        ValueCase{"line without = names nothing", "[p]\nk\n", "p", "k", std::nullopt},
        ValueCase{"; name is a comment", "[p]\n;k=v\n", "p", ";k", std::nullopt},
        ValueCase{"; inside a value is kept", "[p]\nk=v ; not a comment\n", "p", "k",
                  "v ; not a comment"},
        ValueCase{"empty name is a key", "[p]\n=x\n", "p", "", "x"},
        ValueCase{"first duplicate key wins", "[p]\nk=1\nK=2\n", "p", "k", "1"},
        ValueCase{"first duplicate section wins", "[p]\nk=1\n[P]\nk=2\nj=3\n", "p", "k", "1"},
        ValueCase{"later duplicate section is not read", "[p]\nk=1\n[P]\nj=3\n", "p", "j",
                  std::nullopt},
        ValueCase{"keys before the first section ignored", "k=v\n[p]\n", "p", "k", std::nullopt},
        ValueCase{"key of another section", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
        ValueCase{"double quotes removed", "[p]\nk=\"a b\"\n", "p", "k", "a b"},
        ValueCase{"single quotes removed", "[p]\nk='a b'\n", "p", "k", "a b"},
        ValueCase{"blanks inside quotes kept", "[p]\nk=\"  a  \"\n", "p", "k", "  a  "},
        ValueCase{"only one pair removed", "[p]\nk=\"\"x\"\"\n", "p", "k", "\"x\""},
        ValueCase{"two quotes give empty text", "[p]\nk=\"\"\n", "p", "k", ""},
        ValueCase{"a single quote stays", "[p]\nk=\"\n", "p", "k", "\""},
        ValueCase{"mixed quotes stay", "[p]\nk=\"a'\n", "p", "k", "\"a'"},
        ValueCase{"quote at one end only stays", "[p]\nk=\"a\n", "p", "k", "\"a"},
        ValueCase{"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[p]\nk=v\n", "p", "k", "v"},
        ValueCase{"byte-order mark only at the start", "[p]\n\xEF\xBB\xBFk=v\n", "p",
                  "\xEF\xBB\xBFk", "v"},
        ValueCase{"CR line ends", "[p]\rk=v\rj=w\r", "p", "j", "w"},
        ValueCase{"CR LF line ends", "[p]\r\nk=v\r\n", "p", "k", "v"},
        ValueCase{"runs of CR and LF", "[p]\r\r\n\n\rk=v\n\r\n", "p", "k", "v"},
        ValueCase{"no final line end", "[p]\nk=v", "p", "k", "v"},
        ValueCase{"NUL ends the line's text", "[p]\nk=ab\0cd\nj=1\n"s, "p", "k", "ab"},
        ValueCase{"line after a NUL is read", "[p]\nk=ab\0cd\nj=1\n"s, "p", "j", "1"},
        ValueCase{"NUL inside a section line", "[p\0]\nk=v\n"s, "p", "k", std::nullopt},
        ValueCase{"non-ASCII bytes compared exactly", "[\xC3\x84]\nk=v\n", "\xC3\xA4", "k",
                  std::nullopt},
        ValueCase{"missing section", "[p]\nk=v\n", "q", "k", std::nullopt},
        ValueCase{"empty text", "", "p", "k", std::nullopt}));

struct SectionCase {
  const char* what;
  std::string text;
  // Whether HasSection should find section p, which is the name the test asks for in every case.
  bool present;
};

std::ostream& operator<<(std::ostream& out, const SectionCase& c) {
  return out << c.what;
}

class IniSectionTest : public testing::TestWithParam<SectionCase> {};

// A header is not enough: the section's first key that is not a comment decides, and it needs a
// name. So =x followed by k=v counts as absent, although Value can read the key with the empty
// name, while k=v followed by =x counts as present. As with values, only the first of two sections
// of one name is looked at, so an empty [p] hides a filled one below it.
TEST_P(IniSectionTest, SectionPresence) {
  const SectionCase& c = GetParam();
  EXPECT_EQ(IniDocument(c.text).HasSection("p"), c.present) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniSectionTest,
    testing::Values(SectionCase{"header only", "[p]\n", false},
                    SectionCase{"header then another section's keys", "[p]\n[q]\nk=v\n", false},
                    SectionCase{"only a line without =", "[p]\njust text\n", false},
                    SectionCase{"only comment keys", "[p]\n;k=v\n; x = y\n", false},
                    SectionCase{"one key", "[p]\nk=v\n", true},
                    SectionCase{"one key with empty value", "[p]\nk=\n", true},
                    SectionCase{"first key without a name", "[p]\n=x\nk=v\n", false},
                    SectionCase{"a later key without a name", "[p]\nk=v\n=x\n", true},
                    SectionCase{"comment before a key", "[p]\n;c=1\nk=v\n", true},
                    SectionCase{"name in capitals", "[P]\nk=v\n", true},
                    SectionCase{"first of two sections is empty", "[p]\n[p]\nk=v\n", false},
                    SectionCase{"no such section", "[q]\nk=v\n", false}));

// The limit is 2047 characters, tested from above with 3000 and exactly at the limit with 2047,
// which must come back whole and not be reported as cut.
TEST(IniDocumentTest, LongValuesAreCutAfterTheQuotesAreRemoved) {
  const std::string long3000(3000, 'x');
  const IniDocument doc("[p]\nplain=" + long3000 + "\nquoted=\"" + long3000 +
                        "\"\nexact=" + std::string(2047, 'y') + "\n");
  EXPECT_EQ(doc.Value("p", "plain"), std::string(2047, 'x'));
  // If the cut came first, the closing quote would be lost, the pair would no longer match and the
  // value would start with a quote.
  EXPECT_EQ(doc.Value("p", "quoted"), std::string(2047, 'x'));
  EXPECT_EQ(doc.Value("p", "exact"), std::string(2047, 'y'));
  // Quotes of a value of exactly 2049 characters come off before the cut, leaving 2047.
  const IniDocument edge("[p]\nk='" + std::string(2047, 'z') + "'\n");
  EXPECT_EQ(edge.Value("p", "k"), std::string(2047, 'z'));
  // Which values were cut is known (names in any case); the second of two keys does
  // not count.
  EXPECT_TRUE(doc.ValueCut("P", "PLAIN"));
  EXPECT_TRUE(doc.ValueCut("p", "quoted"));
  EXPECT_FALSE(doc.ValueCut("p", "exact"));
  // A key that is missing was not cut either, so the answer is false and no error.
  EXPECT_FALSE(doc.ValueCut("p", "missing"));
  // The length that counts is the one after the quotes are removed: 2049 characters in the file,
  // 2047 in the value.
  EXPECT_FALSE(edge.ValueCut("p", "k"));
  EXPECT_FALSE(IniDocument("[p]\nk=v\nk=" + long3000 + "\n").ValueCut("p", "k"));
}

TEST(IniDocumentTest, HugeLinesAndManyLinesParse) {
  // A 10 MB line (a value, and a name) and many small lines: the parser must take them
  // in one pass and keep the rest of the file readable.
  std::string text =
      "[p]\nbig=" + std::string(10 << 20, 'v') + "\n" + std::string(10 << 20, 'n') + "=1\n";
  for (int i = 0; i < 100000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // The first bracket opens the header and the last ] closes it, so the section's name is the
  // 1,048,576 brackets between them.
  text += "[" + std::string(1 << 20, '[') + "]\nafter=1\n";
  const IniDocument doc(text);
  // The value of 10,485,760 characters is cut to the limit, but the line is still consumed to its
  // end, or its remainder would disturb the lines that follow.
  EXPECT_EQ(doc.Value("p", "big")->size(), IniDocument::MaxValueChars);
  // Names are not cut as values are: the whole 10 MB name has to match, and asking in capitals
  // makes the comparison ignore case over its full length.
  EXPECT_EQ(doc.Value("p", std::string(10 << 20, 'N')), "1");
  // The last of the 100,000 small keys shows that nothing after the two huge lines was dropped.
  EXPECT_EQ(doc.Value("p", "k99999"), "99999");
  // Section names have no cut at the value limit either, and the key below this header is still
  // assigned to it.
  EXPECT_EQ(doc.Value(std::string(1 << 20, '['), "after"), "1");
}

}  // namespace
