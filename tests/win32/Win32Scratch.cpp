#include "Win32Scratch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/win32/Win32.h"

namespace win32test {

namespace fs = std::filesystem;

std::string ProgramDir() {
  return platform::ExtractFilePath(platform::ExecutablePath());
}

TScratchDir::TScratchDir() {
  static std::atomic<unsigned> counter{0};
  const std::string temp = platform::IncludeTrailingDelim(fs::temp_directory_path().string());
  for (;;) {
    FPath = temp + "tarvel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    if (CreateDirectoryA(FPath.c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make " << FPath;
      break;
    }
  }
  // The long spelling, as GetFullPathName and the search functions give it.
  FPath = platform::ExpandFileName(FPath);
}

TScratchDir::~TScratchDir() {
  std::error_code ignored;
  // Read-only and hidden files are removed too.
  for (auto it = fs::recursive_directory_iterator(FPath, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored))
    SetFileAttributesA(it->path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  fs::remove_all(FPath, ignored);
}

std::string TScratchDir::operator/(const std::string& relative) const {
  return FPath + "\\" + relative;
}

std::string TScratchDir::Write(const std::string& relative, const std::string& bytes) const {
  const std::string path = *this / relative;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  EXPECT_TRUE(out.good()) << path;
  return path;
}

std::string TScratchDir::MakeDir(const std::string& relative) const {
  const std::string path = *this / relative;
  fs::create_directories(path);
  return path;
}

void CopyFileOrFail(const std::string& from, const std::string& to) {
  std::error_code ignored;
  fs::create_directories(fs::path(to).parent_path(), ignored);
  ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << from << " -> " << to;
}

TRegValue Sz(const std::string& name, const std::string& text) {
  return {name, REG_SZ, text + '\0'};
}
TRegValue ExpandSz(const std::string& name, const std::string& text) {
  return {name, REG_EXPAND_SZ, text + '\0'};
}
TRegValue Dword(const std::string& name, std::uint32_t value) {
  return {name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}
TRegValue Binary(const std::string& name, const std::string& bytes) {
  return {name, REG_BINARY, bytes};
}

TTestRegistry::TTestRegistry() {
  RemoveTestTrees();
}
TTestRegistry::~TTestRegistry() {
  RemoveTestTrees();
}

namespace {

void MakeKey(HKEY root, const std::string& keyPath, const std::vector<TRegValue>& values) {
  const std::string subKey = !keyPath.empty() && keyPath[0] == '\\' ? keyPath.substr(1) : keyPath;
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS)
      << subKey;
  for (const TRegValue& v : values) {
    EXPECT_EQ(
        RegSetValueExA(key, v.Name.c_str(), 0, v.Kind, reinterpret_cast<const BYTE*>(v.Data.data()),
                       static_cast<DWORD>(v.Data.size())),
        ERROR_SUCCESS)
        << v.Name;
  }
  RegCloseKey(key);
}

}  // namespace

void TTestRegistry::Key(const std::string& keyPath, const std::vector<TRegValue>& values) const {
  MakeKey(HKEY_LOCAL_MACHINE, keyPath, values);
}

void TTestRegistry::UserKey(const std::string& keyPath,
                            const std::vector<TRegValue>& values) const {
  MakeKey(HKEY_CURRENT_USER, keyPath, values);
}

void TTestRegistry::RemoveTestTrees() {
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

TEnvVar::TEnvVar(const std::string& name, const char* value) : FName(name) {
  if (auto old = platform::ReadEnvironment(name)) {
    FHad = true;
    FOld = *old;
  }
  SetEnvironmentVariableA(name.c_str(), value);
}

TEnvVar::~TEnvVar() {
  SetEnvironmentVariableA(FName.c_str(), FHad ? FOld.c_str() : nullptr);
}

}  // namespace win32test
