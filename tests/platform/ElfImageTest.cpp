// The ELF checks made before a library is loaded: the machine and word size of the
// header, and loadable segments within the file.
#include "platform/ElfImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ElfBytes.h"

namespace {

using platform::ElfImageProblem;
using platform::ElfTarget;
using testsupport::ElfBytes;

constexpr ElfTarget X86_64{true, true, 62};

// `bytes` with the little-endian number `value` of `count` bytes at `at`.
std::string Put(std::string bytes, std::size_t at, std::uint64_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

TEST(ElfImage, WhatIsWrongWithAnImage) {
  const std::string good = ElfBytes(X86_64);
  struct Case {
    const char* name;
    std::string bytes;
    std::uint64_t fileSize;  // 0: the bytes' own size
    const char* problem;     // a part of the answer; empty for none
  };
  const Case cases[] = {
      {"a library of the machine", good, 0, ""},
      {"the head of a larger file", good, 1 << 20, ""},
      {"cut short", good.substr(0, good.size() - 1), 0, "past the end of the file"},
      {"segment past the end", Put(good, 64 + 32, 1 << 20, 8), 0, "past the end of the file"},
      {"segment offset past the end", Put(good, 64 + 8, 1 << 20, 8), 0, "past the end"},
      {"segment size that wraps", Put(good, 64 + 32, ~std::uint64_t{0}, 8), 0, "past the end"},
      {"another machine", ElfBytes({true, true, 183}), 0, "another machine (ELF machine 183)"},
      {"32-bit", ElfBytes({false, true, 62}), 0, "32-bit"},
      {"big-endian", ElfBytes({true, false, 62}), 0, "byte order"},
      {"an executable", ElfBytes(X86_64, 2), 0, "no shared library"},
      {"no program headers", Put(good, 56, 0, 2), 0, "no program headers"},
      {"program headers past the end", Put(good, 32, 1 << 20, 8), 0, "past the end of the file"},
      {"no loadable segment", Put(good, 64, 2, 4), 0, "no loadable segment"},
      {"header cut short", good.substr(0, 40), 0, "cut short"},
      {"empty", "", 0, "no ELF header"},
      {"text", "this is not a library, just text", 0, "no ELF header"},
      {"a PE image", "MZ" + std::string(200, '\0'), 0, "no ELF header"},
  };
  for (const Case& c : cases) {
    const std::uint64_t size = c.fileSize != 0 ? c.fileSize : c.bytes.size();
    const std::string problem = ElfImageProblem(c.bytes, size, X86_64);
    if (std::string(c.problem).empty())
      EXPECT_EQ(problem, "") << c.name;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
  // The 32-bit layout, for a 32-bit launcher.
  EXPECT_EQ(ElfImageProblem(ElfBytes({false, true, 3}), ElfBytes({false, true, 3}).size(),
                            {false, true, 3}),
            "");
  // A machine this build does not know (0) takes any.
  EXPECT_EQ(ElfImageProblem(ElfBytes({true, true, 183}), good.size(), {true, true, 0}), "");
}

}  // namespace
