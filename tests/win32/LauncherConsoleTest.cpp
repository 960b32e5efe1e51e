// The Windows launcher end to end, in console mode: a launcher directory with its own
// copy of TarvelLauncher.exe, a profile and an icon, the fake jvm.dll registered as a
// Java 2 runtime, commands on standard input and the transcript on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Win32Scratch.h"
#include "platform/Environment.h"
#include "platform/win32/Win32.h"

namespace {

using namespace testsupport;

constexpr const char* Jre13 = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";

using platform::win32::KernelHandle;
using platform::win32::Narrow;
using platform::win32::Wide;

// A new pipe: the read end and the write end, inheritable.
bool MakePipe(KernelHandle& readEnd, KernelHandle& writeEnd, SECURITY_ATTRIBUTES& inherit) {
  HANDLE readHandle = nullptr, writeHandle = nullptr;
  if (!CreatePipe(&readHandle, &writeHandle, &inherit, 0)) return false;
  readEnd.Reset(readHandle);
  writeEnd.Reset(writeHandle);
  return true;
}

struct TRun {
  int ExitCode = -1;
  std::string Transcript;  // standard error
};

// Runs `exe` with `args`, writes `input` to its standard input and closes it, and
// collects its standard error until it ends (at most 60 s).
TRun RunLauncher(const std::string& exe, const std::string& args, const std::string& input,
                 const std::string& currentDir) {
  TRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  KernelHandle inRead, inWrite, errRead, errWrite;
  if (!MakePipe(inRead, inWrite, inherit) || !MakePipe(errRead, errWrite, inherit)) {
    ADD_FAILURE() << "no pipes";
    return run;
  }
  SetHandleInformation(inWrite.Get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead.Get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead.Get();
  startup.hStdOutput = errWrite.Get();
  startup.hStdError = errWrite.Get();
  // The names and the command line in UTF-8, handed over in UTF-16.
  std::wstring commandLine = Wide("\"" + exe + "\"" + (args.empty() ? "" : " " + args));
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(exe).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      Wide(currentDir).c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start " << exe;
    return run;
  }
  const KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
  inRead.Reset();
  errWrite.Reset();

  std::thread reader([&] {
    char bytes[4096];
    DWORD got = 0;
    while (ReadFile(errRead.Get(), bytes, sizeof bytes, &got, nullptr) && got > 0)
      run.Transcript.append(bytes, got);
  });
  DWORD written = 0;
  if (!input.empty())
    WriteFile(inWrite.Get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  inWrite.Reset();
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    ADD_FAILURE() << "the launcher did not end";
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  run.ExitCode = static_cast<int>(code);
  reader.join();
  return run;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Win32Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    FLauncherDir = FDir.MakeDir("launcher");
    FExe = FLauncherDir + "\\TarvelLauncher.exe";
    CopyFileOrFail(ProgramDir() + "TarvelLauncher.exe", FExe);
    CopyFileOrFail(ProgramDir() + TARVEL_TEST_ICON_NAME, FLauncherDir + "\\app.ico");
    FJre = FDir.Path("jre");
    CopyFileOrFail(ProgramDir() + "win32-fakejvm\\jvm.dll", FJre + "\\bin\\classic\\jvm.dll");
    FRegistry.Key(Jre13,
                  {Sz("RuntimeLib", FJre + "\\bin\\classic\\jvm.dll"), Sz("JavaHome", FJre)});
    FStartDir = FDir.MakeDir("start");
  }

  void Profile(const std::string& text) { FDir.WriteFile("launcher\\TarvelLaunch.ini", text); }

  TRun Run(const std::string& args, const std::string& input) {
    return RunLauncher(FExe, args, input, FStartDir);
  }

  TempDir FDir;
  TestRegistry FRegistry;
  ScopedEnvVar FUi{"TARVEL_UI", "console"};
  ScopedEnvVar FClassPath{"CLASSPATH", std::nullopt};
  ScopedEnvVar FJars{"JARS_DIR", std::nullopt};
  ScopedEnvVar FLog{"FAKEJVM_LOG", std::nullopt};
  ScopedEnvVar FJavaHome{"JAVA_HOME", std::nullopt};  // only the registry names runtimes
  std::string FLauncherDir, FExe, FJre, FStartDir;
};

TEST_F(Win32Launcher, WithoutParametersPointsToTheBatchFiles) {
  const TRun run = Run("", "");
  EXPECT_EQ(run.ExitCode, 1) << "a start-up that failed ends with status 1";
  EXPECT_EQ(run.Transcript,
            "TarvelLauncher: message: Please do not run this application directly.\\rUse batch "
            "files located in:\\r" +
                FLauncherDir + "\\\n");
}

TEST_F(Win32Launcher, StartsTheMainClassAndServesTheMenu) {
  Profile(
      "[Demo]\r\nMainClass=org.demo.Main\r\nMainArgs=one two\r\nIcon=app.ico\r\n"
      "Label=Demo application\r\nConfigfile=demo.cfg\r\nConfigFileLogItem=logfile\r\n");
  FDir.WriteFile("launcher\\demo.cfg", "[tarvel]\r\nlogfile=logs\\demo.log\r\n");
  const std::string log = FDir.Path("fakejvm.log");
  ScopedEnvVar logVar("FAKEJVM_LOG", log);
  const TRun run = Run("demo", "Edit Logs\nEdit Configuration\nOK\nAbout\nDblClick\nExit\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(
      run.Transcript,
      "TarvelLauncher: tray: hint: Demo application\n"
      "TarvelLauncher: tray: icon: " +
          FLauncherDir +
          "\\app.ico\n"
          "TarvelLauncher: start: notepad " +
          FLauncherDir +
          "\\logs\\demo.log\n"
          "TarvelLauncher: confirm: If you modify this file, please restart this application\n"
          "TarvelLauncher: start: notepad demo.cfg\n"
          "TarvelLauncher: about: About - Demo application\n"
          "TarvelLauncher: about: About - Demo application\n");
  const std::string calls = ReadText(log);
  // The class path was built in the start directory, with ';' between the entries.
  EXPECT_NE(calls.find("option -Djava.class.path=" + FStartDir + "\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("findclass org/demo/Main\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("main argc=1\nmain arg[0]=one two\n"), std::string::npos) << calls;
}

TEST_F(Win32Launcher, ProfileErrorsAreReportedOnce) {
  Profile("[Other]\r\nMainClass=x\r\n");
  const TRun missingSection = Run("demo", "");
  EXPECT_EQ(missingSection.Transcript,
            "TarvelLauncher: message: Error [ReadIni]: Section \"demo\" not found in " +
                FLauncherDir +
                "\\TarvelLaunch.ini\n"
                "TarvelLauncher: note: the file has the section [Other]; the first parameter "
                "names one of them\n");
  const TRun missingFile = Run("demo other.ini", "");
  EXPECT_EQ(missingFile.Transcript, "TarvelLauncher: message: Error [ReadIni]: " + FLauncherDir +
                                        "\\other.ini not found\n");
  Profile("[demo]\r\nMainClass=x\r\nLabel=L\r\n");
  const TRun noIcon = Run("demo", "");
  EXPECT_EQ(noIcon.Transcript,
            "TarvelLauncher: tray: hint: L\n"
            "TarvelLauncher: message: Error [ReadIni]: Cannot open file " +
                FLauncherDir +
                "\\\n"
                "TarvelLauncher: note: the profile names no icon: add Icon=<name>.ico, a file in " +
                FLauncherDir + "\\\n");
}

// A machine with only what an Eclipse Adoptium MSI writes: its key (JavaHome a number)
// and a home whose jvm.dll needs the C runtime in the home's bin.
TEST_F(Win32Launcher, StartsOnAnAdoptiumInstallWithTheProfilesOptions) {
  TestRegistry::RemoveTestTrees();
  const std::string home = FDir.Path("jdk-21.0.5.11-hotspot");
  CopyFileOrFail(ProgramDir() + "win32-fakejvm-crt\\jvm.dll", home + "\\bin\\server\\jvm.dll");
  CopyFileOrFail(ProgramDir() + "win32-fakecrt\\tarvelcrt.dll", home + "\\bin\\tarvelcrt.dll");
  FRegistry.Key("SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.5.11\\hotspot\\MSI",
                {Sz("Path", home + "\\"), Dword("JavaHome", 1)});
  Profile(
      "[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\n"
      "VMOptions=-Xmx64m \"-Dapp.dir=C:\\My Apps\"\r\n");
  const std::string log = FDir.Path("fakejvm.log");
  ScopedEnvVar logVar("FAKEJVM_LOG", log);
  const TRun run = Run("demo", "Exit\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Transcript, "TarvelLauncher: tray: hint: \nTarvelLauncher: tray: icon: " +
                                FLauncherDir + "\\app.ico\n");
  const std::string calls = ReadText(log);
  // The class path, the profile's two, the main class, the runtime's exit and abort
  // hooks; options the runtime does not know are refused.
  EXPECT_NE(calls.find("create version=0x10002 nOptions=6 ignoreUnrecognized=0\n"),
            std::string::npos)
      << calls;
  EXPECT_NE(calls.find("\noption -Xmx64m\noption -Dapp.dir=C:\\My Apps\n"
                       "option -Dsun.java.command=org.demo.Main\noption exit\n"),
            std::string::npos)
      << calls;
  EXPECT_NE(calls.find("findclass org/demo/Main\n"), std::string::npos) << calls;
}

// An absolute profile file name in a folder of its own: the icon, the log and the current
// directory are the application folder's; the class path is still the start directory's.
TEST_F(Win32Launcher, AbsoluteProfileFileServesTheApplicationFromItsFolder) {
  const std::string app = FDir.MakeDir("my app");
  CopyFileOrFail(ProgramDir() + TARVEL_TEST_ICON_NAME, app + "\\app.ico");
  FDir.WriteFile("my app\\TarvelLaunch.ini",
                 "[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\nConfigfile=app.cfg\r\n"
                 "ConfigFileLogItem=log\r\n");
  FDir.WriteFile("my app\\app.cfg", "[tarvel]\r\nlog=logs\\app.log\r\n");
  const std::string log = FDir.Path("fakejvm.log");
  ScopedEnvVar logVar("FAKEJVM_LOG", log);
  const TRun run = Run("demo \"" + app + "\\TarvelLaunch.ini\"", "Edit Logs\nExit\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Transcript, "TarvelLauncher: tray: hint: \nTarvelLauncher: tray: icon: " + app +
                                "\\app.ico\nTarvelLauncher: start: notepad " + app +
                                "\\logs\\app.log\n");
  const std::string calls = ReadText(log);
  EXPECT_NE(calls.find("option -Djava.class.path=" + FStartDir + "\n"), std::string::npos) << calls;
}

// A desktop program of Windows has no standard output: --version and --help are shown as
// the plain message (in console mode its message: line), and the launcher ends with 0.
TEST_F(Win32Launcher, VersionAndHelpAreShownAsAMessage) {
  const TRun version = Run("--version", "");
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Transcript, "TarvelLauncher: message: TarvelLauncher 1.0.0\n");
  const TRun help = Run("--help", "");
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_EQ(help.Transcript.rfind("TarvelLauncher: message: Usage: TarvelLauncher PROFILE "
                                  "[PROFILE-FILE]\\n",
                                  0),
            0u)
      << help.Transcript;
}

// A runtime that ends the process itself while the VM is being created, through the C
// runtime's exit or through the record's exit or abort hook, is reported as the failed
// creation it is, and the launcher ends with status 1; an end through the exit hook on
// another thread is the VM's own end, with its status.
TEST_F(Win32Launcher, RuntimeThatEndsTheProcessDuringTheCreationIsReported) {
  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\nLabel=Ends\r\n");
  const std::string report =
      "TarvelLauncher: message: Error [TrayRestartClick]: Could not create JVM";
  struct Case {
    const char* how;
    int status;
    bool reported;
  };
  for (const Case c : {Case{"exit", 1, true}, Case{"exit-hook", 1, true},
                       Case{"abort-hook", 1, true}, Case{"exit-hook-thread", 7, false}}) {
    SCOPED_TRACE(c.how);
    ScopedEnvVar how("FAKEJVM_END_IN_CREATE", c.how);
    const TRun run = Run("demo", "About\nExit\n");
    EXPECT_EQ(run.ExitCode, c.status) << run.Transcript;
    EXPECT_EQ(run.Transcript.find(report) != std::string::npos, c.reported) << run.Transcript;
    // What the runtime wrote is not lost (here it reaches the streams before the report).
    EXPECT_NE(run.Transcript.find("fake: cannot create"), std::string::npos) << run.Transcript;
    EXPECT_EQ(run.Transcript.find("about:"), std::string::npos)
        << "the launcher went on: " << run.Transcript;
  }
}

TEST_F(Win32Launcher, MissingClassAndMissingRuntime) {
  Profile("[demo]\r\nMainClass=no.Such\r\nIcon=app.ico\r\n");
  ScopedEnvVar missing("FAKEJVM_MISSING_CLASS", "no/Such");
  const TRun run = Run("demo", "Exit\n");
  EXPECT_EQ(
      run.Transcript,
      "TarvelLauncher: tray: hint: \n"
      "TarvelLauncher: tray: icon: " +
          FLauncherDir +
          "\\app.ico\n"
          "TarvelLauncher: message: Error [TrayRestartClick]: Could not find class no.Such\n"
          "TarvelLauncher: note: no no/Such.class on the class path, which is built from the "
          "start directory, JARS_DIR and CLASSPATH: start from the application's folder (as its "
          "start script does) or put its jar there; class path searched: " +
          FStartDir + "; TARVEL_TRACE=1 shows the search\n");
  TestRegistry::RemoveTestTrees();
  const TRun none = Run("demo", "Exit\n");
  EXPECT_EQ(none.Transcript, "TarvelLauncher: error: MS Java runtime not found.\n");
}

TEST_F(Win32Launcher, LibraryThatCannotBeLoadedHasTheSystemsReasonInTheTrace) {
  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\n");
  const std::string library = FJre + "\\bin\\classic\\jvm.dll";
  FDir.WriteFile("jre\\bin\\classic\\jvm.dll", "not a library\r\n");
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  const TRun run = Run("demo", "Exit\n");
  const std::string said = "TarvelLauncher: trace: vm: library " + library + " not loaded: ";
  const std::size_t at = run.Transcript.find(said);
  ASSERT_NE(at, std::string::npos) << run.Transcript;
  const std::string reason =
      run.Transcript.substr(at + said.size(), run.Transcript.find('\n', at) - at - said.size());
  EXPECT_FALSE(reason.empty()) << run.Transcript;
  EXPECT_EQ(reason.find("gave no reason"), std::string::npos) << run.Transcript;
  EXPECT_NE(run.Transcript.find("TarvelLauncher: message: Error [TrayRestartClick]: Could not "
                                "load DLL " +
                                library + "\n"),
            std::string::npos)
      << run.Transcript;
}

// One profile and its configuration file saved as Notepad saves them (UTF-8 with and
// without a mark), as PowerShell 5 does (UTF-16 LE with its mark) and as an old editor
// did (the system's ANSI code page, here 1252): the tip, the About caption and the log
// file read the same. The launcher's process has UTF-8 as its own ANSI code page (its
// manifest); a file without a mark that is not UTF-8 is still read in the system's.
TEST_F(Win32Launcher, ProfileAndConfigurationInEveryEncoding) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system's ANSI code page is " << GetACP();
  using namespace std::string_literals;
  // "Zähler €" in code page 1252.
  const std::string profile =
      "[z]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\nLabel=\"Pomodoro-Z\xE4hler \x80\"\r\n"
      "Configfile=z\xE4hler.cfg\r\nConfigFileLogItem=log\r\n";
  const std::string config = "[tarvel]\r\nlog=logs\\z\xE4hler.log\r\n";
  const auto utf8 = [](const std::string& cp1252) {
    std::string out;
    for (const char c : cp1252) {
      if (c == '\xE4')
        out += "\xC3\xA4";
      else if (c == '\x80')
        out += "\xE2\x82\xAC";
      else
        out += c;
    }
    return out;
  };
  const auto utf16 = [](const std::string& cp1252) {
    std::string out = "\xFF\xFE";
    for (const char c : cp1252) {
      if (c == '\x80')
        out += "\xAC\x20"s;  // U+20AC
      else
        out += std::string(1, c) + '\0';
    }
    return out;
  };
  const struct {
    const char* encoding;
    std::string profile, config;
  } cases[] = {
      {"UTF-8", utf8(profile), utf8(config)},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8(profile), "\xEF\xBB\xBF" + utf8(config)},
      {"UTF-16 LE with a mark", utf16(profile), utf16(config)},
      {"code page 1252", profile, config},
  };
  const std::string label = "Pomodoro-Z\xC3\xA4hler \xE2\x82\xAC";
  for (const auto& c : cases) {
    Profile(c.profile);
    WriteFileOrFail(FLauncherDir + "\\z\xC3\xA4hler.cfg", c.config);
    const TRun run = Run("z", "Edit Logs\nAbout\nExit\n");
    EXPECT_EQ(run.ExitCode, 0) << c.encoding;
    EXPECT_EQ(run.Transcript,
              "TarvelLauncher: tray: hint: " + label + "\nTarvelLauncher: tray: icon: " +
                  FLauncherDir + "\\app.ico\nTarvelLauncher: start: notepad " + FLauncherDir +
                  "\\logs\\z\xC3\xA4hler.log\nTarvelLauncher: about: About - " + label + "\n")
        << c.encoding;
  }
}

