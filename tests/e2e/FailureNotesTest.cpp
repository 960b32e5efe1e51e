// The note after "Could not find class": what is on the class path of the class's file,
// found from the files alone. The fake runtime does not find org/example/App; the
// files the note reads are laid out per case. The launcher stays in the tray.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

#include "E2eFixture.h"

namespace e2e {
namespace {

// A zip archive of `files` (name, content), stored without compression.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
  const auto le = [](std::uint32_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  std::string local, central;
  for (const auto& [name, content] : files) {
    const std::string sizes = le(0, 4) + le(static_cast<std::uint32_t>(content.size()), 4) +
                              le(static_cast<std::uint32_t>(content.size()), 4);
    const std::uint32_t offset = static_cast<std::uint32_t>(local.size());
    local += le(0x04034b50, 4) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + sizes +
             le(static_cast<std::uint32_t>(name.size()), 2) + le(0, 2) + name + content;
    central += le(0x02014b50, 4) + le(10, 2) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + sizes +
               le(static_cast<std::uint32_t>(name.size()), 2) + le(0, 2) + le(0, 2) + le(0, 2) +
               le(0, 2) + le(0, 4) + le(offset, 4) + name;
  }
  const auto count = static_cast<std::uint32_t>(files.size());
  return local + central + le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) +
         le(static_cast<std::uint32_t>(central.size()), 4) +
         le(static_cast<std::uint32_t>(local.size()), 4) + le(0, 2);
}

// A class file of the class `name` (org/example/App), made for class file version
// `major`: its constant pool holds the name alone, and it has no members.
std::string ClassFile(int major, const std::string& name) {
  const auto u2 = [](std::size_t value) {
    return std::string{static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
  };
  return std::string("\xCA\xFE\xBA\xBE", 4) + u2(0) + u2(major) + u2(3) + "\x01" + u2(name.size()) +
         name + "\x07" + u2(1) + u2(0x21) + u2(2) + std::string(10, '\0');
}

// What a case lays out its files in and sets.
struct Scene {
  const TempDir& launcher;  // the application's folder too
  const TempDir& start;
  const TempDir& machine;
  std::map<std::string, std::string>& env;
};

struct NoteCase {
  const char* name;
  // Lays out the files and sets the environment. Marks in the texts: {startdir} (the
  // start directory as a class path entry), {start} (with its delimiter), {machine},
  // {dir} (the launcher's and application's folder).
  std::function<void(Scene&)> setUp;
  std::string cause;      // the note's parts before the class path searched
  std::string classPath;  // the class path searched; empty: the start directory alone
  friend void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }
};

class FailureNoteTest : public FakeRuntimeTest, public ::testing::WithParamInterface<NoteCase> {
 protected:
  std::string Expand(std::string text) const {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"{startdir}", start.Root()},
          {"{dir}", Dir()},
          {"{start}", start.Path()},
          {"{machine}", machine.Path()}})
      for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), value);
        at += value.size();
      }
    return text;
  }
};

TEST_P(FailureNoteTest, SaysWhatIsOnTheClassPath) {
  const NoteCase& c = GetParam();
  env["FAKEJVM_MISSING_CLASS"] = "org/example/App";
  // The runtime is Java 17.
  machine.WriteFile("home/release", "JAVA_VERSION=\"17.0.15\"\n");
  Scene scene{launcher, start, machine, env};
  c.setUp(scene);
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\nLabel=Notes\n");
  const RunResult r = Run({"app"}, "About\nExit\n");
  ExpectFailedStartupExit(r);
  const std::string classPath = c.classPath.empty() ? start.Root() : Expand(c.classPath);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Notes", "tray: icon: " + Dir() + "icon.ico",
                               "message: Error [TrayRestartClick]: Could not find class "
                               "org.example.App",
                               "note: " + Expand(c.cause) + "; class path searched: " + classPath +
                                   "; TARVEL_TRACE=1 shows the search",
                               "about: About - Notes"}));
}

