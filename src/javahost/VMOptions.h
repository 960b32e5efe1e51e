// The further options of a Java 2 VM, as the launch profile's VMOptions key writes them,
// made into what the VM receives as java's command line would hand them on.
#pragma once

#include <string>
#include <string_view>

#include "platform/StringList.h"

// Splits a command-line-like text into options: blanks (space, tab) separate them, a
// pair of double quotes groups blanks into one option and is removed, a quote left open
// runs to the end. No other character is special (a '\' stays as it is), and an option
// that comes out empty ("") is dropped.
// -Xmx512m "-Dapp.title=Tray Demo" -Dpath="C:\My Apps" gives three options:
// -Xmx512m, -Dapp.title=Tray Demo and -Dpath=C:\My Apps.
TStringList SplitVMOptions(const std::string& text);

// The profile's VMOptions text as the VM's options, in this order of steps:
//   1. SplitVMOptions, so that a quoted value with blanks stays one option;
//   2. in each option "$APPDIR" becomes `appFolder` (no trailing delimiter) and "$$"
//      a single "$"; nothing else is replaced ("${sys:user.home}" stays as written);
//   3. an option "@file" is replaced by the options of that argument file, read by
//      ReadArgumentFile, the file relative to `appFolder` unless absolute; "@@x" is the
//      option "@x"; an option "--disable-@files" is dropped and turns this off for the
//      options after it;
//   4. the two-word forms of java's module options become one option, as java hands
//      them to the VM: "--add-opens X" gives "--add-opens=X" (also --add-exports,
//      --add-reads, --add-modules, --patch-module, --limit-modules, --module-path,
//      --upgrade-module-path, --enable-native-access), "-p X" gives "--module-path=X".
// Raises Exception, naming the file, when an argument file cannot be read.
TStringList ProfileVMOptions(const std::string& text, const std::string& appFolder);

// The options of an argument file's text, as java reads them: blanks, tabs, line ends
// and form feeds separate options; a '#' where an option would start makes the rest of
// the line a comment; double or single quotes group (an open quote ends at the line's
// end, or at the end of the text); inside quotes '\' escapes: \n \r \t \f give those
// characters, any other character stands for itself (\\ and \"), and a '\' at the end
// of a line continues the option on the next line, whose leading blanks are dropped
// (a '\' as its first character keeps the blanks after it). Outside quotes a '\' is an
// ordinary character, except at the end of a line, where it continues the option too.
// No option is read from an "@" in the file: it stays as written. Empty options are
// dropped.
TStringList ReadArgumentFile(std::string_view text);

// The option that names the hosted application to monitoring tools (jps, jcmd), as
// java gives it: "-Dsun.java.command=" + the main class as the profile writes it,
// followed by a blank and the argument text when there is one.
std::string JavaCommandOption(const std::string& mainClass, const std::string& mainArgs);
