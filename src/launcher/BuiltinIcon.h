// The launcher's built-in tray image: a 32 x 32 icon of 16 colours compiled into the
// executable (drawn by scripts/make-icon.py, which also writes icons/builtin.ico). The
// tray icon shows it from the moment it becomes active until a profile's icon is loaded.
#pragma once

#include <string>

namespace launcher {

// The bytes of the ICO file.
const std::string& BuiltinIconBytes();

}  // namespace launcher
