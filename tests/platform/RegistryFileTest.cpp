// The registry-file parser: the forms of registry exports it reads, the text rules of
// ReadString, and damaged or arbitrary input.
#include "platform/RegistryFile.h"
#include "platform/Utf16Le.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Exception.h"

using platform::RegistryHive;
using platform::RegistryValue;
using namespace std::string_literals;

namespace {

// Builds registry exports as text in memory, parses them with RegistryHive and checks what
// look-ups give back. Most cases go through Read, which turns the whole path from file text over
// key and value to the value's text into one string that a table row can state. The later tests
// look at the hive directly: kinds and raw data, the separate trees of the two roots, subkey
// names, and random or very large input.
const std::string JreKey = "SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";
// The format line decides how hex string data is read: after this one 2f,6f,00 is the bytes "/o",
// while after the version 5 line the data is UTF-16LE and '/' is written 2f,00.
const std::string V4 = "REGEDIT4\n\n";
const std::string V5 = "Windows Registry Editor Version 5.00\r\n\r\n";
// Uses JreKey and so must stay below it: constants of one file are initialised in the order they
// are written.
const std::string Hklm = "[HKEY_LOCAL_MACHINE\\" + JreKey + "]\n";

// What reading `name` in `key` gives: its text, or one of the marks below.
std::string Read(const std::string& file, const std::string& key, const std::string& name) {
  // The key and value pointers below are looked up in this local hive, so they are used before it
  // goes; the result is a string of its own.
  const RegistryHive hive(file);
  // The path has no root name in it. This form of FindKey searches the local machine's tree, which
  // is why the rows with other roots expect "<no key>".
  const platform::RegistryKey* k = hive.FindKey(key);
  // A missing key and a missing value get different marks, so that a row can tell a key line that
  // was not accepted from a value line that was dropped.
  if (k == nullptr) return "<no key>";
  const RegistryValue* v = k->FindValue(name);
  if (v == nullptr) return "<no value>";
  try {
    // The name goes along for the error message, spelled as the caller asked for it: a value
    // written "Level" and read as "LEVEL" is reported as 'LEVEL'.
    return platform::RegistryValueText(*v, name);
  } catch (const ERegistryException& e) {
    return "<error: "s + e.what() + ">";
  }
}

// The file is a std::string because one row has a NUL inside a quoted value. The expected string
// is either the value's text or one of the marks that Read returns.
struct ReadCase {
  const char* what;
  std::string file;
  std::string key;
  std::string name;
  std::string expected;
};

// Makes GoogleTest print the row's description for a failing parameter instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
  return out << c.what;
}

class RegistryReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(RegistryReadTest, Reads) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(Read(c.file, c.key, c.name), c.expected) << c.what;
}

