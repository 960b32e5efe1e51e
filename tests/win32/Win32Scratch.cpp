/*
 * Builds the files, directories and registry keys a test needs and reports failures through gtest.
 * Paths and registry text arrive as UTF-8 and are widened before the Windows calls that create
 * files and keys. Registry values are first packed as raw bytes with a kind, then MakeKey writes
 * them under either root, and TestRegistry clears a fixed list of trees before and after each use.
 */
#include "Win32Scratch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/win32/Win32.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string ProgramDir() {
  return platform::ExtractFilePath(platform::ExecutablePath());
}

using platform::win32::Wide;

void CopyFileOrFail(const std::string& from, const std::string& to) {
  // A failure here is not reported by itself: the copy below then fails and names both paths.
  std::error_code ignored;
  fs::create_directories(fs::path(Wide(to)).parent_path(), ignored);
  ASSERT_TRUE(CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE)) << from << " -> " << to;
}

std::string WriteFileOrFail(const std::string& path, const std::string& content) {
  std::error_code ignored;
  fs::create_directories(fs::path(Wide(path)).parent_path(), ignored);
  const platform::win32::KernelHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0,
                                                       nullptr, CREATE_ALWAYS,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  // The handle is checked before it is used, and a short write counts as a failure. EXPECT rather
  // than ASSERT, since ASSERT cannot return from a function with a result.
  EXPECT_TRUE(file.Valid() &&
              WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written,
                        nullptr) &&
              written == content.size())
      << "cannot write " << path;
  return path;
}

std::string MakeDirOrFail(const std::string& path) {
  std::error_code error;
  fs::create_directories(fs::path(Wide(path)), error);
  EXPECT_FALSE(error) << "cannot make " << path << ": " << error.message();
  return path;
}

CurrentDirectoryGuard::CurrentDirectoryGuard(const std::string& dir)
    : FBefore(platform::GetCurrentDir()) {
  EXPECT_TRUE(platform::SetCurrentDir(dir)) << dir;
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  platform::SetCurrentDir(FBefore);
}

RegValue Sz(const std::string& name, const std::string& text) {
  // The terminator is part of the data because MakeKey adds none: "ab" is stored as three UTF-16
  // units, six bytes.
  return {name, REG_SZ, text + '\0'};
}
RegValue ExpandSz(const std::string& name, const std::string& text) {
  return {name, REG_EXPAND_SZ, text + '\0'};
}
RegValue Dword(const std::string& name, std::uint32_t value) {
  return {name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}
RegValue Binary(const std::string& name, const std::string& bytes) {
  return {name, REG_BINARY, bytes};
}

// Clearing first as well removes keys left by a run that ended before its destructor.
TestRegistry::TestRegistry() {
  RemoveTestTrees();
}
TestRegistry::~TestRegistry() {
  RemoveTestTrees();
}

namespace {

void MakeKey(HKEY root, const std::string& keyPath, const std::vector<RegValue>& values) {
  // Registry subkeys are given relative to the root, so one leading backslash is dropped.
  const std::string subKey = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, Wide(subKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS)
      << subKey;
  for (const RegValue& v : values) {
    // Text kinds are given in UTF-8 and stored in UTF-16, as Windows keeps them.
    const bool text = v.Kind == REG_SZ || v.Kind == REG_EXPAND_SZ || v.Kind == REG_MULTI_SZ;
    // Kept in a named variable because data points into it until the value is set.
    const std::wstring units = text ? Wide(v.Data) : std::wstring();
    const auto* data = text ? reinterpret_cast<const BYTE*>(units.data())
                            : reinterpret_cast<const BYTE*>(v.Data.data());
    const auto size = static_cast<DWORD>(text ? units.size() * sizeof(wchar_t) : v.Data.size());
    // EXPECT lets the loop go on and the key be closed after a failed value.
    EXPECT_EQ(RegSetValueExW(key, Wide(v.Name).c_str(), 0, v.Kind, data, size), ERROR_SUCCESS)
        << v.Name;
  }
  RegCloseKey(key);
}

}  // namespace

void TestRegistry::Key(const std::string& keyPath, const std::vector<RegValue>& values) const {
  MakeKey(HKEY_LOCAL_MACHINE, keyPath, values);
}

void TestRegistry::UserKey(const std::string& keyPath, const std::vector<RegValue>& values) const {
  MakeKey(HKEY_CURRENT_USER, keyPath, values);
}

// Deletes whatever these trees hold, whoever made it; keys a test makes elsewhere stay behind, so
// a new location needs an entry here.
void TestRegistry::RemoveTestTrees() {
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const char* tree :
         {"SOFTWARE\\JavaSoft", "SOFTWARE\\IBM", "SOFTWARE\\Eclipse Adoptium",
          "SOFTWARE\\Eclipse Foundation", "SOFTWARE\\AdoptOpenJDK", "SOFTWARE\\Microsoft\\JDK",
          "SOFTWARE\\Semeru", "SOFTWARE\\Azul Systems", "SOFTWARE\\BellSoft"}) {
      const LSTATUS status = RegDeleteTreeA(root, tree);
      if (status == ERROR_SUCCESS) RegDeleteKeyA(root, tree);
    }
  }
}

}  // namespace testsupport
