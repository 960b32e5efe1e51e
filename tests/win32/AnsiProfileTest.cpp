// A profile written in the ANSI code page (no byte-order mark, not UTF-8) reads in that
// code page and reaches the launcher as UTF-8; the same letters saved as UTF-8 or
// UTF-16 read the same.
#include <gtest/gtest.h>

#include <string>

#include "Win32Scratch.h"
#include "platform/AnsiCodePage.h"
#include "platform/IniFile.h"
#include "platform/win32/Win32.h"

namespace {

using namespace std::string_literals;

TEST(Win32AnsiProfile, CodePageFileReadsAsUtf8) {
  // "Zähler €" in code page 1252, in UTF-8 and in UTF-16 LE with its mark.
  const std::string ansi = "Z\xE4hler \x80";
  const std::string utf8 = "Z\xC3\xA4hler \xE2\x82\xAC";
  const std::string utf16 = "\xFF\xFE[\0p\0]\0\r\0\n\0k\0=\0Z\0\xE4\0h\0l\0e\0r\0 \0\xAC\x20"s;
  if (GetACP() == 1252) {
    EXPECT_EQ(platform::AnsiToUtf8(ansi), utf8);
  }
  EXPECT_EQ(platform::AnsiToUtf8("plain ASCII"), "plain ASCII");

  testsupport::TempDir dir;
  const platform::TIniFile fromAnsi(dir.WriteFile("ansi.ini", "[p]\r\nk=" + ansi + "\r\n"));
  const platform::TIniFile fromUtf8(dir.WriteFile("utf8.ini", "[p]\r\nk=" + utf8 + "\r\n"));
  const platform::TIniFile fromUtf16(dir.WriteFile("utf16.ini", utf16));
  EXPECT_EQ(fromAnsi.ReadString("p", "k", ""), platform::AnsiToUtf8(ansi));
  EXPECT_EQ(fromUtf8.ReadString("p", "k", ""), utf8);
  EXPECT_EQ(fromUtf16.ReadString("p", "k", ""), utf8);
}

}  // namespace
