// Splitting the profile's VMOptions text into VM options.
#include "javahost/VMOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VMOptions, BlanksSeparateQuotesGroupAndGo) {
  const struct {
    std::string text;
    TStringList options;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"-Xmx512m", {"-Xmx512m"}},
      {"-Xmx512m -Dapp.mode=tray  --add-opens=java.base/java.lang=ALL-UNNAMED\t"
       "--enable-native-access=ALL-UNNAMED",
       {"-Xmx512m", "-Dapp.mode=tray", "--add-opens=java.base/java.lang=ALL-UNNAMED",
        "--enable-native-access=ALL-UNNAMED"}},
      {"\"-Dapp.title=Tray Demo\" -Dpath=\"C:\\My Apps\\\" x",
       {"-Dapp.title=Tray Demo", "-Dpath=C:\\My Apps\\", "x"}},
      {"-Da=\"\" \"\" -Db", {"-Da=", "-Db"}},
      {"-Dopen=\"runs to the end  ", {"-Dopen=runs to the end  "}},
      {"a\"b c\"d", {"ab cd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitVMOptions(c.text), c.options);
  }
}

}  // namespace
