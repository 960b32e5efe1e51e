// Splitting the profile's VMOptions text into VM options.
#include "javahost/VMOptions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exception.h"
#include "support/TempDir.h"

namespace {

// A quote may open or close in the middle of an option and joins what it touches: a"b c"d becomes
// the single option ab cd. A backslash is an ordinary character here, so in "C:\My Apps\" the last
// quote still closes the group and the path keeps its final backslash. A word that consists of
// nothing but an empty pair of quotes is dropped, while -Da="" stays as -Da=. An unclosed quote
// takes the rest of the text, trailing blanks included.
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

TEST(VMOptions, ArgumentFilesAreReadAsJavaReadsThem) {
  const struct {
    std::string text;
    TStringList options;
  } cases[] = {
      {"", {}},
      {"# only a comment\n\n", {}},
      {"-Xmx64m -Da=b\n-Dc=d\r\n\t-Xss1m\f-Xint", {"-Xmx64m", "-Da=b", "-Dc=d", "-Xss1m", "-Xint"}},
      {"-Da=1 # the rest is a comment -Db=2\n-Dc=3", {"-Da=1", "-Dc=3"}},
      {"-Dhash=a#b", {"-Dhash=a#b"}},  // a '#' inside an option is part of it
      {"\"-Dtitle=Tray Demo\" '-Dq=it''s' -Dmixed=\"a b\"c",
       {"-Dtitle=Tray Demo", "-Dq=its", "-Dmixed=a bc"}},
      {"\"-Dpath=C:\\\\Program Files\\\\app\"", {"-Dpath=C:\\Program Files\\app"}},
      {"-Dpath=C:\\Program\" \"Files", {"-Dpath=C:\\Program Files"}},  // no escape outside quotes
      {"\"-Dtab=a\\tb\\nc\\\"d\"", {"-Dtab=a\tb\nc\"d"}},
      {"\"-Dlong=one \\\n     two\"", {"-Dlong=one two"}},
      {"-Dlong=one\\\r\n   two", {"-Dlong=onetwo"}},
      {"\"-Dkept=a\\\n\\   b\"", {"-Dkept=a   b"}},
      {"\"-Dopen=runs to the line's end\n-Dnext", {"-Dopen=runs to the line's end", "-Dnext"}},
      {"\"-Dopen=runs to the end", {"-Dopen=runs to the end"}},
      {"\"\" '' @other.args", {"@other.args"}},  // no file is read from a file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadArgumentFile(c.text), c.options);
  }
}

// The $ rules work from left to right: $$ is used up as one $, so $$APPDIR gives the text $APPDIR
// and not the folder, and a $ before any other name stays. An @ file's options take the place of
// its word, so order is kept. After --disable-@files, which is itself removed, @jvm.args is passed
// on as text. An option whose value is a separate word is joined to it by =, with -p written as
// --module-path; at the end of the text it stays alone.
TEST(VMOptions, TheProfilesOptionsAsJavasCommandLineGivesThem) {
  testsupport::TempDir app;
  const std::string dir = app.Root();
  // --add-opens and its value are two words here but one option in the expected lists, so joining
  // has to cover words that come from a file too.
  app.WriteFile("jvm.args", "# memory\n-Xmx256m\n--add-opens java.base/java.lang=ALL-UNNAMED\n");
  // The blank in this name forces quotes in the reference, around the whole word or around the
  // blank alone.
  app.WriteFile("conf/more args", "-Dmore=yes");
  const struct {
    std::string text;
    TStringList options;
  } cases[] = {
      {"-Dapp.home=$APPDIR \"-Djava.library.path=$APPDIR/native libs\"",
       {"-Dapp.home=" + dir, "-Djava.library.path=" + dir + "/native libs"}},
      {"-Dprice=$$5 -Dlog=${sys:user.home}/log -Dother=$HOME -Dlast=$",
       {"-Dprice=$5", "-Dlog=${sys:user.home}/log", "-Dother=$HOME", "-Dlast=$"}},
      {"-Dtwo=$$APPDIR", {"-Dtwo=$APPDIR"}},
      {"-Xss1m @jvm.args \"@conf/more args\" -Dafter=1",
       {"-Xss1m", "-Xmx256m", "--add-opens=java.base/java.lang=ALL-UNNAMED", "-Dmore=yes",
        "-Dafter=1"}},
      {"@" + dir + "/jvm.args", {"-Xmx256m", "--add-opens=java.base/java.lang=ALL-UNNAMED"}},
      {"@$APPDIR/conf/more\" \"args", {"-Dmore=yes"}},
      {"@@literal -D@x=1", {"@literal", "-D@x=1"}},
      {"--disable-@files @jvm.args", {"@jvm.args"}},
      {"--add-opens java.base/java.lang=ALL-UNNAMED --add-exports java.base/sun.nio.ch=ALL-UNNAMED "
       "--add-reads a=b --add-modules java.sql --patch-module m=p.jar --limit-modules java.base "
       "--module-path mods --upgrade-module-path up --enable-native-access ALL-UNNAMED -p lib",
       {"--add-opens=java.base/java.lang=ALL-UNNAMED",
        "--add-exports=java.base/sun.nio.ch=ALL-UNNAMED", "--add-reads=a=b",
        "--add-modules=java.sql", "--patch-module=m=p.jar", "--limit-modules=java.base",
        "--module-path=mods", "--upgrade-module-path=up", "--enable-native-access=ALL-UNNAMED",
        "--module-path=lib"}},
      {"--add-opens=a=b --add-modules", {"--add-opens=a=b", "--add-modules"}},
      {"-p$APPDIR --add-opens", {"-p" + dir, "--add-opens"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ProfileVMOptions(c.text, dir), c.options);
  }

  // The first name does not exist and the second is the folder created above for "more args"; both
  // must fail with the same message.
  for (const std::string missing : {"@missing.args", "@conf"}) {
    SCOPED_TRACE(missing);
    try {
      ProfileVMOptions("-Xmx64m " + missing, dir);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      // The message gives the full path without the @, so for @conf it names the folder's path
      // under dir.
      EXPECT_EQ(e.Message(), "VMOptions: the argument file " + dir + "/" + missing.substr(1) +
                                 " cannot be read");
    }
  }
}

// The class name is passed through as written, with dots or slashes, and empty arguments add no
// trailing blank.
TEST(VMOptions, TheMainClassForMonitoringTools) {
  EXPECT_EQ(JavaCommandOption("org.example.App", ""), "-Dsun.java.command=org.example.App");
  EXPECT_EQ(JavaCommandOption("org/example/App", "hello.cfg --verbose"),
            "-Dsun.java.command=org/example/App hello.cfg --verbose");
}