// A launcher in C:\应用\App started from a folder under a user named Łukasz, with the
// runtime, a jar, the profile's section, label, class, arguments, icon and log file in
// scripts the ANSI code page does not hold: every name arrives as written, and the VM
// reads its class path as written (in UTF-8, or by the entries' short names where the
// ANSI code page is another).
TEST_F(Win32Launcher, PathsAndProfileInAnyScript) {
  namespace fs = std::filesystem;
  const std::string root = "C:\\\xE5\xBA\x94\xE7\x94\xA8";  // C:\应用
  const std::string app = root + "\\App";
  std::error_code ignored;
  fs::remove_all(fs::path(Wide(root)), ignored);
  const std::string user = FDir.Path("users\\\xC5\x81ukasz");
  const std::string exe = app + "\\TarvelLauncher.exe";
  CopyFileOrFail(ProgramDir() + "TarvelLauncher.exe", exe);
  CopyFileOrFail(ProgramDir() + TARVEL_TEST_ICON_NAME, app + "\\Z\xC3\xA4hler.ico");
  const std::string jre = user + "\\jre \xE5\xBA\x94\xE7\x94\xA8";
  TestRegistry::RemoveTestTrees();
  CopyFileOrFail(ProgramDir() + "win32-fakejvm\\jvm.dll", jre + "\\bin\\classic\\jvm.dll");
  FRegistry.Key(Jre13, {Sz("RuntimeLib", jre + "\\bin\\classic\\jvm.dll"), Sz("JavaHome", jre)});
  const std::string jar = WriteFileOrFail(user + "\\jars\\Z\xC3\xA4hler.jar", "");
  const std::string start = MakeDirOrFail(user + "\\start");
  const std::string label = "Pomodoro-Z\xC3\xA4hler \xF0\x9F\x8D\x85";
  WriteFileOrFail(app + "\\TarvelLaunch.ini",
                  "[Z\xC3\xA4hler]\r\nMainClass=org.z\xC3\xA4hler.Main\r\n"
                  "MainArgs=\xC5\x81\xC3\xB3"
                  "d\xC5\xBA \xE5\xBA\x94\xE7\x94\xA8 \xF0\x9F\x8D\x85\r\n"
                  "Icon=Z\xC3\xA4hler.ico\r\nLabel=" +
                      label + "\r\nConfigfile=z\xC3\xA4hler.cfg\r\nConfigFileLogItem=log\r\n");
  WriteFileOrFail(app + "\\z\xC3\xA4hler.cfg",
                  "[tarvel]\r\nlog=logs\\\xC5\x81\xC3\xB3"
                  "d\xC5\xBA.log\r\n");
  const std::string log = FDir.Path("fakejvm.log");
  ScopedEnvVar logVar("FAKEJVM_LOG", log);
  ScopedEnvVar jars("JARS_DIR", user + "\\jars");

  const TRun run = RunLauncher(exe, "Z\xC3\xA4hler", "Edit Logs\nAbout\nExit\n", start);
  fs::remove_all(fs::path(Wide(root)), ignored);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Transcript, "TarvelLauncher: tray: hint: " + label +
                                "\nTarvelLauncher: tray: icon: " + app +
                                "\\Z\xC3\xA4hler.ico\n"
                                "TarvelLauncher: start: notepad " +
                                app +
                                "\\logs\\\xC5\x81\xC3\xB3"
                                "d\xC5\xBA.log\n"
                                "TarvelLauncher: about: About - " +
                                label + "\n");
  const std::string calls = ReadText(log);
  EXPECT_NE(calls.find("option-read -Djava.class.path=" + start + ";" + jar + "\n"),
            std::string::npos)
      << calls;
  EXPECT_NE(calls.find("findclass org/z\xC3\xA4hler/Main\n"), std::string::npos) << calls;
  // The argument in modified UTF-8: the tomato (U+1F345) as its two surrogates.
  EXPECT_NE(calls.find("main arg[0]=\xC5\x81\xC3\xB3"
                       "d\xC5\xBA \xE5\xBA\x94\xE7\x94\xA8 \xED\xA0\xBC\xED\xBD\x85\n"),
            std::string::npos)
      << calls;
}

