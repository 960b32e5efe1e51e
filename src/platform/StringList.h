// A list of text lines: the main class's arguments, the VM options and other lists.
#pragma once

#include <string>
#include <vector>

using TStringList = std::vector<std::string>;
