// Bad input, end to end: damaged, huge, missing or misplaced files and settings, and
// hosted mains that misbehave. For each, the launcher gives its one message (or none)
// and either ends by itself or stays up and serves its menu, as it should; it never
// crashes or hangs.
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <csignal>
#include <filesystem>
#include <functional>

#include "E2eFixture.h"
#include "support/Skip.h"

#ifndef TARVEL_E2E_FAKEJVM
#define TARVEL_E2E_FAKEJVM ""  // the tests that need it are skipped
#endif

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const RuntimeKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n";

// `text` with "{dir}", "{machine}" and "{start}" replaced by those directories.
std::string Expand(std::string text, const std::map<std::string, std::string>& marks) {
  for (const auto& [mark, value] : marks)
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), value);
      at += value.size();
    }
  return text;
}

// Bytes that look like nothing: a fixed pseudo-random sequence with NULs, line ends and
// high bytes, and no '[' (so no section can appear by chance).
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x & 0xFF);
    if (c == '[') c = '\0';
  }
  return bytes;
}

// The demo icon's bytes, changed by `edit`.
std::string EditedIcon(const std::function<void(std::string&)>& edit) {
  std::string bytes = ReadFile(TARVEL_E2E_ICON);
  edit(bytes);
  return bytes;
}

// The java.class.path option that the fake runtime was handed, or "<none>".
std::string ClassPathOption(const std::string& fakeLog) {
  const std::string mark = "option -Djava.class.path=";
  const auto at = fakeLog.find(mark);
  if (at == std::string::npos) return "<none>";
  const auto end = fakeLog.find('\n', at);
  return fakeLog.substr(at + mark.size(), end - at - mark.size());
}

// How a run must end.
enum class Ending {
  ByItself,  // ends with status 0 with no input at all
  StaysUp,   // after the end of input it still runs and answers; SIGTERM ends it with 143
};

class BadInputTest;

