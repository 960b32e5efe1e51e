// Helpers of the Windows tests: a scratch directory that is removed afterwards, files
// written into it, and registry keys under HKEY_LOCAL_MACHINE that the tests make and
// remove again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32test {

// The directory of the running test program, with a trailing backslash.
std::string ProgramDir();

// A new empty directory under the temporary directory; removed with all it holds.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  // The directory, without a trailing backslash.
  const std::string& Path() const { return FPath; }
  // Path() + "\" + relative.
  std::string operator/(const std::string& relative) const;

  // Writes `bytes` to the file `relative`, making its directories; returns its path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // Makes the directory `relative` (and its parents); returns its path.
  std::string MakeDir(const std::string& relative) const;

 private:
  std::string FPath;
};

// Copies a file; fails the test when it cannot.
void CopyFileOrFail(const std::string& from, const std::string& to);

// A registry value to write.
struct TRegValue {
  std::string Name;
  unsigned long Kind;  // REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, ...
  std::string Data;    // the bytes as stored (for REG_SZ without the NUL, which is added)
};

// Text values.
TRegValue Sz(const std::string& name, const std::string& text);
TRegValue ExpandSz(const std::string& name, const std::string& text);
TRegValue Dword(const std::string& name, std::uint32_t value);
TRegValue Binary(const std::string& name, const std::string& bytes);

// Keys under HKEY_LOCAL_MACHINE (and HKEY_CURRENT_USER) made for one test. The
// constructor and the destructor remove the trees of the Java runtimes' keys
// (SOFTWARE\JavaSoft, SOFTWARE\IBM, the vendors' trees and SOFTWARE\Microsoft\JDK)
// under both roots; a Wine prefix does not hold them otherwise.
class TTestRegistry {
 public:
  TTestRegistry();
  ~TTestRegistry();
  TTestRegistry(const TTestRegistry&) = delete;
  TTestRegistry& operator=(const TTestRegistry&) = delete;

  // Makes `keyPath` (with or without a leading backslash) and writes the values.
  void Key(const std::string& keyPath, const std::vector<TRegValue>& values) const;
  // The same under HKEY_CURRENT_USER.
  void UserKey(const std::string& keyPath, const std::vector<TRegValue>& values) const;

  static void RemoveTestTrees();
};

// Sets an environment variable for the life of the object (restores the old value).
class TEnvVar {
 public:
  TEnvVar(const std::string& name, const char* value);
  ~TEnvVar();
  TEnvVar(const TEnvVar&) = delete;
  TEnvVar& operator=(const TEnvVar&) = delete;

 private:
  std::string FName;
  bool FHad = false;
  std::string FOld;
};

}  // namespace win32test
