// Small helpers of the runtime host.
#pragma once

#include <string>

// A copy of `s` with every '.' replaced by '/'.
std::string DotsToSlashes(const std::string& s);

// The full path of the first match of `name` on the platform's search path, or empty
// text when there is none or its path is longer than the platform's path limit.
std::string FindOnSearchPath(const std::string& name);

// Stores the environment variable's value in `value`; leaves `value` as it was when
// the variable is unset or empty. The whole value is read, however long.
void ReadEnvVar(const std::string& name, std::string& value);
