// The win32 platform layer against the real Windows API (under Wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "Win32Scratch.h"
#include "javahost/JUtils.h"
#include "javahost/JavaText.h"
#include "javahost/RuntimeFileNames.h"
#include "platform/DirectorySearch.h"
#include "platform/DynamicLibrary.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/Starter.h"
#include "platform/SystemPaths.h"
#include "platform/win32/ConsoleEvents.h"
#include "platform/win32/Win32.h"

namespace {

using namespace platform;
using namespace javahost;
using platform::win32::Narrow;
using platform::win32::Wide;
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

// The editor is handed the file's path as written, in any script, as its whole
// parameter text: a stand-in editor records the command line Windows gave it.
TEST(Win32Starter, TheEditorGetsThePathAsWritten) {
  TempDir dir;
  const std::string editor = dir.Path("editor \xC5\x81.exe");
  testsupport::CopyFileOrFail(testsupport::ProgramDir() + "win32_record_command_line.exe", editor);
  const std::string record = dir.Path("record \xE5\xBA\x94\xE7\x94\xA8.txt");
  ScopedEnvVar recordVar("TARVEL_RECORD_FILE", record);
  const std::string file =
      "C:\\\xE5\xBA\x94\xE7\x94\xA8\\App\\logs\\\xC5\x81\xC3\xB3"
      "d\xC5\xBA \xF0\x9F\x8D\x85.log";
  ASSERT_EQ(StartEditor(editor, file, "", nullptr), "");
  std::string recorded;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadFileUpTo(record, 1 << 16, recorded) != FileRead::Done &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string tail = " " + file + "\n";
  ASSERT_GE(recorded.size(), tail.size()) << "the editor recorded nothing: " << recorded;
  EXPECT_EQ(recorded.substr(recorded.size() - tail.size()), tail) << recorded;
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

// The path search's limit of 259 characters counts UTF-16 units, as Windows does: a
// path of some 160 units and 360 bytes of UTF-8 is found.
TEST(Win32SystemPaths, PathLimitCountsUtf16Units) {
  TempDir dir;
  std::string name;
  for (int i = 0; i < 100; ++i) name += "\xE5\xBA\x94";
  const std::string lib = testsupport::WriteFileOrFail(dir.Path(name) + "\\tarvel-probe.dll", "x");
  ASSERT_LE(platform::Utf16Length(lib), MaxPathChars) << lib;
  ASSERT_GT(lib.size(), MaxPathChars) << "a path whose bytes are over the limit";
  ScopedEnvVar path("PATH", dir.Path(name) + ";" + ReadEnvironment("PATH").value_or(""));
  EXPECT_EQ(FindOnSearchPath("tarvel-probe.dll"), lib);
}

// The search never looks where the launcher stands: not in the current directory, nor
// through PATH entries that name it (".", relative ones, empty ones, a drive without its
// root); an absolute entry, in any script, is searched.
TEST(Win32SystemPaths, SearchPathNeverLooksInTheCurrentDirectory) {
  TempDir dir;
  dir.WriteFile("here\\tarvel-probe.dll", "x");
  dir.WriteFile("here\\bin\\tarvel-probe.dll", "x");
  const std::string abs = dir.Path("\xC5\x81ukasz \xE5\xBA\x94\xE7\x94\xA8");
  const std::string lib = testsupport::WriteFileOrFail(abs + "\\tarvel-probe.dll", "x");
  const testsupport::CurrentDirectoryGuard here(dir.Path("here"));
  const std::string drive = dir.Path().substr(0, 2);  // "C:"
  const std::string path = ReadEnvironment("PATH").value_or("");
  {
    ScopedEnvVar relative("PATH", ".;bin;;" + drive + "bin;" + path);
    EXPECT_EQ(SearchOnPath("tarvel-probe.dll"), "");
  }
  ScopedEnvVar absolute("PATH", ".;bin;" + abs + ";" + path);
  EXPECT_EQ(SearchOnPath("tarvel-probe.dll"), lib);
}

}  // namespace

// The launcher's UTF-8 reaches the JNI as modified UTF-8, through UTF-16: a character
// beyond U+FFFF as its two surrogates, a lone surrogate (a Windows file name may hold
// one) as itself.
TEST(Win32JavaText, Utf8BecomesModifiedUtf8) {
  const struct {
    std::string text, java;
  } cases[] = {
      {"C:\\app\\main.cfg", "C:\\app\\main.cfg"},
      {"C:\\Users\\\xC5\x81ukasz\\\xE5\xBA\x94\xE7\x94\xA8",
       "C:\\Users\\\xC5\x81ukasz\\\xE5\xBA\x94\xE7\x94\xA8"},
      {"x\xF0\x9F\x8D\x85y", "x\xED\xA0\xBC\xED\xBD\x85y"},
      {"a\xED\xA0\xBD", "a\xED\xA0\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(javahost::ToJavaText(c.text), c.java) << c.text;
}

// Where the ANSI code page is not UTF-8 (a Windows that does not take the manifest's, and
// this test program, which has none), the VM's options go in that code page: a character
// it lacks becomes '?', never a look-alike, and a class path entry whose name it cannot
// hold goes by its short name, or, without one, as it is, traced.
TEST(Win32JavaText, VMOptionsInTheAnsiCodePageClassPathByShortNames) {
  ASSERT_NE(GetACP(), static_cast<UINT>(CP_UTF8)) << "the test program has no UTF-8 manifest";
  const std::string tomato = "\xF0\x9F\x8D\x85";  // in no ANSI code page
  EXPECT_EQ(javahost::ToVMText("-Xmx64m"), "-Xmx64m");
  const std::string option = javahost::ToVMText("-Dfruit=" + tomato);
  EXPECT_EQ(option.find(tomato), std::string::npos) << option;
  EXPECT_EQ(option.substr(0, 8), "-Dfruit=");
  EXPECT_NE(option.find('?', 8), std::string::npos) << option;

  TempDir dir;
  const std::string kept = testsupport::MakeDirOrFail(dir.Path("plain"));
  const std::string named = testsupport::MakeDirOrFail(dir.Path("jars " + tomato));
  const std::string missing = dir.Path("gone " + tomato);
  const std::string traceFile = dir.Path("trace.log");
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  ScopedEnvVar file("TARVEL_TRACE_FILE", traceFile);
  const std::string text = javahost::ClassPathToVMText(kept + ";" + named + ";" + missing);
  const std::size_t first = text.find(';'), second = text.find(';', first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_EQ(text.substr(0, first), kept);
  const std::string shortName = text.substr(first + 1, second - first - 1);
  EXPECT_EQ(platform::ExpandFileName(shortName), shortName);
  std::wstring longName(1024, L'\0');
  longName.resize(GetLongPathNameW(Wide(shortName).c_str(), longName.data(), 1024));
  EXPECT_EQ(Narrow(longName), named) << "the short name " << shortName << " names the entry";
  EXPECT_EQ(text.substr(second + 1, dir.Path("gone ").size()), dir.Path("gone "));
  EXPECT_EQ(text.find(tomato), std::string::npos) << text;
  std::string traced;
  ASSERT_EQ(ReadFileUpTo(traceFile, 1 << 20, traced), FileRead::Done);
  EXPECT_NE(traced.find("TarvelLauncher: trace: vm: class path entry " + missing + ": "),
            std::string::npos)
      << traced;
  EXPECT_EQ(traced.find("class path entry " + named), std::string::npos) << traced;
}

// The console's events end the launcher as they end a java process. Wine sends no
// close, log-off or shutdown event to a program, so the handler that
// EndOnTerminationSignals installs is called as the console would call it, in a child.
TEST(Win32ConsoleEvents, EndWithTheStatusOfTheirSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    DWORD event;
    int status;
  };
  for (const Case c :
       {Case{CTRL_CLOSE_EVENT, 129}, Case{CTRL_LOGOFF_EVENT, 129}, Case{CTRL_SHUTDOWN_EVENT, 129},
        Case{CTRL_C_EVENT, 130}, Case{CTRL_BREAK_EVENT, 130}}) {
    SCOPED_TRACE(c.event);
    EXPECT_EXIT(platform::win32::EndOnConsoleEvent(c.event), ::testing::ExitedWithCode(c.status),
                "");
  }
  EXPECT_FALSE(platform::win32::EndOnConsoleEvent(0xFFFF)) << "an unknown event is passed on";
}
