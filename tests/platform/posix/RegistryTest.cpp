// TRegistry over a registry file on POSIX: which file, the reading rules, and a file
// that changes between look-ups in one process.
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using platform::TRegistry;
using testsupport::ScopedEnvVar;

namespace {

// The leading backslash lets the same text serve twice: RegFile appends it straight to the root's
// name, and OpenKeyReadOnly takes it as the path under that root.
const std::string Jre = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";

// Builds a file with a single key section. `body` holds the value lines, each ending in its own
// line break, because nothing is added after it.
std::string RegFile(const std::string& body) {
  return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE" + Jre + "]\n" + body;
}

// Walks one object through its states: no key open, a key open, a failed open, and a key closed by
// hand. With no key open a look-up is harmless, giving false or empty text and raising nothing.
TEST(RegistryTest, ReadsTheFileNamedByTheVariable) {
  testsupport::TempDir dir;
  const std::string file =
      dir.WriteFile("reg.reg", RegFile("\"RuntimeLib\"=\"/opt/jdk/lib/server/libjvm.so\"\n"
                                       "\"JavaHome\"=dword:00000001\n\"Empty\"=\"\"\n"));
  ScopedEnvVar reg("TARVEL_REGISTRY", file);
  TRegistry registry;
  EXPECT_FALSE(registry.ValueExists("RuntimeLib")) << "no key open yet";
  EXPECT_EQ(registry.ReadString("RuntimeLib"), "");
  ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
  // Value names match without regard to case, so "runtimelib" finds "RuntimeLib".
  EXPECT_TRUE(registry.ValueExists("runtimelib"));
  // A value with empty text still exists. ReadString gives "" both for it and for a missing name,
  // so only ValueExists tells the two apart.
  EXPECT_TRUE(registry.ValueExists("Empty"));
  EXPECT_FALSE(registry.ValueExists("Home"));
  EXPECT_EQ(registry.ReadString("RuntimeLib"), "/opt/jdk/lib/server/libjvm.so");
  EXPECT_EQ(registry.ReadString("Home"), "") << "a missing value reads as empty text";
  try {
    registry.ReadString("JavaHome");
    // Reached only when the call above returns. Without it the test would pass silently if nothing
    // were raised.
    ADD_FAILURE() << "a number read as text must raise";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'JavaHome'");
  }
  EXPECT_FALSE(registry.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\Java Plug-in\\1.3"));
  EXPECT_FALSE(registry.ValueExists("RuntimeLib")) << "a failed open closes the key before";
  ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
  registry.CloseKey();
  EXPECT_FALSE(registry.ValueExists("RuntimeLib"));
}

// One file holds keys under both roots, so each object must see its own root's keys and none of
// the other's.
TEST(RegistryTest, KeyNamesTextWithoutErrorsAndTheUsersRoot) {
  testsupport::TempDir dir;
  const std::string file = dir.WriteFile(
      "reg.reg",
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\17]\n"
      "\"JavaHome\"=dword:00000001\n\"Path\"=\"/opt/jdk\"\n\"Expand\"=hex(2):2f,78,00\n"
      "\"NoData\"=hex:\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\21\\sub]\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\JavaSoft\\JDK\\25]\n\"JavaHome\"=\"/home/u/jdk\"\n");
  ScopedEnvVar reg("TARVEL_REGISTRY", file);

  TRegistry machine;
  EXPECT_TRUE(machine.GetKeyNames().empty()) << "no key open";
  ASSERT_TRUE(machine.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK"));
  // The file has no line for JDK\21 itself, only for JDK\21\sub, yet "21" is listed: a deeper key
  // implies its parents. Only the direct children's names come back, so "sub" is absent.
  EXPECT_EQ(machine.GetKeyNames(), (std::vector<std::string>{"17", "21"}));
  ASSERT_TRUE(machine.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK\\17"));
  EXPECT_EQ(machine.ReadStringIfText("JavaHome"), std::nullopt) << "a number is no text";
  EXPECT_EQ(machine.ReadStringIfText("Path"), "/opt/jdk");
  // The bytes 2f, 78, 00 are '/', 'x' and a closing zero. The zero is dropped, which leaves "/x".
  EXPECT_EQ(machine.ReadStringIfText("Expand"), "/x");
  EXPECT_EQ(machine.ReadStringIfText("NoData"), "") << "no data reads as empty text";
  EXPECT_EQ(machine.ReadStringIfText("Missing"), std::nullopt);
  // JDK\25 stands only under HKEY_CURRENT_USER, and there is no falling back from one root to the
  // other.
  EXPECT_FALSE(machine.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK\\25"));

  TRegistry user(platform::RegistryRoot::CurrentUser);
  EXPECT_FALSE(user.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK\\17"));
  ASSERT_TRUE(user.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK"));
  EXPECT_EQ(user.GetKeyNames(), std::vector<std::string>{"25"});
  ASSERT_TRUE(user.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\JDK\\25"));
  EXPECT_EQ(user.ReadString("JavaHome"), "/home/u/jdk");
}

// Both cases end in a plain false from the open, not an exception, so a caller needs no special
// handling for a machine without a registry file. The object is made before the variable is set,
// which shows that the variable is read at the open and not in the constructor.
TEST(RegistryTest, MissingOrUnreadableFileIsAnEmptyRegistry) {
  testsupport::TempDir dir;
  TRegistry registry;
  {
    ScopedEnvVar reg("TARVEL_REGISTRY", dir.Path("missing.reg"));
    EXPECT_FALSE(registry.OpenKeyReadOnly(Jre));
  }
  {
    ScopedEnvVar reg("TARVEL_REGISTRY", dir.Root());  // a directory
    EXPECT_FALSE(registry.OpenKeyReadOnly(Jre));
  }
}

// Every change to the file or the variable is followed by a new open, since the open is the point
// where the content is taken in. A cache keyed on the file's name or size alone would fail one of
// these steps.
TEST(RegistryTest, SeesTheFileAsItIsAtEachOpen) {
  testsupport::TempDir dir;
  const std::string a = dir.WriteFile("a.reg", RegFile("\"JavaHome\"=\"/a\"\n"));
  const std::string b = dir.WriteFile("b.reg", RegFile("\"JavaHome\"=\"/b\"\n"));
  TRegistry registry;
  {
    ScopedEnvVar reg("TARVEL_REGISTRY", a);
    ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
    EXPECT_EQ(registry.ReadString("JavaHome"), "/a");
  }
  {
    ScopedEnvVar reg("TARVEL_REGISTRY", b);
    // The variable already names b.reg here, but no open has happened since, so the value still
    // comes from a.reg.
    EXPECT_EQ(registry.ReadString("JavaHome"), "/a") << "an open key keeps what it read";
    ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
    EXPECT_EQ(registry.ReadString("JavaHome"), "/b");
  }
  ScopedEnvVar reg("TARVEL_REGISTRY", a);
  // The same file rewritten, with the same size: still seen anew.
  dir.WriteFile("a.reg", RegFile("\"JavaHome\"=\"/c\"\n"));
  // "/a" and "/c" have equal length, so the new content cannot be recognised by the file's size.
  ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
  EXPECT_EQ(registry.ReadString("JavaHome"), "/c");
  // Replaced by another file under the same name.
  dir.WriteFile("new.reg", RegFile("\"JavaHome\"=\"/d\"\n"));
  // On POSIX the rename replaces the old a.reg in one step, so the name stays while the file
  // behind it is a different one.
  std::filesystem::rename(dir.Path("new.reg"), a);
  ASSERT_TRUE(registry.OpenKeyReadOnly(Jre));
  EXPECT_EQ(registry.ReadString("JavaHome"), "/d");
  std::filesystem::remove(a);
  // Once the file is gone the open fails; the content read a moment ago is not served again.
  EXPECT_FALSE(registry.OpenKeyReadOnly(Jre));
}

}  // namespace

// A file too large to parse in memory (here sparse, so it costs no disk) is refused with
// a clear message at once, not read until the memory runs out.
TEST(RegistryTest, FileOverTheSizeLimitIsRefusedWithAMessage) {
  testsupport::TempDir dir;
  const std::string file = dir.WriteFile("huge.reg", RegFile("\"RuntimeLib\"=\"/x\"\n"));
  // Growing the file keeps the valid key at its start, so the refusal can only come from the size
  // and not from bad content.
  std::filesystem::resize_file(file, std::uintmax_t{20} * 1024 * 1024 * 1024);
  ScopedEnvVar reg("TARVEL_REGISTRY", file);
  TRegistry registry;
  try {
    registry.OpenKeyReadOnly(Jre);
    ADD_FAILURE() << "no exception";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Registry file " + file + " is larger than 256 MB and is not read");
  }
  // At the limit it is read.
  std::filesystem::resize_file(file, std::uintmax_t{256} * 1024 * 1024);
  // The limit is inclusive: 256 * 1024 * 1024 = 268435456 bytes are still accepted. Shrinking the
  // file keeps the key at its start, and the zero bytes that fill the rest must not stop the
  // reader from finding it.
  EXPECT_TRUE(registry.OpenKeyReadOnly(Jre));
}

// A registry file whose size says nothing (a file of /proc, which never ends) is read no
// further than the limit.
TEST(RegistryTest, FileThatNeverEndsIsRefusedAtTheLimit) {
  ScopedEnvVar reg("TARVEL_REGISTRY", "/proc/self/pagemap");
  TRegistry registry;
  try {
    registry.OpenKeyReadOnly(Jre);
    ADD_FAILURE() << "no exception";
  } catch (const ERegistryException& e) {
    // The message is the same as for a file whose size gives it away, so a caller sees one kind of
    // refusal whichever check caught it.
    EXPECT_EQ(e.Message(),
              "Registry file /proc/self/pagemap is larger than 256 MB and is not read");
  }
}
