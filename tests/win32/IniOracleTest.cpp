// The portable INI reader checked against the platform's own profile-file reader: every
// file of a corpus is read both with platform::TIniFile and with
// GetPrivateProfileStringW, called as a Windows profile reader calls it (a buffer of
// 2048 UTF-16 units; a section exists when its key list is not empty), and every answer,
// written as UTF-8, must agree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Win32Scratch.h"
#include "platform/IniFile.h"
#include "platform/ProfileText.h"
#include "platform/win32/Win32.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Wide;
using testsupport::TempDir;

constexpr const char* Default = "<default>";

std::string OracleRead(const std::string& file, const std::string& section,
                       const std::string& key) {
  std::wstring buffer(2048, L'\0');
  const DWORD n = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(),
                                           Wide(Default).c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), Wide(file).c_str());
  buffer.resize(n);
  return Narrow(buffer);
}

// A Windows profile reader reads the key list into a list, one name after another up
// to the first empty one, and counts the section as present when that list is not empty.
bool OracleSectionExists(const std::string& file, const std::string& section) {
  std::wstring buffer(2048, L'\0');
  const DWORD n = GetPrivateProfileStringW(Wide(section).c_str(), nullptr, L"", buffer.data(),
                                           static_cast<DWORD>(buffer.size()), Wide(file).c_str());
  return n > 0 && buffer[0] != L'\0';
}

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n\v\f\x1a";
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The names a file could be asked for: every bracketed name and every text before an
// '=' (and whole lines without one), in their own spelling and in capitals, and names
// that are nowhere.
void CollectNames(const std::string& text, std::set<std::string>& sections,
                  std::set<std::string>& keys) {
  sections = {"missing", "tarvel"};
  keys = {"missing", "MainClass"};
  std::string line;
  auto take = [&]() {
    const std::string t = Trim(line);
    line.clear();
    if (t.empty()) return;
    if (t[0] == '[' && t.find(']') != std::string::npos) {
      const std::string name = Trim(t.substr(1, t.rfind(']') - 1));
      sections.insert(name);
      sections.insert(Upper(name));
      return;
    }
    const std::string key = Trim(t.substr(0, t.find('=')));
    if (key.empty()) return;
    keys.insert(key);
    keys.insert(Upper(key));
  };
  for (char c : text) {
    if (c == '\r' || c == '\n')
      take();
    else if (c != '\0')
      line += c;
  }
  take();
}

struct TCase {
  const char* name;
  std::string text;
};