struct BadInputCase {
  const char* name;
  // Prepares the launcher directory, the machine and the environment.
  std::function<void(BadInputTest&)> setUp;
  // The transcript, with the marks of Expand. For StaysUp runs the answer to About is
  // expected last, after these.
  std::vector<std::string> events;
  Ending ending;
  // Further checks once the launcher has ended.
  std::function<void(BadInputTest&)> check = nullptr;
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInputTest : public LauncherTest, public ::testing::WithParamInterface<BadInputCase> {
 public:
  using LauncherTest::Dir;
  using LauncherTest::env;
  using LauncherTest::launcher;
  using LauncherTest::machine;
  using LauncherTest::start;
  using LauncherTest::UseFakeRuntime;
  using LauncherTest::WriteAppProfile;
  using LauncherTest::WriteProfile;
  using LauncherTest::WriteRegistry;

  std::vector<std::string> args{"app"};
  // The About caption the StaysUp answer shows (the label as the profile gives it).
  std::string aboutCaption = "About - Bad";
  // A command that starts the launcher in place of starting it directly (for a start
  // directory that is gone by the time the launcher runs).
  std::function<std::unique_ptr<LauncherProcess>()> starter;

  std::string FakeLog() const { return ReadFile(machine.Path() + "fakejvm.log"); }
  std::map<std::string, std::string> Marks() const {
    return {{"{dir}", Dir()}, {"{machine}", machine.Path()}, {"{start}", start.Path()}};
  }
};

// A profile that reads and shows the demo icon, with `extra` keys.
void GoodProfile(BadInputTest& t, const std::string& extra = "") {
  t.WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Bad\n" + extra);
}

// A profile whose icon file holds `bytes`.
std::function<void(BadInputTest&)> IconOf(std::string bytes) {
  return [bytes](BadInputTest& t) {
    t.UseFakeRuntime();
    t.WriteProfile("[app]\nMainClass=org.example.App\nIcon=bad.ico\nLabel=Bad\n");
    t.launcher.WriteFile("bad.ico", bytes);
  };
}

// A runtime registered with `lib` as its library (the fake's log is kept all the same).
void RegisterLibrary(BadInputTest& t, const std::string& lib) {
  t.UseFakeRuntime();
  t.WriteRegistry(std::string("REGEDIT4\n\n") + RuntimeKey + "\"RuntimeLib\"=\"" + lib + "\"\n");
}

const std::vector<std::string> StartedEvents = {"tray: hint: Bad", "tray: icon: {dir}icon.ico"};
// A bad.ico that is no icon, and the note that says what it is.
std::vector<std::string> BadIcon(const std::string& what) {
  return {"tray: hint: Bad", "message: Error [ReadIni]: Icon image is not valid",
          "note: Icon=bad.ico names {dir}bad.ico, " + what};
}
const std::string NoIconPicture =
    ", not an icon (.ico): make one with tarvel-png-to-ico from a PNG picture";
const std::string DamagedIcon =
    "an icon that is damaged or cut short: make it again with tarvel-png-to-ico from a PNG "
    "picture";
const char* const NoSectionNote = "note: the file has no section with a key";
const char* const NoRuntimeNote =
    "note: no Java runtime in the registry file {machine}registry.reg, in JAVA_HOME (not set) "
    "or in the JDK folders (none); install one (apt install default-jre), set JAVA_HOME to a "
    "runtime's folder, or name one with the profile key JavaRuntime";

TEST_P(BadInputTest, GivesItsMessageAndEndsOrStaysUp) {
  const BadInputCase& c = GetParam();
  c.setUp(*this);
  if (IsSkipped() || HasFatalFailure()) return;
  std::vector<std::string> events;
  for (const auto& e : c.events) events.push_back(Expand(e, Marks()));

  RunResult r;
  if (c.ending == Ending::ByItself) {
    if (starter) {
      auto p = starter();
      r = p->Finish(90s);
    } else {
      r = Run(args, "", 90s);
    }
  } else {
    auto p = starter ? starter() : Start(args);
    p->Write("About\n");
    p->CloseInput();
    const std::string about = "about: " + aboutCaption + "\n";
    ASSERT_TRUE(p->WaitForErr(about, 90s)) << "no answer to About; transcript:\n" << p->Err();
    EXPECT_TRUE(p->StillRunningAfter(300ms)) << "the launcher ended by itself";
    p->Signal(SIGTERM);
    r = p->Finish(30s);
    events.push_back("about: " + aboutCaption);
  }
  // A failed start-up (a report of no runtime, a profile or first-start error) that ends
  // by itself ends with status 1, a started application with 0; SIGTERM ends either
  // with 143.
  const bool failed = std::any_of(events.begin(), events.end(), [](const std::string& e) {
    return e.rfind("error: ", 0) == 0 || e.rfind("message: Error [", 0) == 0;
  });
  if (c.ending != Ending::ByItself)
    ExpectSignalExit(r, SIGTERM);
  else if (failed)
    ExpectFailedStartupExit(r);
  else
    ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript(events));
  if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        // ---- The profile file --------------------------------------------------------
        BadInputCase{"ProfileFileIsADirectory",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       fs::create_directories(t.Dir() + "TarvelLaunch.ini");
                     },
                     {"message: Error [ReadIni]: {dir}TarvelLaunch.ini not found"},
                     Ending::ByItself},
        BadInputCase{"BinaryGarbageAsTheProfile",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       t.WriteProfile(Garbage(256 * 1024));
                     },
                     {"message: Error [ReadIni]: Section \"app\" not found in "
                      "{dir}TarvelLaunch.ini",
                      NoSectionNote},
                     Ending::ByItself},
        // A line of 7 MB before the section, and a label of 7 MB (the file within the
        // 16 MB a profile may hold): the tip shows its first 63 characters, the About
        // caption the 2047 that a value keeps.
        BadInputCase{"SevenMegabyteLines",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       t.launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
                       const std::string huge(7 * 1024 * 1024, 'L');
                       t.WriteProfile("junk" + huge + "\n[app]\nMainClass=org.example.App\n" +
                                      "Icon=icon.ico\nLabel=" + huge + "\n");
                       t.aboutCaption = "About - " + std::string(2047, 'L');
                     },
                     {"tray: hint: " + std::string(63, 'L'), "tray: icon: {dir}icon.ico"},
                     Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_NE(t.FakeLog().find("findclass org/example/App\n"),
                                 std::string::npos);
                     }},
        // Ten thousand options: the profile reader's cut after 2047 characters lands
        // inside one; said in a note, with the way around it.
        BadInputCase{"VMOptionsCutByTheProfileReader",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       std::string options;
                       for (int i = 0; i < 10000; ++i) options += "-Xmx512m ";
                       GoodProfile(t, "VMOptions=" + options + "\n");
                     },
                     {"note: VMOptions is longer than the 2047 characters a profile value holds "
                      "and is cut there: the options after the cut are lost and the last one "
                      "kept may be cut short; put the options in an argument file and give its "
                      "name as VMOptions=@<file>",
                      StartedEvents[0], StartedEvents[1]},
                     Ending::StaysUp,
                     [](BadInputTest& t) {
                       // What the VM was handed: the options up to the cut.
                       // 227 whole ones, then "-Xmx" of the 228th.
                       EXPECT_NE(t.FakeLog().find("option -Xmx512m\noption -Xmx\noption -D"),
                                 std::string::npos);
                     }},
        BadInputCase{"MainArgsOf3000Characters",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       std::string text;
                       while (text.size() < 3000) text += "arg" + std::to_string(text.size()) + " ";
                       GoodProfile(t, "MainArgs=" + text.substr(0, 3000) + "\n");
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       std::string text;
                       while (text.size() < 3000) text += "arg" + std::to_string(text.size()) + " ";
                       EXPECT_NE(t.FakeLog().find(
                                     "main argc=1\nmain arg[0]=" + text.substr(0, 2047) + "\n"),
                                 std::string::npos)
                           << t.FakeLog().substr(0, 4000);
                     }},
        // A FIFO in place of a file is never waited on: it reads as an empty file.
        BadInputCase{"ProfileFileIsAFifo",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       ASSERT_EQ(::mkfifo((t.Dir() + "TarvelLaunch.ini").c_str(), 0600), 0);
                     },
                     {"message: Error [ReadIni]: Section \"app\" not found in "
                      "{dir}TarvelLaunch.ini",
                      NoSectionNote},
                     Ending::ByItself},
        BadInputCase{"ConfigFileIsAFifo",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t, "Configfile=app.cfg\nConfigFileLogItem=log\n");
                       ASSERT_EQ(::mkfifo((t.Dir() + "app.cfg").c_str(), 0600), 0);
                     },
                     StartedEvents, Ending::StaysUp},
        // An unreadable file reads as an empty one: the section is not found. Root reads
        // a file of mode 000 all the same: as root the launcher is started without the
        // capabilities that let it (setpriv drops them from its bounding set).
        BadInputCase{"UnreadableProfileFile",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       ::chmod((t.Dir() + "TarvelLaunch.ini").c_str(), 0);
                       if (::geteuid() != 0) return;
                       if (!fs::exists("/usr/bin/setpriv"))
                         TARVEL_SKIP_MISSING() << "runs as root, and there is no /usr/bin/setpriv";
                       t.starter = [&t] {
                         return std::make_unique<LauncherProcess>(
                             "/usr/bin/setpriv",
                             std::vector<std::string>{"--bounding-set",
                                                      "-dac_override,-dac_read_search", "--",
                                                      t.launcher.Executable(), "app"},
                             t.env, t.start.Path());
                       };
                     },
                     {"message: Error [ReadIni]: Section \"app\" not found in "
                      "{dir}TarvelLaunch.ini",
                      NoSectionNote},
                     Ending::ByItself},

        // Files that say they are empty and never end (files of /proc) are read no
        // further than their limit: the profile and the configuration file are refused
        // with a message, the icon is no icon, the registry file is refused.
        BadInputCase{"ProfileFileThatNeverEnds",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       fs::create_symlink("/proc/self/pagemap", t.Dir() + "TarvelLaunch.ini");
                     },
                     {"message: Error [ReadIni]: {dir}TarvelLaunch.ini is larger than 16 MB "
                      "and is not read"},
                     Ending::ByItself},
        BadInputCase{"ConfigFileThatNeverEnds",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t, "Configfile=app.cfg\nConfigFileLogItem=log\n");
                       fs::create_symlink("/proc/self/pagemap", t.Dir() + "app.cfg");
                     },
                     {StartedEvents[0], StartedEvents[1],
                      "message: Error [ReadIni]: app.cfg is larger than 16 MB and is not read"},
                     Ending::ByItself},
        BadInputCase{"IconFileThatNeverEnds",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       t.WriteProfile(
                           "[app]\nMainClass=org.example.App\nIcon=bad.ico\nLabel=Bad\n");
                       fs::create_symlink("/proc/self/pagemap", t.Dir() + "bad.ico");
                     },
                     BadIcon("which cannot be read"), Ending::ByItself},
        BadInputCase{"RegistryFileThatNeverEnds",
                     [](BadInputTest& t) {
                       GoodProfile(t);
                       t.env["TARVEL_REGISTRY"] = "/proc/self/pagemap";
                       t.aboutCaption = "About - ";
                     },
                     {"error: Registry file /proc/self/pagemap is larger than 256 MB and is not "
                      "read."},
                     Ending::StaysUp},

        // ---- The registry and the runtime library ------------------------------------
        // Damaged lines around and inside the runtime's key: the rest is still read.
        BadInputCase{
            "RegistryWithDamagedLines",
            [](BadInputTest& t) {
              t.UseFakeRuntime();
              GoodProfile(t);
              t.WriteRegistry(std::string("REGEDIT4\n\x01\x02\xff garbage\n") +
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Half\n\"RuntimeLib\"=\"lost\"\n" +
                              "\"Bad\"=hex:zz,\\\n  01\n\"Unterminated=\"x\n" + RuntimeKey +
                              "\"Number\"=dword:nothex\n\"Data\"=hex(2):2f,\\\n" +
                              "\"RuntimeLib\"=\"" + TARVEL_E2E_FAKEJVM + "\"\n" + Garbage(4096) +
                              "\n\"JavaHome\"=\"" + t.machine.Path() + "home\"\n");
            },
            StartedEvents, Ending::StaysUp,
            [](BadInputTest& t) { EXPECT_NE(t.FakeLog().find("create ok\n"), std::string::npos); }},
        BadInputCase{"RegistryFileIsAFifo",
                     [](BadInputTest& t) {
                       GoodProfile(t);
                       ASSERT_EQ(::mkfifo(t.env["TARVEL_REGISTRY"].c_str(), 0600), 0);
                       t.aboutCaption = "About - ";
                     },
                     {"error: MS Java runtime not found.", NoRuntimeNote},
                     Ending::StaysUp},
        // A library path that names a directory is no library: no runtime is found.
        BadInputCase{"RuntimeLibNamesADirectory",
                     [](BadInputTest& t) {
                       fs::create_directories(t.machine.Path() + "jdk/lib/server/libjvm.so");
                       RegisterLibrary(t, t.machine.Path() + "jdk/lib/server/libjvm.so");
                       GoodProfile(t);
                       t.aboutCaption = "About - ";
                     },
                     {"error: MS Java runtime not found.", NoRuntimeNote},
                     Ending::StaysUp},
        BadInputCase{"EmptyFileNamedLibjvm",
                     [](BadInputTest& t) {
                       t.machine.WriteFile("empty/lib/server/libjvm.so", "");
                       RegisterLibrary(t, t.machine.Path() + "empty/lib/server/libjvm.so");
                       GoodProfile(t);
                     },
                     {StartedEvents[0], StartedEvents[1],
                      "message: Error [TrayRestartClick]: Could not load DLL "
                      "{machine}empty/lib/server/libjvm.so"},
                     Ending::StaysUp},
        // A library cut short (here after its first page, its headers whole) would end
        // the launcher with SIGBUS in the loader, a FIFO would hold the loader for ever:
        // each is refused before it is loaded.
        BadInputCase{"LibjvmCutShort",
                     [](BadInputTest& t) {
                       const std::string whole = ReadFile(TARVEL_E2E_FAKEJVM);
                       ASSERT_GT(whole.size(), 3 * 4096u);
                       t.machine.WriteFile("cut/lib/server/libjvm.so", whole.substr(0, 4096));
                       RegisterLibrary(t, t.machine.Path() + "cut/lib/server/libjvm.so");
                       GoodProfile(t);
                     },
                     {StartedEvents[0], StartedEvents[1],
                      "message: Error [TrayRestartClick]: Could not load DLL "
                      "{machine}cut/lib/server/libjvm.so"},
                     Ending::StaysUp},
        BadInputCase{"FifoNamedLibjvm",
                     [](BadInputTest& t) {
                       fs::create_directories(t.machine.Path() + "fifo/lib/server");
                       const std::string lib = t.machine.Path() + "fifo/lib/server/libjvm.so";
                       ASSERT_EQ(::mkfifo(lib.c_str(), 0600), 0);
                       RegisterLibrary(t, lib);
                       GoodProfile(t);
                     },
                     {StartedEvents[0], StartedEvents[1],
                      "message: Error [TrayRestartClick]: Could not load DLL "
                      "{machine}fifo/lib/server/libjvm.so"},
                     Ending::StaysUp},
