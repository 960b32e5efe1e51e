// The name a class file declares: read through a constant pool of every kind of entry,
// and nothing, never a read past the end, for cut or damaged bytes.
#include "javahost/ClassFileName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string U2(std::uint32_t value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string Utf8(const std::string& text) {
  return "\x01" + U2(text.size()) + text;
}

// A class file whose pool is `pool` (entries numbered from 1, `count` the pool's count)
// and whose this_class is `thisClass`, with nothing after the interfaces' count.
std::string ClassBytes(std::uint32_t count, const std::string& pool, std::uint32_t thisClass) {
  return std::string("\xCA\xFE\xBA\xBE", 4) + U2(0) + U2(61) + U2(count) + pool + U2(0x21) +
         U2(thisClass) + U2(0) + U2(0);
}

// A pool with an entry of every fixed size before the class's name: 1 Integer, 2-3 a
// Long, 4-5 a Double, 6 String, 7 NameAndType, 8 Methodref, 9 MethodHandle, 10
// MethodType, 11 InvokeDynamic, 12 Module, 13 Package, 14 Utf8 of the name, 15 its Class.
std::string FullPool() {
  return std::string("\x03", 1) + std::string(4, '\x7F') + "\x05" + std::string(8, '\x01') +
         "\x06" + std::string(8, '\x02') + "\x08" + U2(14) + "\x0C" + U2(14) + U2(14) + "\x0A" +
         U2(15) + U2(7) + "\x0F\x06" + U2(8) + "\x10" + U2(14) + "\x12" + U2(0) + U2(7) + "\x13" +
         U2(14) + "\x14" + U2(14) + Utf8("org/example/App") + "\x07" + U2(14);
}

TEST(ClassFileName, ReadsTheNameThroughEveryKindOfPoolEntry) {
  EXPECT_EQ(javahost::ClassFileName(ClassBytes(16, FullPool(), 15)), "org/example/App");
  // The smallest: the name, then its class.
  EXPECT_EQ(javahost::ClassFileName(ClassBytes(3, Utf8("App") + "\x07" + U2(1), 2)), "App");
}

TEST(ClassFileName, CutBytesGiveNothing) {
  const std::string whole = ClassBytes(16, FullPool(), 15);
  // Everything up to this_class is needed; what follows it is not.
  const std::size_t needed = whole.size() - 4;
  for (std::size_t size = 0; size < needed; ++size)
    EXPECT_EQ(javahost::ClassFileName(whole.substr(0, size)), std::nullopt) << size;
  EXPECT_EQ(javahost::ClassFileName(whole.substr(0, needed)), "org/example/App");
}

TEST(ClassFileName, DamagedBytesGiveNothing) {
  const std::string pool = Utf8("App") + "\x07" + U2(1);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no class file", "PK\x03\x04" + ClassBytes(3, pool, 2).substr(4)},
      {"an empty pool", ClassBytes(0, "", 1)},
      {"this_class 0", ClassBytes(3, pool, 0)},
      {"this_class past the pool", ClassBytes(3, pool, 3)},
      {"this_class names the text, not a class", ClassBytes(3, pool, 1)},
      {"the class's name is no text",
       ClassBytes(3, std::string("\x07", 1) + U2(2) + "\x07" + U2(1), 2)},
      {"the class's name past the pool", ClassBytes(2, "\x07" + U2(5), 1)},
      // Place 2 is the second half of the Long.
      {"the class's name in a Long's second place",
       ClassBytes(4, "\x05" + std::string(8, '\0') + "\x07" + U2(2), 3)},
      {"an unknown tag", ClassBytes(3, "\x02" + U2(3) + "App" + "\x07" + U2(1), 2)},
      {"a text longer than the file", ClassBytes(3, "\x01" + U2(60000) + "App", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(javahost::ClassFileName(c.bytes), std::nullopt) << c.what;
}

}  // namespace