// In the version 5 row, 2f,00,c4,00,ac,20,00,00 are the units 002F, 00C4, 20AC and 0000, so the
// text is a slash, U+00C4 and U+20AC, ending at the NUL. The damage rows fix how far an error
// reaches: a bad value line loses just itself, but a bad or foreign key line also takes the values
// below it, which must not land in the previous key. A hex value whose continuation runs into a
// key or value line is dropped, and that line is still read for itself.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegistryReadTest,
    testing::Values(
        ReadCase{"string", V4 + Hklm + "\"JavaHome\"=\"/opt/jdk\"\n", JreKey, "JavaHome",
                 "/opt/jdk"},
        ReadCase{"escapes in text", V4 + Hklm + R"("P"="a\\b\"c\d")" + "\n", JreKey, "P",
                 "a\\b\"c\\d"},
        ReadCase{"escapes in the name", V4 + Hklm + R"("a\"b\\c"="v")" + "\n", JreKey, "a\"b\\c",
                 "v"},
        ReadCase{"value name ignores case", V4 + Hklm + "\"JavaHome\"=\"x\"\n", JreKey, "JAVAHOME",
                 "x"},
        ReadCase{"key path ignores case", V4 + Hklm + "\"k\"=\"x\"\n",
                 "software\\javasoft\\JAVA RUNTIME ENVIRONMENT\\1.3", "k", "x"},
        ReadCase{"HKLM root", V4 + "[HKLM\\" + JreKey + "]\n\"k\"=\"x\"\n", JreKey, "k", "x"},
        ReadCase{"root spelled in small letters",
                 V4 + "[hkey_local_machine\\" + JreKey + "]\n\"k\"=\"x\"\n", JreKey, "k", "x"},
        ReadCase{"unnamed value", V4 + Hklm + "@=\"dflt\"\n", JreKey, "", "dflt"},
        ReadCase{"empty string", V4 + Hklm + "\"k\"=\"\"\n", JreKey, "k", ""},
        ReadCase{"text up to the first NUL", V4 + Hklm + "\"k\"=\"ab\0cd\"\n"s, JreKey, "k", "ab"},
        ReadCase{"expandable string in REGEDIT4, bytes as they are",
                 V4 + Hklm + "\"Home\"=hex(2):2f,6f,70,74,00\n", JreKey, "Home", "/opt"},
        ReadCase{"expandable string not expanded", V4 + Hklm + "\"Home\"=hex(2):25,48,25,00\n",
                 JreKey, "Home", "%H%"},
        ReadCase{"expandable string in version 5 is UTF-16LE",
                 V5 + Hklm + "\"Home\"=hex(2):2f,00,c4,00,ac,20,00,00\r\n", JreKey, "Home",
                 "/\xC3\x84\xE2\x82\xAC"},
        ReadCase{"surrogate pair in version 5", V5 + Hklm + "\"Home\"=hex(2):3d,d8,00,de,00,00\r\n",
                 JreKey, "Home", "\xF0\x9F\x98\x80"},
        ReadCase{"hex(1) is a string", V4 + Hklm + "\"k\"=hex(1):61,62,00,63\n", JreKey, "k", "ab"},
        ReadCase{"hex data continued over lines",
                 V4 + Hklm + "\"Home\"=hex(2):2f,6f,\\\n  70,\\\r\n  74,00\n", JreKey, "Home",
                 "/opt"},
        ReadCase{"no format line reads as REGEDIT4", Hklm + "\"Home\"=hex(2):2f,6f,00\n", JreKey,
                 "Home", "/o"},
        ReadCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF" + V4 + Hklm + "\"k\"=\"x\"\n", JreKey, "k",
                 "x"},
        ReadCase{"CR line ends", "REGEDIT4\r" + std::string("[HKLM\\A]\r\"k\"=\"x\"\r"), "A", "k",
                 "x"},
        ReadCase{"blanks around =", V4 + Hklm + "\"k\" = \"x\"  \n", JreKey, "k", "x"},
        ReadCase{"tabs around =", V4 + Hklm + "\t\"k\"\t=\t\"x\"\t\n", JreKey, "k", "x"},
        ReadCase{"tabs around = of hex data", V4 + Hklm + "\"k\"\t=\thex(2):2f,00\t\n", JreKey, "k",
                 "/"},
        ReadCase{"number is no text", V4 + Hklm + "\"JavaHome\"=dword:00000001\n", JreKey,
                 "JavaHome", "<error: Invalid data type for 'JavaHome'>"},
        ReadCase{"binary is no text", V4 + Hklm + "\"k\"=hex:01,02\n", JreKey, "k",
                 "<error: Invalid data type for 'k'>"},
        ReadCase{"multi-string is no text", V4 + Hklm + "\"k\"=hex(7):61,00,00\n", JreKey, "k",
                 "<error: Invalid data type for 'k'>"},
        ReadCase{"error names the value as asked", V4 + Hklm + "\"Level\"=dword:1\n", JreKey,
                 "LEVEL", "<error: Invalid data type for 'LEVEL'>"},
        ReadCase{"binary without data is empty text", V4 + Hklm + "\"k\"=hex:\n", JreKey, "k", ""},
        ReadCase{"number kind without data is empty text", V4 + Hklm + "\"k\"=hex(4):\n", JreKey,
                 "k", ""},
        ReadCase{"later value of a name replaces the earlier",
                 V4 + Hklm + "\"k\"=\"1\"\n\"K\"=\"2\"\n", JreKey, "k", "2"},
        ReadCase{"second section of a key adds to it",
                 V4 + Hklm + "\"a\"=\"1\"\n[HKLM\\Other]\n" + Hklm + "\"b\"=\"2\"\n", JreKey, "a",
                 "1"},
        ReadCase{"second section's values are read",
                 V4 + Hklm + "\"a\"=\"1\"\n[HKLM\\Other]\n" + Hklm + "\"b\"=\"2\"\n", JreKey, "b",
                 "2"},
        ReadCase{"parent of a written key exists", V4 + Hklm, "SOFTWARE\\JavaSoft", "x",
                 "<no value>"},
        ReadCase{"a name prefix is no parent", V4 + Hklm, "SOFTWARE\\Java", "x", "<no key>"},
        ReadCase{"other roots ignored", V4 + "[HKEY_CURRENT_USER\\" + JreKey + "]\n\"k\"=\"x\"\n",
                 JreKey, "k", "<no key>"},
        ReadCase{"values under another root are not read into the previous key",
                 V4 + Hklm + "[HKEY_CURRENT_USER\\X]\n\"k\"=\"x\"\n", JreKey, "k", "<no value>"},
        ReadCase{"deleted key ignored", V4 + "[-HKEY_LOCAL_MACHINE\\" + JreKey + "]\n", JreKey, "k",
                 "<no key>"},
        ReadCase{"values after a deletion go nowhere",
                 V4 + Hklm + "[-HKEY_LOCAL_MACHINE\\X]\n\"k\"=\"x\"\n", JreKey, "k", "<no value>"},
        ReadCase{"value deletion skipped", V4 + Hklm + "\"k\"=\"x\"\n\"k\"=-\n", JreKey, "k", "x"},
        ReadCase{"damaged key line hides the values below it",
                 V4 + Hklm + "[HKLM\\" + JreKey + "\n\"k\"=\"x\"\n", JreKey, "k", "<no value>"},
        ReadCase{"damaged value line skipped alone",
                 V4 + Hklm + "\"a\"=\"unterminated\n\"b\"=\"ok\"\n", JreKey, "b", "ok"},
        ReadCase{"unterminated string is no value", V4 + Hklm + "\"a\"=\"unterminated\n", JreKey,
                 "a", "<no value>"},
        ReadCase{"text after the closing quote damages the line", V4 + Hklm + "\"a\"=\"x\" junk\n",
                 JreKey, "a", "<no value>"},
        ReadCase{"bad hex byte", V4 + Hklm + "\"a\"=hex(2):2f,zz,00\n", JreKey, "a", "<no value>"},
        ReadCase{"hex byte of three digits", V4 + Hklm + "\"a\"=hex(2):2f0,00\n", JreKey, "a",
                 "<no value>"},
        ReadCase{"dword of nine digits", V4 + Hklm + "\"a\"=dword:000000001\n", JreKey, "a",
                 "<no value>"},
        ReadCase{"continuation into a key line drops the value",
                 V4 + Hklm + "\"a\"=hex(2):2f,\\\n[HKLM\\B]\n\"b\"=\"x\"\n", "B", "b", "x"},
        ReadCase{"continuation into a value line keeps that line",
                 V4 + Hklm + "\"a\"=hex(2):2f,\\\n\"b\"=\"x\"\n", JreKey, "b", "x"},
        ReadCase{"continuation at the end of the file drops the value",
                 V4 + Hklm + "\"a\"=hex(2):2f,\\", JreKey, "a", "<no value>"},
        ReadCase{"values before any key go nowhere", V4 + "\"k\"=\"x\"\n" + Hklm, JreKey, "k",
                 "<no value>"},
        ReadCase{"comment lines skipped", V4 + Hklm + "; \"k\"=\"no\"\n\"k\"=\"x\"\n", JreKey, "k",
                 "x"}));

