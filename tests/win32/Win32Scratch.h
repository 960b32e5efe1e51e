// Helpers of the Windows tests: the test program's directory, file copies, and registry
// keys that the tests make and remove again. Scratch directories and environment
// guards are the shared ones of tests/support.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace testsupport {

// The directory of the running test program, with a trailing backslash.
std::string ProgramDir();

// Copies a file (UTF-8 paths, any script), making the target's directories; fails the
// test when it cannot.
void CopyFileOrFail(const std::string& from, const std::string& to);

// Writes the file at the UTF-8 path `path` (any script) with exactly `content`, making
// its directories; returns `path`, or fails the test when it cannot.
std::string WriteFileOrFail(const std::string& path, const std::string& content);

// Makes the directory at the UTF-8 path `path` with its parents; returns `path`.
std::string MakeDirOrFail(const std::string& path);

// Makes `dir` the current directory for its lifetime; the one before comes back.
class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::string& dir);
  ~CurrentDirectoryGuard();
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::string FBefore;
};

// A registry value to write.
struct RegValue {
  std::string Name;
  unsigned long Kind;  // REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, ...
  std::string Data;    // the bytes as stored; text kinds in UTF-8, stored as UTF-16
                       // (Sz and ExpandSz add the NUL)
};

// Text values.
RegValue Sz(const std::string& name, const std::string& text);
RegValue ExpandSz(const std::string& name, const std::string& text);
RegValue Dword(const std::string& name, std::uint32_t value);
RegValue Binary(const std::string& name, const std::string& bytes);

// Keys under HKEY_LOCAL_MACHINE (and HKEY_CURRENT_USER) made for one test. The
// constructor and the destructor remove the trees of the Java runtimes' keys
// (SOFTWARE\JavaSoft, SOFTWARE\IBM, the vendors' trees and SOFTWARE\Microsoft\JDK)
// under both roots; a Wine prefix does not hold them otherwise.
class TestRegistry {
 public:
  TestRegistry();
  ~TestRegistry();
  TestRegistry(const TestRegistry&) = delete;
  TestRegistry& operator=(const TestRegistry&) = delete;

  // Makes `keyPath` (with or without a leading backslash) and writes the values.
  void Key(const std::string& keyPath, const std::vector<RegValue>& values) const;
  // The same under HKEY_CURRENT_USER.
  void UserKey(const std::string& keyPath, const std::vector<RegValue>& values) const;

  static void RemoveTestTrees();
};

}  // namespace testsupport
