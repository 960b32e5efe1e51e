// The assembly of the default class path over real directory trees, run on fresh lists
// so that every case sees its own environment and start directory.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DiscoveryEnvironment.h"
#include "javahost/ClassPath.h"
#include "javahost/JavaRuntime.h"
#include "support/RegistryText.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace regtext = testsupport::regtext;

// "{T}" stands for the temporary tree, "{W}" for the start directory {T}/w.
std::string Expand(std::string text, const std::string& root) {
  // The search restarts at the front after each replacement, so it ends only while no value holds
  // its own mark. With root /tmp/x, "{W}:{T}/jars" becomes "/tmp/x/w:/tmp/x/jars". The 3 below is
  // the length of either mark.
  const std::pair<const char*, std::string> marks[] = {{"{T}", root}, {"{W}", root + "/w"}};
  for (const auto& [mark, value] : marks) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, value);
  }
  return text;
}

// One row of the table. The name also becomes the test's name, so it must stay unique after
// CaseName has replaced its spaces and punctuation.
struct AssemblyCase {
  const char* name;
  // Paths under {T} to create; a trailing '/' makes a directory.
  std::vector<std::string> files;
  // No value means the variable is unset, which is not the same as an empty string: the table has
  // a row for each.
  std::optional<std::string> jarsDir;
  std::optional<std::string> classPath;
  std::string expected;
  // Rows that leave this out start in {T}/w. The row that starts in "/" also points JARS_DIR at an
  // empty folder, because an unset one would make the assembly search the real machine's root for
  // archives.
  std::string startDir = "{W}";
};

// The expected texts share one order: start directory, CLASSPATH pieces, JARS_DIR archives, then
// under the home the zips and jars of lib, the zips and jars of lib/ext, and classes. An entry
// reached twice stays only at its foremost place. No row expects two archives found by one mask in
// one folder, so nothing here rests on the order of a directory listing.
const AssemblyCase Cases[] = {
    {"only the start directory", {}, {}, {}, "{W}"},
    {"runtime folders in step order",
     {"home/lib/ext/e.jar", "home/lib/ext/e.zip", "home/lib/l.jar", "home/lib/l.zip"},
     {},
     {},
     "{W}:{T}/home/lib/l.zip:{T}/home/lib/l.jar:{T}/home/lib/ext/e.zip:{T}/home/lib/ext/e.jar"},
    {"classpath pieces in list order", {}, {}, "a.jar::b.jar:", "{W}:{W}/a.jar:{W}/b.jar"},
    {"classpath piece moves a runtime archive forward",
     {"home/lib/base.jar", "home/lib/extra.zip"},
     {},
     "{T}/home/lib/base.jar",
     "{W}:{T}/home/lib/base.jar:{T}/home/lib/extra.zip"},
    {"two spellings are two entries",
     {"w/app.jar"},
     {},
     "{W}/APP.JAR",
     "{W}:{W}/APP.JAR:{W}/app.jar"},
    {"hidden archive in lib/ext is added",
     {"home/lib/ext/.x.jar"},
     {},
     {},
     "{W}:{T}/home/lib/ext/.x.jar"},
    {"directory named like an archive in lib/ext is added",
     {"home/lib/ext/z.jar/"},
     {},
     {},
     "{W}:{T}/home/lib/ext/z.jar"},
    {"hidden archives and directories in JARS_DIR are not",
     {"jars/.y.jar", "jars/z.jar/", "jars/ok.jar"},
     "{T}/jars",
     {},
     "{W}:{T}/jars/ok.jar"},
    {"classes directory adds nothing", {"home/classes/"}, {}, {}, "{W}"},
    {"classes file is added", {"home/classes"}, {}, {}, "{W}:{T}/home/classes"},
    {"root start directory keeps its delimiter", {"empty/"}, "{T}/empty", {}, "/", "/"},
    {"start directory listed in CLASSPATH stays once, at the front",
     {},
     {},
     "{W}/:a.jar:{W}",
     "{W}:{W}/a.jar"},
    {"JARS_DIR without a trailing delimiter", {"jars/q.jar"}, "{T}/jars", {}, "{W}:{T}/jars/q.jar"},
    {"JARS_DIR with a trailing delimiter", {"jars/q.jar"}, "{T}/jars/", {}, "{W}:{T}/jars/q.jar"},
    {"relative JARS_DIR", {"w/sub/q.jar"}, "sub", {}, "{W}:{W}/sub/q.jar"},
    {"unset JARS_DIR searches the start directory",
     {"w/app.jar", "w/.h.jar", "w/notes.txt"},
     {},
     {},
     "{W}:{W}/app.jar"},
    {"empty JARS_DIR counts as unset", {"w/app.jar"}, "", {}, "{W}:{W}/app.jar"},
    {"archive mask ignores letter case", {"jars/UP.JAR"}, "{T}/jars", {}, "{W}:{T}/jars/UP.JAR"},
    {"stale CLASSPATH piece is still added", {}, {}, "gone/../missing.jar", "{W}:{W}/missing.jar"},
    // The list separator in a found name would split it into two entries that name nothing.
    {"archive whose name holds the list separator is left out",
     {"jars/a:b.jar", "jars/ok.jar", "home/lib/c:d.jar", "home/lib/e.zip"},
     "{T}/jars",
     {},
     "{W}:{T}/jars/ok.jar:{T}/home/lib/e.zip"},
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in the namespace of AssemblyCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const AssemblyCase& c, std::ostream* out) {
  *out << c.name;
}

class Assembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(Assembly, GivesTheExpectedText) {
  const AssemblyCase& c = GetParam();
  testsupport::TempDir t;
  t.MakeDir("w");
  for (const std::string& file : c.files) {
    if (file.back() == '/')
      t.MakeDir(file);
    else
      t.WriteFile(file);
  }
  // Passes an absent value through as absent; turning it into "" would merge the unset and the
  // empty cases.
  auto expand = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
    if (!v) return v;
    return Expand(*v, t.Root());
  };
  testsupport::ScopedEnvVar jars("JARS_DIR", expand(c.jarsDir));
  testsupport::ScopedEnvVar list("CLASSPATH", expand(c.classPath));
  // Comes after the tree is built, since the directory must exist, and before the assembly, which
  // resolves relative names such as "a.jar" or "sub" against it.
  testsupport::ScopedCurrentDir start(Expand(c.startDir, t.Root()));

  TClassPath path;
  AssembleClassPath(path, t.Path("home"));
  EXPECT_EQ(path.AsText(), Expand(c.expected, t.Root()));
}

// GoogleTest accepts only letters, digits and underscores here: "hidden archive in lib/ext is
// added" becomes hidden_archive_in_lib_ext_is_added.
std::string CaseName(const ::testing::TestParamInfo<AssemblyCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Assembly, ::testing::ValuesIn(Cases), CaseName);

// The worked example, with the runtime's home found by discovery: a Java 2 runtime
// {T}/Runtime with a classes directory, archives in lib/ext and lib, JARS_DIR unset, a
// start directory holding app.jar and util.jar, and a CLASSPATH whose last piece names
// app.jar again in another spelling.
using AssemblyWorkedExample = testsupport::DiscoveryEnvironment;

TEST_F(AssemblyWorkedExample, GivesTheExactText) {
  // The registry below names only this library, so the home has to be worked out from it: up from
  // libjvm.so through classic and bin to Runtime.
  const std::string jvm = T.WriteFile("Runtime/bin/classic/libjvm.so");
  T.MakeDir("Runtime/classes");
  T.WriteFile("Runtime/lib/ext/ext1.jar");
  T.WriteFile("Runtime/lib/ext/ext2.zip");
  T.WriteFile("Runtime/lib/base.jar");
  T.WriteFile("Runtime/lib/extra.zip");
  T.WriteFile("Work/app.jar");
  T.WriteFile("Work/util.jar");
  WriteRegistry(regtext::Key(R"(\SOFTWARE\JavaSoft\Java Runtime Environment\1.3)") +
                regtext::String("RuntimeLib", jvm));
  // The empty piece between the two colons must add nothing, and "Work/./app.jar" must come out as
  // Work/app.jar, the same entry the search of the start directory finds.
  testsupport::ScopedEnvVar list("CLASSPATH",
                                 T.Path("libs/x.jar") + "::" + T.Path("Work/./app.jar"));
  testsupport::ScopedCurrentDir work(T.Path("Work"));

  const auto runtime = Discover();
  ASSERT_EQ(runtime->JavaHome, T.Path("Runtime"));

  TClassPath path;
  AssembleDefaultClassPath(path);
  const std::string root = T.Root();
  // app.jar appears once, at the place its CLASSPATH piece gives it. The classes directory is
  // absent, because only a plain file of that name is added.
  EXPECT_EQ(path.AsText(), root + "/Work:" + root + "/libs/x.jar:" + root +
                               "/Work/app.jar:" + root + "/Work/util.jar:" + root +
                               "/Runtime/lib/extra.zip:" + root + "/Runtime/lib/base.jar:" + root +
                               "/Runtime/lib/ext/ext2.zip:" + root + "/Runtime/lib/ext/ext1.jar");
}

}  // namespace
