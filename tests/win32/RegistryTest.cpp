// The registry reader against keys written into the Wine prefix's registry.
#include <gtest/gtest.h>

#include "Win32Scratch.h"
#include "platform/Exception.h"
#include "platform/Registry.h"
#include "platform/win32/Win32.h"

namespace {

using namespace testsupport;
using platform::TRegistry;

constexpr const char* Jre13Key = "\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3";

TEST(Win32Registry, OpensExistingKeysOnlyAndReadsTextKinds) {
  TestRegistry registry;
  registry.Key(Jre13Key, {Sz("RuntimeLib", "C:\\jre\\bin\\classic\\jvm.dll"),
                          ExpandSz("JavaHome", "%ProgramFiles%\\jre"),
                          Sz("Empty", ""),
                          {"Nul", REG_SZ, std::string("front\0back\0", 11)},
                          {"NoData", REG_DWORD, ""},
                          {"NoDataSz", REG_SZ, ""},
                          {"Unterminated", REG_SZ, "no nul"},
                          {"UnterminatedExpand", REG_EXPAND_SZ, "%X%"},
                          {"NoDataBinary", REG_BINARY, ""},
                          Dword("Level", 1),
                          Binary("Blob", "\x01\x02"),
                          {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)}});
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\SOFTWARE\\JavaSoft\\Missing"));
  ASSERT_TRUE(reg.OpenKeyReadOnly(Jre13Key));
  // Without the leading backslash the subkey is the same.
  TRegistry again;
  EXPECT_TRUE(again.OpenKeyReadOnly("SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3"));
  // Key paths compare without regard to case.
  EXPECT_TRUE(again.OpenKeyReadOnly("\\software\\javasoft\\JAVA RUNTIME ENVIRONMENT\\1.3"));

  EXPECT_TRUE(reg.ValueExists("RuntimeLib"));
  EXPECT_TRUE(reg.ValueExists("runtimelib"));
  EXPECT_TRUE(reg.ValueExists("Empty"));
  EXPECT_FALSE(reg.ValueExists("Home"));

  EXPECT_EQ(reg.ReadString("RuntimeLib"), "C:\\jre\\bin\\classic\\jvm.dll");
  EXPECT_EQ(reg.ReadString("JavaHome"), "%ProgramFiles%\\jre");  // not expanded
  EXPECT_EQ(reg.ReadString("Empty"), "");
  EXPECT_EQ(reg.ReadString("Nul"), "front");
  EXPECT_EQ(reg.ReadString("NoData"), "");  // no data: empty whatever the kind
  EXPECT_EQ(reg.ReadString("NoDataSz"), "");
  // Text stored without its terminating NUL is read whole, and no further.
  EXPECT_EQ(reg.ReadString("Unterminated"), "no nul");
  EXPECT_EQ(reg.ReadString("UnterminatedExpand"), "%X%");
  EXPECT_EQ(reg.ReadString("NoDataBinary"), "");
  EXPECT_EQ(reg.ReadString("Missing"), "");
  for (const char* name : {"Level", "Blob", "Multi"}) {
    try {
      reg.ReadString(name);
      ADD_FAILURE() << name << " read as text";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), std::string("Invalid data type for '") + name + "'");
    }
  }
  reg.CloseKey();
  EXPECT_FALSE(reg.ValueExists("RuntimeLib"));
  EXPECT_EQ(reg.ReadString("RuntimeLib"), "");
}

// Names and values in any script come back as written: a runtime unpacked under a user
// folder outside the ANSI code page, registered by hand.
TEST(Win32Registry, KeysAndValuesInAnyScript) {
  TestRegistry registry;
  const std::string home =
      "C:\\Users\\\xC5\x81ukasz\\\xE5\xBA\x94\xE7\x94\xA8\\jdk \xF0\x9F\x8D\x85";
  const std::string parent = "\\SOFTWARE\\JavaSoft\\JDK";
  registry.UserKey(parent + "\\21-\xC5\x81", {Sz("JavaHome", home), Sz("\xC5\x81", "x")});
  TRegistry reg(platform::RegistryRoot::CurrentUser);
  ASSERT_TRUE(reg.OpenKeyReadOnly(parent));
  EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string>{"21-\xC5\x81"});
  ASSERT_TRUE(reg.OpenKeyReadOnly(parent + "\\21-\xC5\x81"));
  EXPECT_EQ(reg.ReadString("JavaHome"), home);
  EXPECT_EQ(reg.ReadStringIfText("JavaHome"), home);
  EXPECT_TRUE(reg.ValueExists("\xC5\x81"));
}

TEST(Win32Registry, LongValuesAreReadWhole) {
  TestRegistry registry;
  const std::string longText(5000, 'p');
  registry.Key(Jre13Key, {Sz("JavaHome", longText)});
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(Jre13Key));
  EXPECT_EQ(reg.ReadString("JavaHome"), longText);
}

}  // namespace