#ifdef TARVEL_E2E_FAKEJVM_ONLY_CREATE
        BadInputCase{"LibraryExportingOnlyCreate",
                     [](BadInputTest& t) {
                       RegisterLibrary(t, TARVEL_E2E_FAKEJVM_ONLY_CREATE);
                       GoodProfile(t);
                     },
                     {StartedEvents[0], StartedEvents[1],
                      std::string("message: Error [TrayRestartClick]: Dynamic Link Library ") +
                          TARVEL_E2E_FAKEJVM_ONLY_CREATE + " is not valid."},
                     Ending::StaysUp},
#endif

        // ---- The class path's sources ------------------------------------------------
        BadInputCase{"JarsDirDoesNotExist",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       t.env["JARS_DIR"] = t.machine.Path() + "no/such/dir";
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_EQ(ClassPathOption(t.FakeLog()),
                                 WithoutTrailingSlash(t.start.Path()));
                     }},
        BadInputCase{"JarsDirIsAFile",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       t.machine.WriteFile("jars.jar", "a file, not a directory\n");
                       t.env["JARS_DIR"] = t.machine.Path() + "jars.jar";
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_EQ(ClassPathOption(t.FakeLog()),
                                 WithoutTrailingSlash(t.start.Path()));
                     }},
        // Links that loop (to themselves, to each other, to their own directory) are no
        // archives; the one real archive beside them is taken.
        BadInputCase{"JarsDirHoldsLinkLoops",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       const std::string jars = t.machine.Path() + "jars/";
                       t.machine.WriteFile("jars/real.jar", "PK");
                       fs::create_symlink("self.jar", jars + "self.jar");
                       fs::create_symlink("b.jar", jars + "a.jar");
                       fs::create_symlink("a.jar", jars + "b.jar");
                       fs::create_directory_symlink(".", jars + "here.jar");
                       t.env["JARS_DIR"] = jars;
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_EQ(ClassPathOption(t.FakeLog()),
                                 WithoutTrailingSlash(t.start.Path()) + ":" + t.machine.Path() +
                                     "jars/real.jar");
                     }},
        // A CLASSPATH of 100,000 characters reaches the VM whole.
        BadInputCase{"ClasspathOf100000Characters",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       std::string list;
                       for (int i = 0; list.size() < 100000; ++i)
                         list += (list.empty() ? "" : ":") + std::string("/cp/") +
                                 std::to_string(i) + "/lib.jar";
                       t.env["CLASSPATH"] = list;
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_EQ(ClassPathOption(t.FakeLog()),
                                 WithoutTrailingSlash(t.start.Path()) + ":" + t.env["CLASSPATH"]);
                     }},
        // The directory the launcher is started in is removed before it runs: start-up
        // goes on, with no start directory (and no empty entry) on the class path.
        BadInputCase{"StartDirectoryRemovedBeforeStartUp",
                     [](BadInputTest& t) {
                       t.UseFakeRuntime();
                       GoodProfile(t);
                       t.env["CLASSPATH"] = "/opt/named.jar";
                       fs::create_directories(t.start.Path() + "gone");
                       t.starter = [&t] {
                         return std::make_unique<LauncherProcess>(
                             "/bin/sh",
                             std::vector<std::string>{"-c", "rmdir \"$(pwd)\" && exec \"$0\" app",
                                                      t.launcher.Executable()},
                             t.env, t.start.Path() + "gone");
                       };
                     },
                     StartedEvents, Ending::StaysUp,
                     [](BadInputTest& t) {
                       EXPECT_FALSE(fs::exists(t.start.Path() + "gone"));
                       EXPECT_NE(t.FakeLog().find("create ok\n"), std::string::npos);
                       // No empty entry, which the VM would read as the launcher directory.
                       EXPECT_EQ(ClassPathOption(t.FakeLog()), "/opt/named.jar");
                     }},

        // ---- The icon ----------------------------------------------------------------
        BadInputCase{"IconOfZeroBytes", IconOf(""), BadIcon("an empty file" + NoIconPicture),
                     Ending::ByItself},
        BadInputCase{"IconTruncated",
                     IconOf(EditedIcon([](std::string& b) { b.resize(b.size() / 2); })),
                     BadIcon(DamagedIcon), Ending::ByItself},
        BadInputCase{"IconHeaderOnly", IconOf(EditedIcon([](std::string& b) { b.resize(6); })),
                     BadIcon(DamagedIcon), Ending::ByItself},
        // The first directory entry says its image starts far beyond the end of the file.
        BadInputCase{"IconEntryPointsOutsideTheFile", IconOf(EditedIcon([](std::string& b) {
                       b[6 + 12] = '\x00';
                       b[6 + 13] = '\x00';
                       b[6 + 14] = '\x10';
                       b[6 + 15] = '\x00';
                     })),
                     BadIcon(DamagedIcon), Ending::ByItself},
        BadInputCase{"IconIsAFifo",
                     [](BadInputTest& t) {
                       IconOf("")(t);
                       fs::remove(t.Dir() + "bad.ico");
                       ASSERT_EQ(::mkfifo((t.Dir() + "bad.ico").c_str(), 0600), 0);
                     },
                     {"tray: hint: Bad", "message: Error [ReadIni]: Cannot open file {dir}bad.ico",
                      "note: Icon=bad.ico names {dir}bad.ico, which is no plain file"},
                     Ending::ByItself},
        BadInputCase{"PngNamedIco",
                     IconOf(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06"
                                        "\0\0\0\x1f\xf3\xff"
                                        "a",
                                        33)),
                     BadIcon("a PNG picture, not an icon: convert it with tarvel-png-to-ico "
                             "{dir}bad.ico <name>.ico"),
                     Ending::ByItself}),
    [](const auto& info) { return std::string(info.param.name); });

