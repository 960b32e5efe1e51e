// The further options of a Java 2 VM, as the launch profile's VMOptions key writes them.
#pragma once

#include <string>

#include "platform/StringList.h"

// Splits a command-line-like text into options: blanks (space, tab) separate them, a
// pair of double quotes groups blanks into one option and is removed, a quote left open
// runs to the end. No other character is special (a '\' stays as it is), and an option
// that comes out empty ("") is dropped.
// -Xmx512m "-Dapp.title=Tray Demo" -Dpath="C:\My Apps" gives three options:
// -Xmx512m, -Dapp.title=Tray Demo and -Dpath=C:\My Apps.
TStringList SplitVMOptions(const std::string& text);
