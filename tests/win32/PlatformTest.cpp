// The win32 platform layer against the real Windows API (under Wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Win32Scratch.h"
#include "javahost/JavaText.h"
#include "javahost/RuntimeFileNames.h"
#include "platform/DirectorySearch.h"
#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SystemPaths.h"
#include "platform/win32/Win32.h"

namespace {

using namespace platform;
using namespace javahost;
using testsupport::ScopedEnvVar;
using testsupport::TempDir;

TEST(Win32PathRules, ParentDirFollowsTheDriveAndBackslashRule) {
  const struct {
    const char* path;
    const char* parent;
  } cases[] = {
      {"C:\\jre\\bin", "C:\\jre"},
      {"C:\\jre", "C:\\"},
      {"C:\\", "C:\\"},
      {"C:jre", "C:"},
      {"jre", ""},
      {"", ""},
      {"\\x", "\\"},
      {"C:\\a\\\\b", "C:\\a\\\\"},
      {"C:\\jre\\bin\\javai.dll", "C:\\jre\\bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParentDir(c.path), c.parent) << c.path;
  // Two and three parents up, as discovery applies them.
  EXPECT_EQ(ParentDir(ParentDir("C:\\javai.dll")), "C:\\");
  EXPECT_EQ(ParentDir(ParentDir(ParentDir("C:\\jdk\\bin\\hotspot\\jvm.dll"))), "C:\\jdk");
}

TEST(Win32PathRules, StripTrailingDelimKeepsDriveRoots) {
  EXPECT_EQ(StripTrailingDelim("C:\\"), "C:\\");
  EXPECT_EQ(StripTrailingDelim("D:\\lib\\"), "D:\\lib");
  EXPECT_EQ(StripTrailingDelim("D:\\lib\\\\"), "D:\\lib\\");  // only one
  EXPECT_EQ(StripTrailingDelim("D:\\lib"), "D:\\lib");
  EXPECT_EQ(PathDelim, '\\');
  EXPECT_EQ(PathListSep, ';');
  EXPECT_EQ(MaxPathChars, 259u);
}

TEST(Win32PathRules, ClassPathEntriesCompareWithoutCaseAndKeysAgree) {
  const char* entries[] = {"D:\\Work\\app.jar",
                           "D:\\WORK\\APP.JAR",
                           "d:\\work\\app.jar",
                           "D:\\Work\\app.zip",
                           "D:\\Work",
                           "D:\\Work\\",
                           "C:\\",
                           "c:\\",
                           "D:\\Work\\co-op.jar",
                           "D:\\Work\\coop.jar",
                           "D:\\Work\\\xC4.jar",
                           "D:\\Work\\\xE4.jar"};
  EXPECT_TRUE(SameClassPathEntry("D:\\Work\\app.jar", "D:\\WORK\\APP.JAR"));
  EXPECT_FALSE(SameClassPathEntry("D:\\Work\\app.jar", "D:\\Work\\app.zip"));
  EXPECT_FALSE(SameClassPathEntry("D:\\Work", "D:\\Work\\"));
  // Whatever the comparison says, equal entries have equal keys and unequal ones differ.
  for (const char* a : entries)
    for (const char* b : entries)
      EXPECT_EQ(SameClassPathEntry(a, b), ClassPathEntryKey(a) == ClassPathEntryKey(b))
          << a << " / " << b;
}

TEST(Win32RuntimeFiles, NamesAndSuffixesAreTheWindowsOnes) {
  EXPECT_STREQ(RuntimeFiles.Java11Library, "javai.dll");
  EXPECT_STREQ(RuntimeFiles.MSJavaSuffix, "\\msjava.dll");
  EXPECT_STREQ(RuntimeFiles.ClassicJvmSuffix, "\\bin\\classic\\jvm.dll");
  EXPECT_STREQ(RuntimeFiles.HotspotJvmSuffix, "\\hotspot\\jvm.dll");
  EXPECT_STREQ(RuntimeFiles.BinJava11Suffix, "\\bin\\javai.dll");
  EXPECT_STREQ(RuntimeFiles.ClassesSuffix, "\\classes");
  EXPECT_STREQ(RuntimeFiles.LibExtDirSuffix, "\\lib\\ext\\");
  EXPECT_STREQ(RuntimeFiles.LibDirSuffix, "\\lib\\");
}

TEST(Win32Files, ExistenceExpansionAndCurrentDirectory) {
  TempDir dir;
  const std::string file = dir.WriteFile("a b\\x.jar", "jar");
  dir.MakeDir("sub.jar");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.Path("sub.jar")));  // a directory is no file
  EXPECT_FALSE(FileExists(dir.Path("missing")));

  const std::string before = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.Path("a b")));
  EXPECT_EQ(GetCurrentDir(), dir.Path("a b"));
  EXPECT_EQ(ExpandFileName("x.jar"), file);
  EXPECT_EQ(ExpandFileName("..\\a b\\.\\X.JAR"), dir.Path("a b\\X.JAR"));  // case kept
  EXPECT_EQ(ExpandFileName(""), dir.Path("a b"));
  EXPECT_FALSE(SetCurrentDir(dir.Path("missing")));
  ASSERT_TRUE(SetCurrentDir(before));
  // A full path keeps its trailing backslash here; the class path strips it, except
  // after a drive.
  EXPECT_EQ(ExpandFileName("C:\\"), "C:\\");
  EXPECT_EQ(ExpandFileName("D:\\lib\\"), "D:\\lib\\");
  EXPECT_EQ(StripTrailingDelim(ExpandFileName("D:\\lib\\")), "D:\\lib");
  EXPECT_EQ(StripTrailingDelim(ExpandFileName("C:\\")), "C:\\");

  std::string bytes = "old";
  EXPECT_EQ(ReadFileUpTo(file, 3, bytes), FileRead::Done);
  EXPECT_EQ(bytes, "jar");
  bytes = "kept";
  EXPECT_EQ(ReadFileUpTo(file, 2, bytes), FileRead::TooLarge);
  // A directory cannot be opened.
  EXPECT_EQ(ReadFileUpTo(dir.Path("sub.jar"), 10, bytes), FileRead::NotRead);
  EXPECT_EQ(ReadFileUpTo(dir.Path("missing"), 10, bytes), FileRead::NotRead);
  EXPECT_EQ(bytes, "kept");
}