TEST(RegistryFileTest, ValuesKeepTheirKindAndData) {
  // The binary value mixes small and capital digits and goes on after a blank on the next line;
  // neither may change its four bytes.
  const RegistryHive hive(V4 + Hklm +
                          "\"Level\"=dword:0000012a\n\"Bin\"=hex:de,AD,\\\n be,ef\n"
                          "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n");
  const platform::RegistryKey* key = hive.FindKey(JreKey);
  // The pointer is dereferenced right below, so the test has to stop here if the key is missing.
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ValueCount(), 3u);
  // A dword is kept as four bytes with the lowest first: 0x0000012a becomes 2a 01 00 00. The
  // number in hex(b) is itself the kind, 0xb, and its eight bytes stay as written.
  const struct {
    const char* name;
    std::uint32_t kind;
    std::string data;
  } expected[] = {{"level", platform::regkind::Dword, "\x2a\x01\x00\x00"s},
                  {"bin", platform::regkind::Binary, "\xde\xad\xbe\xef"},
                  {"q", 0xbu, "\x01\x00\x00\x00\x00\x00\x00\x00"s}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const RegistryValue* value = key->FindValue(e.name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Kind, e.kind);
    EXPECT_EQ(value->Data, e.data);
  }
}

TEST(RegistryFileTest, Utf16FileAsRegeditWritesIt) {
  // regedit writes version 5 files as UTF-16LE with a byte-order mark.
  const std::string text = V5 + Hklm + "\"JavaHome\"=\"/opt/j\xC3\xA4\"\r\n";
  std::string utf16 = "\xFF\xFE";
  // The loop widens ASCII byte by byte and therefore stops before the umlaut. Its UTF-8 bytes C3
  // A4 would otherwise become two units, U+00C3 and U+00A4.
  for (unsigned char c : std::string(V5 + Hklm + "\"JavaHome\"=\"/opt/j")) {
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  // The s suffix keeps the NUL high bytes; without it the literal would end after E4.
  utf16 += "\xE4\0\"\0\r\0\n\0"s;  // a-umlaut, then the closing quote
  EXPECT_EQ(Read(utf16, JreKey, "JavaHome"), "/opt/j\xC3\xA4");
  // The same version 5 export as UTF-8 gives the same text: the UTF-16 rule of that version is for
  // hex data, not for quoted strings.
  EXPECT_EQ(Read(text, JreKey, "JavaHome"), "/opt/j\xC3\xA4");
}

TEST(RegistryFileTest, RootAlwaysExistsAndEmptyFileHasNoKeys) {
  const RegistryHive empty("");
  EXPECT_EQ(empty.KeyCount(), 0u);
  // The empty path names the root itself. It can be found even in an empty file, yet KeyCount
  // leaves it out.
  EXPECT_NE(empty.FindKey(""), nullptr);
  EXPECT_EQ(empty.FindKey("SOFTWARE"), nullptr);
}

TEST(RegistryFileTest, CurrentUserIsATreeOfItsOwn) {
  using platform::RegistryRoot;
  const RegistryHive hive(V4 + "[HKEY_CURRENT_USER\\Soft\\A]\n\"k\"=\"user\"\n" +
                          "[HKCU\\Soft\\B]\n\"k\"=\"short\"\n" +
                          "[HKEY_LOCAL_MACHINE\\Soft\\A]\n\"k\"=\"machine\"\n");
  // One for each section written, over both trees. The parent Soft is not counted, although
  // FindKey finds it below.
  EXPECT_EQ(hive.KeyCount(), 3u);
  EXPECT_EQ(hive.FindKey("soft\\a")->FindValue("k")->Data, "machine");
  // The same path holds "machine" in one tree and "user" in the other, so a mix-up of the roots
  // would show in the data.
  EXPECT_EQ(hive.FindKey(RegistryRoot::CurrentUser, "SOFT\\A")->FindValue("k")->Data, "user");
  EXPECT_EQ(hive.FindKey(RegistryRoot::CurrentUser, "Soft\\B")->FindValue("k")->Data, "short");
  EXPECT_EQ(hive.FindKey("Soft\\B"), nullptr) << "the user's key is not the machine's";
  EXPECT_NE(hive.FindKey(RegistryRoot::CurrentUser, "Soft"), nullptr);
}

TEST(RegistryFileTest, SubKeyNamesComeFromEveryKeyBelow) {
  using platform::RegistryRoot;
  using Names = std::vector<std::string>;
  // SubKeyNames has to work from full paths: JDK itself has no section under either vendor, so its
  // subkeys are the path parts that follow it in deeper keys.
  const RegistryHive hive(V4 +
                          // Only deep keys: their parents are not written.
                          "[HKLM\\SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.5.11\\hotspot\\MSI]\n"
                          "\"Path\"=\"/a\"\n"
                          "[HKLM\\SOFTWARE\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI]\n"
                          // Two spellings of one name, and a key of its own.
                          "[HKLM\\SOFTWARE\\JavaSoft\\JDK\\Zz]\n"
                          "[HKLM\\SOFTWARE\\JavaSoft\\JDK\\ZZ\\x]\n"
                          "[HKLM\\SOFTWARE\\JavaSoft\\JDK\\11]\n"
                          "[HKLM\\SOFTWARE\\JavaSoft\\JDKX\\9]\n"
                          "[HKCU\\SOFTWARE\\JavaSoft\\JDK\\25]\n");
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::LocalMachine, "software\\eclipse adoptium\\jdk"),
            (Names{"17.0.9.9", "21.0.5.11"}));
  // Zz and ZZ differ in case alone and count as one name. The 9 under JDKX must stay out, so a
  // path has to match up to a backslash and not just as a prefix.
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::LocalMachine, "SOFTWARE\\JavaSoft\\JDK"),
            (Names{"11", "ZZ"}))
      << "each name once, not the keys of a name that only starts alike";
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::CurrentUser, "SOFTWARE\\JavaSoft\\JDK"), Names{"25"});
  // With the empty path the names are the top-level keys; all the machine's sections share one.
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::LocalMachine, ""), Names{"SOFTWARE"});
  // This key exists but has nothing below it, and the missing key in the next check gives the same
  // empty list, so the result does not tell the two apart.
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::LocalMachine, "SOFTWARE\\JavaSoft\\JDK\\11"), Names{});
  EXPECT_EQ(hive.SubKeyNames(RegistryRoot::LocalMachine, "SOFTWARE\\Missing"), Names{});
}

