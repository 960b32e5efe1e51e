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

void CopyFileOrFail(const std::string& from, const std::string& to) {
  std::error_code ignored;
  fs::create_directories(fs::path(to).parent_path(), ignored);
  ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << from << " -> " << to;
}

RegValue Sz(const std::string& name, const std::string& text) {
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

TestRegistry::TestRegistry() {
  RemoveTestTrees();
}
TestRegistry::~TestRegistry() {
  RemoveTestTrees();
}

namespace {

void MakeKey(HKEY root, const std::string& keyPath, const std::vector<RegValue>& values) {
  const std::string subKey = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS)
      << subKey;
  for (const RegValue& v : values) {
    EXPECT_EQ(
        RegSetValueExA(key, v.Name.c_str(), 0, v.Kind, reinterpret_cast<const BYTE*>(v.Data.data()),
                       static_cast<DWORD>(v.Data.size())),
        ERROR_SUCCESS)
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