TEST(Win32Files, ExpansionUpToTheAnsiLimit) {
  TempDir dir;
  const std::string before = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.Root()));
  // A full path of exactly 259 characters is expanded; the ANSI GetFullPathNameA takes
  // no longer one, and such a name is then kept as given.
  const std::string fits(MAX_PATH - 1 - dir.Root().size() - 1, 'n');
  const std::string tooLong(300, 'n');
  const std::string expanded = ExpandFileName(fits);
  const std::string kept = ExpandFileName(tooLong);
  ASSERT_TRUE(SetCurrentDir(before));
  EXPECT_EQ(expanded, dir.Path(fits));
  EXPECT_EQ(expanded.size(), 259u);
  EXPECT_TRUE(kept == tooLong || kept == dir.Path(tooLong)) << kept;
}

TEST(Win32Files, ExecutablePathAndDirectoryPart) {
  const std::string exe = ExecutablePath();
  EXPECT_TRUE(FileExists(exe)) << exe;
  EXPECT_EQ(exe.substr(exe.size() - 4), ".exe");
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.exe"), "C:\\a\\");
  EXPECT_EQ(ExtractFilePath("C:b.exe"), "C:");
  EXPECT_EQ(ExtractFilePath("b.exe"), "");
  EXPECT_EQ(IncludeTrailingDelim("C:\\a"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingDelim("C:\\a\\"), "C:\\a\\");
  for (const char* absolute :
       {"C:\\app.ini", "z:/app.ini", "\\\\server\\share\\app.ini", "//server/share"})
    EXPECT_TRUE(IsAbsolutePath(absolute)) << absolute;
  // A drive without a delimiter, or a delimiter without a drive, still depends on a
  // current directory or drive.
  for (const char* relative : {"", "app.ini", "C:app.ini", "\\app.ini", "/app.ini", "1:\\x"})
    EXPECT_FALSE(IsAbsolutePath(relative)) << relative;
}

std::set<std::string> Search(const std::string& directory, const std::string& mask,
                             SearchFilter filter) {
  std::set<std::string> names;
  DirectorySearch search(directory, mask, filter);
  std::string name;
  while (search.Next(name)) names.insert(name);
  return names;
}

TEST(Win32DirectorySearch, AttributeFiltersOfBothSearches) {
  TempDir dir;
  dir.WriteFile("plain.jar", "");
  dir.WriteFile("Upper.JAR", "");
  SetFileAttributesA(dir.WriteFile("readonly.jar", "").c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(dir.WriteFile("hidden.jar", "").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA(dir.WriteFile("system.jar", "").c_str(), FILE_ATTRIBUTE_SYSTEM);
  SetFileAttributesA(dir.WriteFile("archive.jar", "").c_str(), FILE_ATTRIBUTE_ARCHIVE);
  // Attributes beyond hidden, system, directory and volume label do not exclude a file.
  SetFileAttributesA(dir.WriteFile("other-bits.jar", "").c_str(),
                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                         FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_READONLY);
  dir.MakeDir("sub.jar");
  dir.WriteFile("other.zip", "");
  const std::string d = dir.Root() + "\\";

  EXPECT_EQ(Search(d, "*.jar", SearchFilter::AnyEntry),
            (std::set<std::string>{"plain.jar", "Upper.JAR", "readonly.jar", "hidden.jar",
                                   "system.jar", "archive.jar", "other-bits.jar", "sub.jar"}));
  EXPECT_EQ(Search(d, "*.jar", SearchFilter::PlainFilesOnly),
            (std::set<std::string>{"plain.jar", "Upper.JAR", "readonly.jar", "archive.jar",
                                   "other-bits.jar"}));
  // "." and ".." never come back, also for a mask that fits them.
  EXPECT_EQ(Search(d, "*", SearchFilter::AnyEntry).count("."), 0u);
  EXPECT_EQ(Search(d, "*", SearchFilter::AnyEntry).count(".."), 0u);
  EXPECT_TRUE(Search(d + "missing\\", "*.jar", SearchFilter::AnyEntry).empty());
  DirectorySearch none(d, "*.none", SearchFilter::AnyEntry);
  std::string name = "kept";
  EXPECT_FALSE(none.Next(name));
  EXPECT_FALSE(none.Next(name));
  EXPECT_EQ(name, "kept");
}

// A library of the system loads and resolves; a failed load leaves the object empty,
// also when it held a library before, and the reason names the failure.
TEST(Win32DynamicLibrary, FailedLoadLeavesItEmptyWithAReason) {
  platform::DynamicLibrary library;
  ASSERT_TRUE(library.Load("kernel32.dll")) << platform::DynamicLibrary::LastError();
  EXPECT_NE(library.Symbol("GetProcAddress"), nullptr);
  EXPECT_EQ(library.Symbol("NoSuchExportAtAll"), nullptr);
  EXPECT_FALSE(library.Load("C:\\no-such-dir\\no-such-library.dll"));
  EXPECT_FALSE(library.Loaded());
  EXPECT_EQ(library.Symbol("GetProcAddress"), nullptr);
  EXPECT_FALSE(platform::DynamicLibrary::LastError().empty());
}

TEST(Win32Environment, WholeValuesSetEmptyAndUnset) {
  const std::string longValue(5000, 'v');
  {
    ScopedEnvVar set("TARVEL_TEST_VAR", longValue);
    EXPECT_EQ(ReadEnvironment("TARVEL_TEST_VAR"), longValue);
  }
  {
    ScopedEnvVar empty("TARVEL_TEST_VAR", "");
    EXPECT_EQ(ReadEnvironment("TARVEL_TEST_VAR"), std::string());
  }
  ScopedEnvVar unset("TARVEL_TEST_VAR", std::nullopt);
  EXPECT_FALSE(ReadEnvironment("TARVEL_TEST_VAR").has_value());
}

TEST(Win32SystemPaths, SystemDirectoryAndSearchPath) {
  const std::string system = SystemDirectory();
  EXPECT_FALSE(system.empty());
  EXPECT_NE(system.back(), '\\');
  EXPECT_TRUE(FileExists(system + "\\kernel32.dll")) << system;

  TempDir dir;
  const std::string lib = dir.WriteFile("bin\\tarvel-probe.dll", "x");
  EXPECT_EQ(SearchOnPath("tarvel-probe.dll"), "");
  const std::string path = ReadEnvironment("PATH").value_or("");
  ScopedEnvVar withDir("PATH", (dir.Path("bin") + ";" + path));
  EXPECT_EQ(SearchOnPath("tarvel-probe.dll"), lib);
  EXPECT_EQ(SearchOnPath(""), "");
}

}  // namespace

// Text in the ANSI code page reaches the JNI as modified UTF-8; ASCII stays as it is.
TEST(Win32JavaText, AnsiCodePageTextBecomesModifiedUtf8) {
  EXPECT_EQ(javahost::ToJavaText("C:\\app\\main.cfg"), "C:\\app\\main.cfg");
  const std::string jose = "C:\\Users\\Jos\xE9\\app.cfg";
  if (GetACP() == 1252) {
    EXPECT_EQ(javahost::ToJavaText(jose), "C:\\Users\\Jos\xC3\xA9\\app.cfg");
    EXPECT_EQ(javahost::ToJavaText("\x80 \xFC"), "\xE2\x82\xAC \xC3\xBC");
  } else {
    // Another code page: the same text read through that code page.
    const int size = static_cast<int>(jose.size());
    std::wstring wide(jose.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, jose.data(), size, wide.data(), size)));
    const std::u16string units(wide.begin(), wide.end());
    EXPECT_EQ(javahost::ToJavaText(jose), javahost::Utf16ToModifiedUtf8(units));
  }
}