// A javai.dll where the launcher is started (a download folder), and in folders that
// PATH names only relatively, is never taken for a Java 1.1 runtime; one in the
// launcher's own folder is.
TEST_F(Win32Launcher, Java11LibraryWhereTheLauncherStandsIsNotLoaded) {
  TestRegistry::RemoveTestTrees();
  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\n");
  CopyFileOrFail(ProgramDir() + "win32-fakejvm\\jvm.dll", FStartDir + "\\javai.dll");
  CopyFileOrFail(ProgramDir() + "win32-fakejvm\\jvm.dll", FStartDir + "\\bin\\javai.dll");
  const std::string log = FDir.Path("fakejvm.log");
  ScopedEnvVar logVar("FAKEJVM_LOG", log);
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  ScopedEnvVar path("PATH", ".;bin;" + platform::ReadEnvironment("PATH").value_or(""));
  const TRun planted = Run("demo", "Exit\n");
  EXPECT_NE(
      planted.Transcript.find(
          "TarvelLauncher: trace: runtime: javai.dll on the search path: passed over: not found"),
      std::string::npos)
      << planted.Transcript;
  EXPECT_NE(planted.Transcript.find("TarvelLauncher: error: MS Java runtime not found.\n"),
            std::string::npos)
      << planted.Transcript;
  EXPECT_TRUE(ReadText(log).empty()) << "the planted library was loaded: " << ReadText(log);

  CopyFileOrFail(ProgramDir() + "win32-fakejvm\\jvm.dll", FLauncherDir + "\\javai.dll");
  const TRun own = Run("demo", "Exit\n");
  EXPECT_NE(
      own.Transcript.find("javai.dll on the search path: taken: " + FLauncherDir + "\\javai.dll"),
      std::string::npos)
      << own.Transcript;
  EXPECT_NE(ReadText(log).find("create version=0x10001"), std::string::npos) << ReadText(log);
}

}  // namespace

