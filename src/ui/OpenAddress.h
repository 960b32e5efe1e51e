// Opening an address for the user (where to get a Java runtime, say).
#pragma once

#include <string>

namespace ui {

// Opens the http:// or https:// `address` with the desktop's handler for addresses
// (xdg-open on Linux, the shell's "open" on Windows), not waited for; a failure is said
// in a plain message. The console backend writes "open: <address>" instead.
void OpenAddress(const std::string& address);

}  // namespace ui
