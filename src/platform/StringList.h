// A list of text lines (the class library's TStringList as the launcher uses it).
#pragma once

#include <string>
#include <vector>

using TStringList = std::vector<std::string>;