// The application's own runtime beside the launcher (a jvm.dll of today with its C
// runtime in the runtime's bin) is taken before the registered one.
TEST_F(Win32Launcher, TheRuntimeShippedBesideTheLauncher) {
  const std::string runtime = FLauncherDir + "\\runtime";
  CopyFileOrFail(ProgramDir() + "win32-fakejvm-crt\\jvm.dll", runtime + "\\bin\\server\\jvm.dll");
  CopyFileOrFail(ProgramDir() + "win32-fakecrt\\tarvelcrt.dll", runtime + "\\bin\\tarvelcrt.dll");
  FDir.WriteFile("launcher\\runtime\\release", "JAVA_VERSION=\"21.0.5\"\r\n");
  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\nJavaRuntime=runtime\r\n");
  ScopedEnvVar logVar("FAKEJVM_LOG", FDir.Path("fakejvm.log"));
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  const TRun run = Run("demo", "Exit\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
  EXPECT_NE(run.Transcript.find("the application's runtime " + runtime + ": taken: " + runtime +
                                "\\bin\\server\\jvm.dll, home " + runtime + ", Java 21.0.5"),
            std::string::npos)
      << run.Transcript;
  EXPECT_NE(ReadText(FDir.Path("fakejvm.log")).find("findclass org/demo/Main\n"),
            std::string::npos);
}

// A range passes over a key of the first table that today's installers' key would
// never have reached.
TEST_F(Win32Launcher, ARangePassesOverAnOldKeyOfTheTableForAJdkKey) {
  TestRegistry::RemoveTestTrees();
  const std::string jdk = FDir.Path("jdk-21");
  CopyFileOrFail(ProgramDir() + "win32-fakejvm-crt\\jvm.dll", jdk + "\\bin\\server\\jvm.dll");
  CopyFileOrFail(ProgramDir() + "win32-fakecrt\\tarvelcrt.dll", jdk + "\\bin\\tarvelcrt.dll");
  FRegistry.Key("\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.4",
                {Sz("RuntimeLib", FJre + "\\bin\\classic\\jvm.dll"), Sz("JavaHome", FJre)});
  FRegistry.Key("SOFTWARE\\JavaSoft\\JDK\\21", {Sz("JavaHome", jdk)});
  ScopedEnvVar logVar("FAKEJVM_LOG", FDir.Path("fakejvm.log"));
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  const std::string oldKey =
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.4";

  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\n");
  TRun run = Run("demo", "Exit\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
  EXPECT_NE(run.Transcript.find(oldKey + ": taken: "), std::string::npos) << run.Transcript;

  Profile("[demo]\r\nMainClass=org.demo.Main\r\nIcon=app.ico\r\nMinJavaVersion=21\r\n");
  run = Run("demo", "Exit\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
  EXPECT_NE(run.Transcript.find(oldKey +
                                ": passed over: Java 1.4, the application needs Java 21 or later"),
            std::string::npos)
      << run.Transcript;
  EXPECT_NE(run.Transcript.find("HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\21: taken: " + jdk +
                                "\\bin\\server\\jvm.dll, home " + jdk + ", Java 21"),
            std::string::npos)
      << run.Transcript;
}

// A desktop program started from a console window has no standard error of its own: with
// the trace on, the launcher writes it to that console. This test program takes a
// console of its own and starts the launcher there without any standard handles, as cmd
// starts a desktop program; the trace is then read back from the console's screen.
TEST_F(Win32Launcher, TraceOfADesktopStartReachesTheParentsConsole) {
  // In a folder outside the ANSI code page, which the console shows all the same.
  const std::string dir = MakeDirOrFail(FDir.Path("\xC5\x81ukasz \xE5\xBA\x94\xE7\x94\xA8"));
  const std::string exe = dir + "\\TarvelLauncher.exe";
  CopyFileOrFail(FExe, exe);
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << "no console for the test";
  const KernelHandle screen(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
  ASSERT_TRUE(screen.Valid());
  ScopedEnvVar trace("TARVEL_TRACE", "1");
  // No standard handles at all, as a desktop program started from cmd has them.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  std::wstring commandLine = Wide("\"" + exe + "\"");
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(Wide(exe).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, Wide(FStartDir).c_str(), &startup, &process));
  const KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << "did not end";
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen.Get(), &info)) << "needs a display under Wine";
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  std::wstring shown(cells, L' ');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(screen.Get(), shown.data(), cells, COORD{0, 0}, &read));
  shown.resize(read);
  FreeConsole();
  // The screen's rows one after another: a line longer than a row fills it and goes on
  // in the next.
  const std::string text = Narrow(shown);
  EXPECT_NE(text.find("TarvelLauncher: trace: ui: backend console: TARVEL_UI=console"),
            std::string::npos)
      << text.substr(0, text.find_last_not_of(' ') + 1);
  EXPECT_NE(text.find("Use batch files located in:\\r" + dir + "\\"), std::string::npos)
      << text.substr(0, text.find_last_not_of(' ') + 1);
}
