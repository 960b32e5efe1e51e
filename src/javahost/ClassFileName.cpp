#include "javahost/ClassFileName.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace javahost {

namespace {

// Reads big-endian numbers from the front of a byte range; a read past the end fails
// and every later one fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : FBytes(bytes) {}

  bool Ok() const { return FOk; }
  std::size_t Offset() const { return FAt; }

  std::uint32_t Number(std::size_t width) {
    if (!FOk || FBytes.size() - FAt < width) {
      FOk = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
      value = (value << 8) | static_cast<unsigned char>(FBytes[FAt + i]);
    FAt += width;
    return value;
  }

  void Skip(std::size_t count) {
    if (!FOk || FBytes.size() - FAt < count)
      FOk = false;
    else
      FAt += count;
  }

 private:
  std::string_view FBytes;
  std::size_t FAt = 0;
  bool FOk = true;
};

// Constant pool tags and the size of what follows each tag, for those of fixed size.
constexpr std::uint32_t Utf8Tag = 1;
constexpr std::uint32_t ClassTag = 7;
constexpr std::uint32_t LongTag = 5;
constexpr std::uint32_t DoubleTag = 6;

std::optional<std::size_t> FixedEntrySize(std::uint32_t tag) {
  switch (tag) {
    case ClassTag:
    case 8:   // String
    case 16:  // MethodType
    case 19:  // Module
    case 20:  // Package
      return 2;
    case 15:  // MethodHandle
      return 3;
    case 3:   // Integer
    case 4:   // Float
    case 9:   // Fieldref
    case 10:  // Methodref
    case 11:  // InterfaceMethodref
    case 12:  // NameAndType
    case 17:  // Dynamic
    case 18:  // InvokeDynamic
      return 4;
    case LongTag:
    case DoubleTag:
      return 8;
    default:
      return std::nullopt;
  }
}

struct PoolEntry {
  std::uint32_t Tag = 0;
  std::uint32_t Index = 0;  // a Class entry's name index
  std::size_t Offset = 0;   // a Utf8 entry's text
  std::size_t Length = 0;
};

}  // namespace

std::optional<std::string> ClassFileName(std::string_view bytes) {
  Reader in(bytes);
  if (in.Number(4) != 0xCAFEBABE) return std::nullopt;
  in.Skip(4);  // minor and major version
  const std::uint32_t count = in.Number(2);
  if (!in.Ok() || count == 0) return std::nullopt;
  // Entry 0 is unused; a Long or a Double takes two places.
  std::vector<PoolEntry> pool(count);
  for (std::uint32_t i = 1; i < count && in.Ok(); ++i) {
    PoolEntry& entry = pool[i];
    entry.Tag = in.Number(1);
    if (entry.Tag == Utf8Tag) {
      entry.Length = in.Number(2);
      entry.Offset = in.Offset();
      in.Skip(entry.Length);
    } else if (entry.Tag == ClassTag) {
      entry.Index = in.Number(2);
    } else if (const auto size = FixedEntrySize(entry.Tag)) {
      in.Skip(*size);
      if (entry.Tag == LongTag || entry.Tag == DoubleTag) ++i;
    } else {
      return std::nullopt;
    }
  }
  in.Skip(2);  // access flags
  const std::uint32_t thisClass = in.Number(2);
  if (!in.Ok() || thisClass == 0 || thisClass >= count || pool[thisClass].Tag != ClassTag)
    return std::nullopt;
  const std::uint32_t nameIndex = pool[thisClass].Index;
  if (nameIndex == 0 || nameIndex >= count || pool[nameIndex].Tag != Utf8Tag) return std::nullopt;
  return std::string(bytes.substr(pool[nameIndex].Offset, pool[nameIndex].Length));
}

}  // namespace javahost