const char* const Nowhere =
    "no org/example/App.class on the class path, which is built from the start directory, "
    "JARS_DIR and CLASSPATH: start from the application's folder (as its start script does) "
    "or put its jar there";

INSTANTIATE_TEST_SUITE_P(
    Notes, FailureNoteTest,
    ::testing::Values(
        NoteCase{"Nowhere", [](Scene&) {}, Nowhere, ""},
        NoteCase{"OtherCaseInAFolder",
                 [](Scene& t) {
                   t.start.WriteFile("org/Example/app.class", ClassFile(52, "org/Example/app"));
                 },
                 "no org/example/App.class on the class path, but {startdir} has "
                 "org/Example/app.class: MainClass=org.Example.app (letter case counts)",
                 ""},
        NoteCase{"OtherPackageInAJar",
                 [](Scene& t) {
                   t.machine.WriteFile(
                       "lib/app.jar",
                       StoredZip({{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"},
                                  {"org/example/hello/App.class",
                                   ClassFile(52, "org/example/hello/App")}}));
                   t.env["CLASSPATH"] = t.machine.Path() + "lib/app.jar";
                 },
                 "no org/example/App.class on the class path, but {machine}lib/app.jar has "
                 "org/example/hello/App.class in another package: "
                 "MainClass=org.example.hello.App",
                 "{startdir}:{machine}lib/app.jar"},
        NoteCase{"NewerJavaInAFolder",
                 [](Scene& t) {
                   t.start.WriteFile("org/example/App.class", ClassFile(65, "org/example/App"));
                 },
                 "{startdir} has org/example/App.class compiled for Java 21 (class file version "
                 "65), but the runtime is Java 17: compile it with --release 17 or give the "
                 "launcher a newer runtime",
                 ""},
        NoteCase{"NewerJavaInAJar",
                 [](Scene& t) {
                   t.start.WriteFile(
                       "app.jar",
                       StoredZip({{"org/example/App.class", ClassFile(69, "org/example/App")}}));
                 },
                 "{start}app.jar has org/example/App.class compiled for Java 25 (class file "
                 "version 69), but the runtime is Java 17: compile it with --release 17 or give "
                 "the launcher a newer runtime",
                 "{startdir}:{start}app.jar"},
        // A class file the runtime can load: the cause lies elsewhere.
        NoteCase{
            "ThereAndLoadable",
            [](Scene& t) {
              t.start.WriteFile("org/example/App.class", ClassFile(61, "org/example/App"));
            },
            "{startdir} has org/example/App.class, so a class it needs is missing or it failed "
            "to load",
            ""},
        // Classes of the package, not the one named (an inner class does not count).
        NoteCase{"MisspeltInItsPackage",
                 [](Scene& t) {
                   for (const char* name : {"Other", "Apq", "Apq$Inner"})
                     t.start.WriteFile("org/example/" + std::string(name) + ".class",
                                       ClassFile(52, "org/example/" + std::string(name)));
                 },
                 "no org/example/App.class on the class path, but its package org.example has "
                 "Apq, Other: check the spelling of MainClass",
                 ""},
        // The application's folder has the class in a jar, but the launcher was started
        // in another directory.
        NoteCase{"StartedFromAnotherFolder",
                 [](Scene& t) {
                   t.launcher.WriteFile(
                       "app.jar",
                       StoredZip({{"org/example/App.class", ClassFile(52, "org/example/App")}}));
                 },
                 "no org/example/App.class on the class path, but {dir}app.jar in the "
                 "application's folder has it: the class path is built from the directory the "
                 "launcher is started in ({startdir}), so start it from the application's "
                 "folder, as its start script does",
                 ""},
        // A class file below the start directory whose place names another class than
        // it declares (an application's build output, in its folder below the start
        // directory) is no answer: the application's folder has the class.
        NoteCase{"BuildOutputBelowAnotherStartFolder",
                 [](Scene& t) {
                   t.start.WriteFile("hello/classes/org/example/App.class",
                                     ClassFile(52, "org/example/App"));
                   t.launcher.WriteFile(
                       "app.jar",
                       StoredZip({{"org/example/App.class", ClassFile(52, "org/example/App")}}));
                 },
                 "no org/example/App.class on the class path, but {dir}app.jar in the "
                 "application's folder has it: the class path is built from the directory the "
                 "launcher is started in ({startdir}), so start it from the application's "
                 "folder, as its start script does",
                 ""},
        // Of the files of the name under another case or package, only one whose class
        // declares its place is loadable, so only that one is named.
        NoteCase{"OtherPackageThatTheClassDeclares",
                 [](Scene& t) {
                   t.start.WriteFile("classes/App.class", ClassFile(52, "App"));
                   t.start.WriteFile("Org/Example/App.CLASS", ClassFile(52, "Org/Example/App"));
                   t.start.WriteFile("app.jar", StoredZip({{"App.class", ClassFile(52, "App")}}));
                 },
                 "no org/example/App.class on the class path, but {start}app.jar has "
                 "App.class in another package: MainClass=App",
                 "{startdir}:{start}app.jar"},
        NoteCase{"JarsDirNamesNoFolder",
                 [](Scene& t) { t.env["JARS_DIR"] = t.machine.Path() + "jars"; },
                 std::string(Nowhere) + "; JARS_DIR={machine}jars names no folder", ""},
        NoteCase{"JarsDirWithoutJars",
                 [](Scene& t) {
                   t.machine.WriteFile("jars/readme.txt", "");
                   t.env["JARS_DIR"] = t.machine.Path() + "jars";
                 },
                 std::string(Nowhere) + "; JARS_DIR={machine}jars holds no .jar files", ""},
        NoteCase{"ClasspathEntryMissing",
                 [](Scene& t) { t.env["CLASSPATH"] = t.machine.Path() + "gone.jar"; },
                 std::string(Nowhere) + "; the CLASSPATH entry {machine}gone.jar does not exist",
                 "{startdir}:{machine}gone.jar"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the environment gets wrong about the class path is in the trace, also when the
// application starts all the same.
TEST_F(FakeRuntimeTest, TraceSaysWhatTheEnvironmentGetsWrongAboutTheClassPath) {
  env["TARVEL_TRACE"] = "1";
  env["JARS_DIR"] = machine.Path("jars");
  env["CLASSPATH"] = "gone.jar";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\n");
  const RunResult r = Run({"app"}, "Exit\n");
  ExpectCleanExit(r);
  for (const std::string& line :
       {"TarvelLauncher: trace: classpath: JARS_DIR=" + machine.Path("jars") + " names no folder\n",
        std::string("TarvelLauncher: trace: classpath: the CLASSPATH entry gone.jar does not "
                    "exist\n")})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "missing from:\n" << r.err;
}

// The note reads files only: the runtime is handed the same calls whether the class path
// holds much for it to read or nothing.
TEST_F(FakeRuntimeTest, NoteMakesNoCallIntoTheRuntime) {
  env["FAKEJVM_MISSING_CLASS"] = "org/example/App";
  WriteAppProfile("MainClass=org.example.App\nIcon=icon.ico\n");
  std::vector<std::string> logs;
  for (const bool files : {false, true}) {
    std::filesystem::remove(machine.Path("fakejvm.log"));
    if (files) {
      start.WriteFile("org/Example/App.class", ClassFile(52, "org/Example/App"));
      start.WriteFile("app.jar",
                      StoredZip({{"org/other/App.class", ClassFile(52, "org/other/App")}}));
    }
    ExpectFailedStartupExit(Run({"app"}, "Exit\n"));
    // Only the class path (the jar joins it) and the option array's address differ.
    std::string calls;
    std::istringstream log(ReadFile(machine.Path("fakejvm.log")));
    for (std::string line; std::getline(log, line);)
      if (line.rfind("options-at ", 0) != 0 && line.rfind("option -Djava.class.path=", 0) != 0)
        calls += line + "\n";
    logs.push_back(calls);
  }
  EXPECT_FALSE(logs[0].empty());
  EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
}  // namespace e2e