// Hosted mains that throw, end the process or never return, in a real Java VM.
class RealJvmBadMainTest : public LauncherTest {
 protected:
  void SetUp() override {
    UseRealRuntime();
    if (IsSkipped()) return;
    if (std::string(TARVEL_E2E_PROBE_JAR).empty())
      TARVEL_SKIP_MISSING() << "the hosted test classes were not built";
    env["CLASSPATH"] = TARVEL_E2E_PROBE_JAR;
  }

  std::unique_ptr<LauncherProcess> StartBadMain(const std::string& way) {
    WriteAppProfile("MainClass=org.tarvel.e2e.BadMain\nMainArgs=" + way +
                    "\nIcon=icon.ico\nLabel=Bad\n");
    return Start({"app"});
  }

  bool MainStarted(LauncherProcess& p) {
    return p.WaitUntil([&] { return fs::exists(Dir() + "bad-main-started.txt"); }, 90s);
  }

  std::string Started() const {
    return Transcript({"tray: hint: Bad", "tray: icon: " + Dir() + "icon.ico"});
  }
};

// The start counts as done: no message, and the menu works.
TEST_F(RealJvmBadMainTest, MainThatThrowsShowsNothingAndTheLauncherStaysUp) {
  auto p = StartBadMain("throw");
  ASSERT_TRUE(MainStarted(*p)) << p->Err();
  p->Write("About\n");
  ASSERT_TRUE(p->WaitForErr("about: About - Bad\n", 60s)) << p->Err();
  p->Write("Exit\n");
  const RunResult r = p->Finish(60s);
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Started() + Transcript({"about: About - Bad"}));
}

