// The ELF header and program-header checks.
#include "platform/ElfImage.h"

namespace platform {

namespace {

constexpr std::uint16_t SharedObjectType = 3;  // ET_DYN
constexpr std::uint32_t LoadSegment = 1;       // PT_LOAD

// An unsigned number of `count` bytes at `at` in the image's byte order.
std::uint64_t Number(std::string_view bytes, std::size_t at, std::size_t count, bool little) {
  // The value builds up from its most significant byte, so a little-endian field is walked from
  // its last byte back: bytes 3E 00 are taken as 00, then 3E, giving 62. Nothing here checks the
  // range; the caller must know that at + count lies within the bytes.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = little ? at + count - 1 - i : at + i;
    value = value << 8 | static_cast<unsigned char>(bytes[index]);
  }
  return value;
}

// Where the fields of the header and of a program header lie, for one word size.
struct Layout {
  // The first row holds positions in the file header, plus WordSize, the width of an offset or
  // size field. The second holds the smallest program header accepted and the positions inside
  // one.
  std::size_t HeaderSize, PhOff, PhEntSize, PhNum, WordSize;
  std::size_t EntrySize, Type, Offset, FileSize;
};
constexpr Layout Layout64{64, 32, 54, 56, 8, 56, 0, 8, 32};
constexpr Layout Layout32{52, 28, 42, 44, 4, 32, 0, 4, 16};

}  // namespace

ElfTarget OwnElfTarget() {
  ElfTarget target;
  // The word size comes from the pointer, not from the machine macros below, so a 32-bit build on
  // an unlisted machine still gets the right layout.
  target.Is64Bit = sizeof(void*) == 8;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  target.LittleEndian = false;
#endif
#if defined(__x86_64__)
  target.Machine = 62;
#elif defined(__i386__)
  target.Machine = 3;
#elif defined(__aarch64__)
  target.Machine = 183;
#elif defined(__arm__)
  target.Machine = 40;
#elif defined(__riscv)
  target.Machine = 243;
#elif defined(__powerpc64__)
  target.Machine = 21;
#elif defined(__powerpc__)
  target.Machine = 20;
#elif defined(__s390x__)
  target.Machine = 22;
#elif defined(__loongarch__)
  target.Machine = 258;
#endif
  return target;
}

std::string ElfImageProblem(std::string_view head, std::uint64_t fileSize,
                            const ElfTarget& target) {
  if (head.size() > fileSize) head = head.substr(0, static_cast<std::size_t>(fileSize));
  // Twenty bytes reach to the end of the machine field (18 and 19). The literal is in two pieces
  // because a hex escape would otherwise swallow the E as another digit.
  if (head.size() < 20 || head.substr(0, 4) !=
                              "\x7F"
                              "ELF")
    return "no ELF header";
  const unsigned char wordClass = static_cast<unsigned char>(head[4]);
  const unsigned char byteOrder = static_cast<unsigned char>(head[5]);
  // Word class and byte order are settled first, since they decide where every later field lies
  // and how its bytes are read.
  if (wordClass != (target.Is64Bit ? 2 : 1))
    return target.Is64Bit ? "a 32-bit library, not a 64-bit one"
                          : "a 64-bit library, not a 32-bit one";
  if (byteOrder != (target.LittleEndian ? 1 : 2)) return "a library of the other byte order";
  const bool little = target.LittleEndian;
  const Layout& l = target.Is64Bit ? Layout64 : Layout32;
  // From here on every header field can be read without a further check, the last being the entry
  // count at 56 (64-bit) or 44 (32-bit).
  if (head.size() < l.HeaderSize) return "the ELF header is cut short";
  const auto machine = static_cast<std::uint16_t>(Number(head, 18, 2, little));
  if (target.Machine != 0 && machine != target.Machine)
    return "built for another machine (ELF machine " + std::to_string(machine) + ")";
  if (Number(head, 16, 2, little) != SharedObjectType) return "no shared library";

  const std::uint64_t phOff = Number(head, l.PhOff, l.WordSize, little);
  const std::uint64_t entrySize = Number(head, l.PhEntSize, 2, little);
  const std::uint64_t count = Number(head, l.PhNum, 2, little);
  // ELF uses the count 0xFFFF to say that the real number is stored elsewhere; such a file is
  // refused. Entries larger than the layout's are accepted, as the loop steps by the file's own
  // entry size.
  if (count == 0 || count == 0xFFFF || entrySize < l.EntrySize) return "no program headers";
  // Within 16 bits each, so the product cannot overflow; the sum is checked.
  const std::uint64_t tableSize = count * entrySize;
  // Subtracting after the first comparison avoids a sum that could wrap. With a file of 1000
  // bytes, phOff 900 and two entries of 56, 112 exceeds the remaining 100.
  if (phOff > fileSize || tableSize > fileSize - phOff)
    return "the program headers lie past the end of the file";
  // The table must also lie in the bytes at hand, because the loop below reads its entries through
  // Number, which checks nothing.
  if (phOff > head.size() || tableSize > head.size() - phOff)
    return "the program headers lie past the first " + std::to_string(ElfHeadBytes) + " bytes";

  bool loadable = false;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t entry = static_cast<std::size_t>(phOff + i * entrySize);
    if (Number(head, entry + l.Type, 4, little) != LoadSegment) continue;
    loadable = true;
    const std::uint64_t offset = Number(head, entry + l.Offset, l.WordSize, little);
    const std::uint64_t size = Number(head, entry + l.FileSize, l.WordSize, little);
    // Only the size in the file counts here; a segment's size in memory may rightly be larger, the
    // rest being zero-filled.
    if (offset > fileSize || size > fileSize - offset)
      return "a loadable segment lies past the end of the file (the file is cut short)";
  }
  if (!loadable) return "no loadable segment";
  return {};
}

}  // namespace platform
