// Pieces of a registry file in the export format that the POSIX registry reads, for
// tests that write their own registry (named by TARVEL_REGISTRY). String values are
// written with their escapes, so any text reads back as it was given.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport::regtext {

// The file's first line and the blank line after it.
inline std::string Header() {
  return "REGEDIT4\n\n";
}

// A key line for `keyPath`, a path as the runtime tables write it ("\SOFTWARE\...").
inline std::string Key(const std::string& keyPath) {
  return "[HKEY_LOCAL_MACHINE" + keyPath + "]\n";
}

// The same under HKEY_CURRENT_USER.
inline std::string UserKey(const std::string& keyPath) {
  return "[HKEY_CURRENT_USER" + keyPath + "]\n";
}

// A string value, with '\' and '"' escaped.
inline std::string String(const std::string& name, const std::string& text) {
  std::string quoted;
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return "\"" + name + "\"=\"" + quoted + "\"\n";
}

// A number value.
inline std::string Dword(const std::string& name, unsigned value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", value);
  return "\"" + name + "\"=dword:" + digits + "\n";
}

}  // namespace testsupport::regtext
