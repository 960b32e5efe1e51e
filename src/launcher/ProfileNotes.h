// The notes that follow a profile error: what a user needs to act on the message,
// found from the files alone.
#pragma once

#include <string>
#include <vector>

namespace launcher {

// After "Section ... not found": the sections the file has ("[a], [b]"), or that it
// has none.
std::string SectionsNote(const std::vector<std::string>& sections);

// After "Cannot open file ..." or "Icon image is not valid": which key the icon came
// from (`iconValue`, the profile's Icon, empty when absent) and what the file
// `iconFile` is: missing, a folder, no plain file, a damaged icon, a PNG picture (to be
// converted with tarvel-png-to-ico), another kind of picture, or no picture. Reads at
// most the file's first bytes, and only from a plain file.
std::string IconNote(const std::string& iconValue, const std::string& iconFile);

}  // namespace launcher