TEST_F(RealJvmBadMainTest, SystemExitEndsTheProcessWithItsStatus) {
  auto p = StartBadMain("exit");
  const RunResult r = p->Finish(90s);
  EXPECT_FALSE(r.timedOut) << r.err;
  EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(fs::exists(Dir() + "bad-main-started.txt"));
  EXPECT_EQ(r.err, Started());
}

// The launcher waits inside main; a termination signal still ends it, in bounded time.
TEST_F(RealJvmBadMainTest, MainThatNeverReturnsIsEndedBySigterm) {
  auto p = StartBadMain("hang");
  ASSERT_TRUE(MainStarted(*p)) << p->Err();
  EXPECT_TRUE(p->StillRunningAfter(1s)) << p->Err();
  p->Signal(SIGTERM);
  const RunResult r = p->Finish(30s);
  EXPECT_FALSE(r.timedOut) << "still running 30 s after SIGTERM; transcript:\n" << r.err;
  ExpectSignalExit(r, SIGTERM);
  EXPECT_EQ(r.err, Started());
}

// With the trace switch: the runtime search, what the VM is handed and the Java
// exception of a failed class look-up or a throwing main, each before what the launcher
// shows; the messages themselves stay as without it.
TEST_F(RealJvmBadMainTest, TraceShowsTheSearchTheVmsOptionsAndTheJavaException) {
  env["TARVEL_TRACE"] = "1";
  WriteAppProfile(
      "MainClass=org.tarvel.e2e.Missing\nIcon=icon.ico\nLabel=Bad\n"
      "VMOptions=-Xmx96m \"-Dtarvel.note=two words\"\n");
  const RunResult missing = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(missing);
  const std::string& err = missing.err;
  const std::string trace = "TarvelLauncher: trace: ";
  std::size_t at = 0;
  // In this order; each text once found, the next is looked for after it.
  for (const std::string& part : {
           trace + "ui: backend console: TARVEL_UI=console\n",
           trace + "runtime: looking for a Java 2 runtime",
           trace + "runtime: key HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime "
                   "Environment\\1.3: ",
           trace + "runtime: chosen: ",
           trace + "vm: library ",
           trace + "vm: option -Djava.class.path=" +
               start.Path().substr(0, start.Path().size() - 1) + ":" + TARVEL_E2E_PROBE_JAR,
           trace + "vm: option -Xmx96m\n",
           trace + "vm: option -Dtarvel.note=two words\n",
           trace + "java: FindClass(\"org/tarvel/e2e/Missing\") failed; the Java exception:\n",
           std::string("java.lang.NoClassDefFoundError: org/tarvel/e2e/Missing"),
           std::string("TarvelLauncher: message: Error [TrayRestartClick]: Could not find class "
                       "org.tarvel.e2e.Missing\n"),
       }) {
    const std::size_t found = err.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << part << "\n" << err;
    at = found + part.size();
  }

  // A main that throws still counts as started (status 0), and its exception is shown.
  auto p = StartBadMain("throw");
  ASSERT_TRUE(MainStarted(*p)) << p->Err();
  p->Write("Exit\n");
  const RunResult thrown = p->Finish(60s);
  ExpectCleanExit(thrown);
  const std::size_t said =
      thrown.err.find(trace +
                      "java: main of org/tarvel/e2e/BadMain ended with a Java exception; the Java "
                      "exception:\n");
  ASSERT_NE(said, std::string::npos) << thrown.err;
  EXPECT_NE(thrown.err.find("java.lang.IllegalStateException: the hosted main fails", said),
            std::string::npos)
      << thrown.err;
  EXPECT_NE(thrown.err.find("at org.tarvel.e2e.BadMain.main(BadMain.java:", said),
            std::string::npos)
      << thrown.err;

  // A class without main: the NoSuchMethodError before the Part's message.
  WriteAppProfile("MainClass=org.tarvel.e2e.NoMain\nIcon=icon.ico\nLabel=Bad\n");
  const RunResult noMain = Run({"app"}, "Exit\n");
  ExpectFailedStartupExit(noMain);
  const std::size_t lookUp = noMain.err.find(
      trace +
      "java: GetStaticMethodID(main, ([Ljava/lang/String;)V) in org/tarvel/e2e/NoMain "
      "failed; the Java exception:\n");
  ASSERT_NE(lookUp, std::string::npos) << noMain.err;
  const std::size_t error = noMain.err.find("java.lang.NoSuchMethodError", lookUp);
  EXPECT_NE(error, std::string::npos) << noMain.err;
  EXPECT_NE(noMain.err.find("TarvelLauncher: message: Error [TrayRestartClick]: Could not find "
                            "main method in class org.tarvel.e2e.NoMain\n",
                            error),
            std::string::npos)
      << noMain.err;

  // Without the switch: not a line more than the transcript.
  env.erase("TARVEL_TRACE");
  auto quiet = StartBadMain("throw");
  ASSERT_TRUE(MainStarted(*quiet)) << quiet->Err();
  quiet->Write("Exit\n");
  const RunResult plain = quiet->Finish(60s);
  ExpectCleanExit(plain);
  EXPECT_EQ(plain.err, Started());
}

}  // namespace
}  // namespace e2e
