// The two requests the command line may make in place of a profile name: "--help" (a
// short usage: the two parameters, the trace switch, where the guide is) and
// "--version" ("TarvelLauncher 1.0.0"). The launcher answers and ends with 0, starting
// nothing. A profile file that has a section of that name keeps it: then the word is a
// profile name like any other.
#pragma once

#include <string>

// The answer to the first parameter of ui::Application's command line; empty when it
// is no request (or names a section of the profile file).
std::string CommandLineRequestAnswer();