TEST(RegistryFileTest, ArbitraryBytesNeverBreakTheParser) {
  // Random bytes, and random mixes of the format's own pieces, must parse to something.
  const std::string pieces[] = {
      "[HKLM\\A]", "[HKLM\\A\\B", "\"k\"=", "hex(2):", "hex:", "dword:", "2f,",     "\\",
      "\n",        "\r",          "\"",     "@=",      "00",   "[-",     "\xFF\xFE"};
  // The seed is fixed, and the standard defines the numbers mt19937 produces, so a failing round
  // comes back in every run. A distribution class could differ between libraries, hence the plain
  // remainders.
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Counts bytes in even rounds and pieces in odd ones; zero gives an empty file.
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      // Raw bytes seldom get past the first checks of a line, so odd rounds join valid fragments,
      // which reach continuations, open quotes and cut key lines.
      if (round % 2 == 0)
        text += static_cast<char>(random() & 0xFF);
      else
        text += pieces[random() % std::size(pieces)];
    }
    // Nothing is asserted about the result: the round passes if parsing and the look-ups below
    // return.
    const RegistryHive hive(text);
    if (const platform::RegistryKey* key = hive.FindKey("A")) {
      if (const RegistryValue* v = key->FindValue("k")) {
        // A value of a kind that is no text may be refused with this exception. Any other
        // exception leaves the test body and fails it.
        try {
          platform::RegistryValueText(*v, "k");
        } catch (const ERegistryException&) {
        }
      }
    }
  }
}

