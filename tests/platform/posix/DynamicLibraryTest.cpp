// Loading a library on POSIX: a file that is no library of this process is refused with
// its reason before dlopen sees it (a FIFO would block dlopen for ever, a library cut
// short would end the process with SIGBUS); a sound library loads.
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "support/ElfBytes.h"
#include "support/TempDir.h"

namespace {

using platform::DynamicLibrary;

// The file of a shared library this process has loaded (the C++ runtime's).
std::string LoadedLibraryFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&std::terminate), &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Load on a thread of its own, so that a load that blocks fails the test at its deadline
// instead of hanging it. The answer: loaded, and LastError after it.
std::pair<bool, std::string> LoadWithin(const std::string& path, std::chrono::seconds limit) {
  auto answer = std::make_shared<std::promise<std::pair<bool, std::string>>>();
  std::future<std::pair<bool, std::string>> result = answer->get_future();
  std::thread([answer, path] {
    DynamicLibrary library;
    const bool loaded = library.Load(path);
    answer->set_value({loaded, DynamicLibrary::LastError()});
  }).detach();
  if (result.wait_for(limit) != std::future_status::ready) {
    ADD_FAILURE() << "the load of " << path << " did not end within " << limit.count() << " s";
    return {false, "blocked"};
  }
  return result.get();
}

TEST(DynamicLibraryTest, FilesThatAreNoLibraryOfThisProcessAreRefusedWithTheirReason) {
  testsupport::TempDir dir;
  const std::string real = LoadedLibraryFile();
  ASSERT_FALSE(real.empty()) << "no library file found for std::terminate";
  const std::string bytes = ReadBytes(real);
  ASSERT_GT(bytes.size(), 100000u) << real;
  ASSERT_EQ(::mkfifo(dir.Path("fifo-libjvm.so").c_str(), 0600), 0);
  platform::ElfTarget other = platform::OwnElfTarget();
  other.Machine = other.Machine == 183 ? 62 : 183;
  const std::pair<std::string, std::string> cases[] = {
      {dir.WriteFile("truncated-libjvm.so", bytes.substr(0, bytes.size() / 2)),
       "past the end of the file"},
      {dir.Path("fifo-libjvm.so"), "no plain file"},
      {dir.WriteFile("empty-libjvm.so"), "no ELF header"},
      {dir.WriteFile("other-machine-libjvm.so", testsupport::ElfBytes(other)), "another machine"},
      {dir.Path("missing-libjvm.so"), "cannot be opened"},
  };
  for (const auto& [path, reason] : cases) {
    const auto [loaded, error] = LoadWithin(path, std::chrono::seconds(20));
    EXPECT_FALSE(loaded) << path;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_NE(DynamicLibrary::LoadProblem(path), "") << path;
  }

  // The whole library passes the check and loads; LastError then tells of dlopen again.
  EXPECT_EQ(DynamicLibrary::LoadProblem(real), "");
  const std::string copy = dir.WriteFile("whole-libjvm.so", bytes);
  EXPECT_EQ(DynamicLibrary::LoadProblem(copy), "");
  DynamicLibrary library;
  EXPECT_TRUE(library.Load(real)) << DynamicLibrary::LastError();
}

}  // namespace