// `text` as a file of UTF-16 LE with its mark, as PowerShell 5 writes one.
std::string Utf16File(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : platform::Utf8ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::vector<TCase> Corpus() {
  const std::string longValue(3000, 'L');
  // 2046 letters and an e with an acute accent: 2047 UTF-16 units, 2048 bytes of UTF-8.
  const std::string longAccented = std::string(2046, 'x') + "\xC3\xA9";
  const std::string unicode =
      "[Z\xC3\xA4hler]\r\nLabel=Pomodoro-Z\xC3\xA4hler\r\nPfad=C:"
      "\\\xE5\xBA\x94\xE7\x94\xA8\\App\r\n"
      "Emoji=\xF0\x9F\x8D\x85 tomato\r\nLong=" +
      longAccented + "\r\n";
  return {
      {"basic", "[demo]\r\nMainClass=org.demo.Main\r\nLabel=Demo App\r\n"},
      {"blanks",
       "  [ demo ]  \r\n\t MainClass \t=\t org.demo.Main \t\r\n\r\n\r\nLabel =  x y  \r\n"},
      {"quotes",
       "[q]\r\na=\"quoted\"\r\nb='single'\r\nc=\"mixed'\r\nd=\"\r\ne=\"\"\r\nf= \" padded \" \r\n"
       "g=\"in\"side\"\r\nh='\r\ni=x\"y\"\r\n"},
      {"duplicates",
       "[dup]\r\nk=first\r\nK=second\r\n[other]\r\nk=other\r\n[DUP]\r\nk=third\r\nnew=late\r\n"},
      {"comments", "[c]\r\n;k=commented\r\n ; spaced=x\r\nreal=1\r\n[only]\r\n;x=1\r\n"},
      {"cr-only", "[cr]\rMainClass=cr.Main\rLabel=CR\r[next]\rk=v\r"},
      {"lf-only", "[lf]\nk=v\n[lf2]\nk2=v2\n"},
      {"long", "[long]\r\nv=" + longValue + "\r\nq=\"" + longValue + "\"\r\n"},
      {"empty-sections", "[empty]\r\n[novalue]\r\nk=\r\n[noequals]\r\njust a line\r\n[last]\r\n"},
      {"keys-without-equals", "[s]\r\nname\r\nother = value\r\nname2\r\n"},
      {"before-first-section", "orphan=1\r\n[s]\r\nk=v\r\n"},
      {"bracket-forms",
       "[a]x]\r\nk=1\r\n[b] trailing\r\nk=2\r\n[unclosed\r\nk=3\r\n[]\r\nk=4\r\n[ spaced name "
       "]\r\nk=5\r\n"},
      {"equals-forms", "[e]\r\nk==double\r\n=novalue\r\nk2=a=b\r\n  =  \r\n"},
      {"control-trim", "[t]\r\nk=\tv\x0b\x0c\r\nk2=v2\x1a\r\n"},
      {"utf8-bom", "\xEF\xBB\xBF[bom]\r\nk=v\r\n"},
      {"utf8-bom-unicode", "\xEF\xBB\xBF" + unicode},
      {"utf16-mark", Utf16File(unicode)},
      // The ANSI code page of the test (no UTF-8 manifest): an a with a diaeresis.
      {"ansi", "[a]\r\nLabel=Pomodoro-Z\xE4hler\r\n"},
      {"nul-byte", std::string("[n]\r\nk=before\0after\r\nk2=v2\r\n", 30)},
      {"mixed-endings", "[m]\r\n\r\nk=v\n\rk2=v2\r\r\nk3=v3"},
      {"case", "[Demo]\r\nMAINCLASS=x\r\n"},
      {"no-final-newline", "[s]\r\nk=v"},
      {"empty", ""},
  };
}

// Where Wine's reader is known to differ from Windows, or from the rules the launcher
// keeps, the question is not put to the oracle (the report of the Windows build lists
// these):
// - a key whose name starts with ';' is a comment on Windows; Wine reads it by name;
// - Wine finds no section whose name is empty ("[]").
bool AskOracle(const std::string& section, const std::string& key) {
  return !section.empty() && (key.empty() || key[0] != ';');
}

TEST(Win32IniOracle, PortableReaderAgreesWithGetPrivateProfileString) {
  TempDir dir;
  int differences = 0;
  for (const TCase& c : Corpus()) {
    const std::string file = dir.WriteFile(std::string(c.name) + ".ini", c.text);
    std::set<std::string> sections, keys;
    CollectNames(platform::ProfileText(c.text), sections, keys);
    platform::TIniFile ini(file);
    for (const std::string& section : sections) {
      if (!AskOracle(section, "")) continue;
      const bool ours = ini.SectionExists(section);
      const bool theirs = OracleSectionExists(file, section);
      EXPECT_EQ(ours, theirs) << c.name << ": section [" << section << "]";
      differences += ours != theirs;
      for (const std::string& key : keys) {
        if (!AskOracle(section, key)) continue;
        const std::string mine = ini.ReadString(section, key, Default);
        const std::string oracle = OracleRead(file, section, key);
        EXPECT_EQ(mine, oracle) << c.name << ": [" << section << "] " << key;
        differences += mine != oracle;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// A section whose first key line has an empty name ("=value"): the key list then starts
// with an empty name, so the reader's list of keys is empty and the section
// counts as absent (on Wine the key list is empty outright).
TEST(Win32IniOracle, SectionWhoseFirstKeyHasNoNameIsAbsent) {
  TempDir dir;
  const std::string file = dir.WriteFile("first-empty.ini", "[e]\r\n=novalue\r\nk=1\r\n");
  platform::TIniFile ini(file);
  EXPECT_FALSE(OracleSectionExists(file, "e"));
  EXPECT_EQ(ini.SectionExists("e"), OracleSectionExists(file, "e"));
  EXPECT_EQ(ini.ReadString("e", "k", Default), OracleRead(file, "e", "k"));
}

TEST(Win32IniOracle, MissingFileReadsAsDefaults) {
  TempDir dir;
  const std::string file = dir.Path("missing.ini");
  platform::TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("s", "k", Default), OracleRead(file, "s", "k"));
  EXPECT_EQ(ini.SectionExists("s"), OracleSectionExists(file, "s"));
}

}  // namespace