TEST(RegistryFileTest, HugeInputParses) {
  // A long continued value, a deep key path and a 10 MB line, each read in one pass.
  std::string text = V4 + "[HKLM\\Big]\n\"v\"=hex:";
  // Each turn adds three bytes and a continuation, with blanks before the next line's data.
  for (int i = 0; i < 200000; ++i) text += "01,02,03,\\\n  ";
  // The last byte has no backslash after it, which ends the value: 200000 * 3 + 1 = 600001 bytes,
  // the size checked below.
  text += "04\n[HKLM";
  // Makes one key path of 200000 parts, so work or stack use that grows with the depth shows up
  // here.
  for (int i = 0; i < 200000; ++i) text += "\\a";
  // 10 << 20 is 10485760, the length of the value name alone.
  text += "]\n\"" + std::string(10 << 20, 'n') + "\"=\"x\"\n";
  const RegistryHive hive(text);
  ASSERT_NE(hive.FindKey("big"), nullptr);
  const RegistryValue* v = hive.FindKey("big")->FindValue("v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Data.size(), 600001u);
  // Only the full path is written in the file; its third level must be found as a parent.
  EXPECT_NE(hive.FindKey("a\\a\\a"), nullptr);
}

TEST(Utf16LeToUtf8Test, ConvertsAndReplacesBrokenSurrogates) {
  EXPECT_EQ(platform::Utf16LeToUtf8("a\0b\0"s), "ab");
  // The literal has three bytes: one whole unit and half of another.
  EXPECT_EQ(platform::Utf16LeToUtf8("a\0b"s), "a") << "odd last byte dropped";
  // D800 opens a pair, but 'a' cannot close it. The lone half becomes U+FFFD and 'a' is still read
  // as a character. The literals are split because a hex escape would take the following 'a' as
  // another digit.
  EXPECT_EQ(platform::Utf16LeToUtf8("\x00\xD8"
                                    "a\0"s),
            "\xEF\xBF\xBD"
            "a");
  // DC00 is the second half of a pair with no first half before it, the other way a surrogate can
  // stand alone.
  EXPECT_EQ(platform::Utf16LeToUtf8("\x00\xDC"s), "\xEF\xBF\xBD");
}

}  // namespace
