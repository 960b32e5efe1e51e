/*
 * Lists the entries of a ZIP archive held in memory and unpacks the first bytes of a chosen one.
 * ReadZipEntries finds the end record and walks the central directory it points to;
 * ReadZipEntryStart takes one of the resulting entries with the same bytes and finds its data
 * through the local header. Deflated data goes to InflateStart, where one BitReader runs through
 * the blocks and InflateBlock appends to a single output, which is also the history that back
 * references copy from. Damage in the directory ends the list with the entries read so far, while
 * damage met in unpacking gives nullopt.
 */
#include "platform/ZipArchive.h"

#include <array>

namespace platform {

namespace {

// Little-endian number of `width` bytes, at most 4. Nothing is checked here: the caller makes sure
// that `at + width` lies within `bytes`.
std::uint32_t Le(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;

// Reads a deflate stream bit by bit, least significant bit first.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : FBytes(bytes) {}
  // -1 past the end.
  int Bit() {
    if (FAt >= FBytes.size()) return -1;
    const int bit = (static_cast<unsigned char>(FBytes[FAt]) >> FBit) & 1;
    if (++FBit == 8) {
      FBit = 0;
      ++FAt;
    }
    return bit;
  }
  // `n` bits as a number, first bit lowest; -1 past the end.
  long Bits(int n) {
    // Bits arriving as 1, 1, 0 give 3. Huffman codes are packed the other way, highest bit first,
    // so Huffman::Decode takes single bits instead of calling this.
    long value = 0;
    for (int i = 0; i < n; ++i) {
      const int bit = Bit();
      if (bit < 0) return -1;
      value |= static_cast<long>(bit) << i;
    }
    return value;
  }
  void ToByte() {
    // Drops what is left of a partly read byte; on a byte boundary nothing moves.
    if (FBit != 0) {
      FBit = 0;
      ++FAt;
    }
  }
  std::string_view Rest() const { return FAt < FBytes.size() ? FBytes.substr(FAt) : ""; }
  // Moves whole bytes and leaves FBit alone, so ToByte comes first, and the caller has checked
  // that `n` bytes remain.
  void Skip(std::size_t n) { FAt += n; }

 private:
  std::string_view FBytes;
  std::size_t FAt = 0;
  int FBit = 0;
};

// A canonical Huffman code given by the length of each symbol's code.
class Huffman {
 public:
  // Sorts the symbols by code length, then by value, which is the order of their codes. Lengths
  // {2, 1, 2} give one code of length 1 and two of length 2, and FSymbols becomes 1, 0, 2 for the
  // codes 0, 10 and 11. Lengths must be 0 to 15.
  explicit Huffman(const std::vector<int>& lengths) {
    FCounts.fill(0);
    for (const int length : lengths) ++FCounts[static_cast<std::size_t>(length)];
    // Length 0 marks a symbol without a code; counted, such symbols would shift the start of each
    // group in FSymbols.
    FCounts[0] = 0;
    std::array<int, 16> next{};
    for (int length = 1; length < 16; ++length)
      next[static_cast<std::size_t>(length)] = next[static_cast<std::size_t>(length - 1)] +
                                               FCounts[static_cast<std::size_t>(length - 1)];
    FSymbols.assign(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
      if (lengths[symbol] != 0)
        FSymbols[static_cast<std::size_t>(next[static_cast<std::size_t>(lengths[symbol])]++)] =
            static_cast<int>(symbol);
  }
  // The next symbol; -1 for a code that is not there or the end of the input.
  int Decode(BitReader& in) const {
    // `first` is the lowest code of the current length and `index` the place of its symbol in
    // FSymbols. With lengths {2, 1, 2} and the bits 1, 1: at length 1, code 1 is not below the
    // count of 1, so index becomes 1 and first 2; at length 2, code 3 is 1 above first, which
    // gives FSymbols[2], symbol 2.
    int code = 0, first = 0, index = 0;
    for (int length = 1; length < 16; ++length) {
      const int bit = in.Bit();
      if (bit < 0) return -1;
      code |= bit;
      const int count = FCounts[static_cast<std::size_t>(length)];
      if (code - first < count) return FSymbols[static_cast<std::size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }

 private:
  std::array<int, 16> FCounts;
  std::vector<int> FSymbols;
};

// Indexed by symbol - 257, with the extra bits added to the base: symbol 266 has index 9, base 13
// and one extra bit, so it means a length of 13 or 14.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Used the same way for distances: code 4 has base 5 and one extra bit, so 5 or 6.
constexpr std::array<int, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes one block's symbols into `out`; false on damage. Stops once `count` bytes are out.
bool InflateBlock(BitReader& in, const Huffman& literals, const Huffman& distances,
                  std::string& out, std::size_t count) {
  // Reaching `count` leaves the reader in the middle of the block, which is fine because
  // InflateStart then reads no further.
  while (out.size() < count) {
    const int symbol = literals.Decode(in);
    if (symbol < 0) return false;
    if (symbol < 256) {
      out += static_cast<char>(symbol);
    } else if (symbol == 256) {
      return true;
    } else {
      const std::size_t lengthCode = static_cast<std::size_t>(symbol - 257);
      // The fixed code also has symbols 286 and 287, which stand for no length.
      if (lengthCode >= LengthBase.size()) return false;
      // The stream holds the length's extra bits, the distance code and the distance's extra bits
      // in this order, so the reads cannot be rearranged.
      const long extra = in.Bits(LengthExtra[lengthCode]);
      const int distanceCode = distances.Decode(in);
      if (extra < 0 || distanceCode < 0 || distanceCode >= 30) return false;
      const long distanceExtra = in.Bits(DistanceExtra[static_cast<std::size_t>(distanceCode)]);
      if (distanceExtra < 0) return false;
      const std::size_t length = static_cast<std::size_t>(LengthBase[lengthCode] + extra);
      const std::size_t distance = static_cast<std::size_t>(
          DistanceBase[static_cast<std::size_t>(distanceCode)] + distanceExtra);
      // A reference may not reach back before the first byte of output.
      if (distance > out.size()) return false;
      // Copied byte by byte because source and target may overlap: distance 1 and length 5 after
      // "a" append five more "a", each read from the one just written.
      for (std::size_t i = 0; i < length && out.size() < count; ++i)
        out += out[out.size() - distance];
    }
  }
  return true;
}

}  // namespace

// Gives at most `count` bytes, fewer when the last block ends sooner; a `count` of 0 gives empty
// text without reading the stream.
std::optional<std::string> InflateStart(std::string_view stream, std::size_t count) {
  BitReader in(stream);
  std::string out;
  for (;;) {
    if (out.size() >= count) break;
    const long last = in.Bits(1);
    const long type = in.Bits(2);
    if (last < 0 || type < 0) return std::nullopt;
    if (type == 0) {
      // A stored block's length fields begin on a byte boundary.
      in.ToByte();
      const std::string_view rest = in.Rest();
      if (rest.size() < 4) return std::nullopt;
      const std::size_t length = Le(rest, 0, 2);
      // The length is followed by its complement: 5 goes with 0xFFFA, and the two XOR to 0xFFFF.
      if ((length ^ Le(rest, 2, 2)) != 0xFFFF || rest.size() < 4 + length) return std::nullopt;
      out.append(rest.substr(4, length));
      in.Skip(4 + length);
    } else if (type == 1) {
      std::vector<int> lengths(288, 8);
      for (std::size_t i = 144; i < 256; ++i) lengths[i] = 9;
      for (std::size_t i = 256; i < 280; ++i) lengths[i] = 7;
      if (!InflateBlock(in, Huffman(lengths), Huffman(std::vector<int>(30, 5)), out, count))
        return std::nullopt;
    } else if (type == 2) {
      const long literalCount = in.Bits(5), distanceCount = in.Bits(5), codeCount = in.Bits(4);
      if (literalCount < 0 || distanceCount < 0 || codeCount < 0) return std::nullopt;
      static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
      std::vector<int> codeLengths(19, 0);
      // At most 15 + 4 = 19 lengths, the size of `order`; those not sent stay 0.
      for (long i = 0; i < codeCount + 4; ++i) {
        const long length = in.Bits(3);
        if (length < 0) return std::nullopt;
        codeLengths[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
            static_cast<int>(length);
      }
      const Huffman codes(codeLengths);
      // Literal and distance lengths are read as one run, since a repeat may cross from one set
      // into the other; they are split only once all are there.
      const std::size_t total = static_cast<std::size_t>(literalCount + 257 + distanceCount + 1);
      std::vector<int> lengths;
      while (lengths.size() < total) {
        const int symbol = codes.Decode(in);
        if (symbol < 0) return std::nullopt;
        if (symbol < 16) {
          lengths.push_back(symbol);
          continue;
        }
        int repeat = 0, value = 0;
        if (symbol == 16) {
          // Symbol 16 repeats the previous length, so it cannot come first.
          if (lengths.empty()) return std::nullopt;
          value = lengths.back();
          repeat = 3 + static_cast<int>(in.Bits(2));
        } else if (symbol == 17) {
          repeat = 3 + static_cast<int>(in.Bits(3));
        } else {
          repeat = 11 + static_cast<int>(in.Bits(7));
        }
        if (repeat < 3 || lengths.size() + static_cast<std::size_t>(repeat) > total)
          return std::nullopt;
        lengths.insert(lengths.end(), static_cast<std::size_t>(repeat), value);
      }
      const std::vector<int> literalLengths(lengths.begin(), lengths.begin() + literalCount + 257);
      const std::vector<int> distanceLengths(lengths.begin() + literalCount + 257, lengths.end());
      if (!InflateBlock(in, Huffman(literalLengths), Huffman(distanceLengths), out, count))
        return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (last == 1) break;
  }
  // A stored block is appended whole and can run past `count`.
  if (out.size() > count) out.resize(count);
  return out;
}

std::vector<ZipEntry> ReadZipEntries(std::string_view bytes, std::size_t maxEntries) {
  std::vector<ZipEntry> entries;
  // The end record: 22 bytes and a comment of at most 65535, at the end of the archive.
  if (bytes.size() < 22) return entries;
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = bytes.size() > 22 + 65535 ? bytes.size() - 22 - 65535 : 0;
  // Searches backwards from the last place a record fits. The test comes before the decrement, so
  // offset 0 is still tried and the unsigned `at` does not wrap inside the loop.
  for (std::size_t at = bytes.size() - 22 + 1; at-- > lowest;)
    if (Le(bytes, at, 4) == EndSignature) {
      end = at;
      break;
    }
  if (end == std::string_view::npos) return entries;
  // The record holds the number of entries at offset 10 and the start of the central directory at
  // 16.
  const std::size_t count = Le(bytes, end + 10, 2);
  std::size_t at = Le(bytes, end + 16, 4);
  for (std::size_t i = 0; i < count && entries.size() < maxEntries; ++i) {
    if (at + 46 > bytes.size() || Le(bytes, at, 4) != CentralSignature) break;
    const std::size_t nameLength = Le(bytes, at + 28, 2);
    const std::size_t extraLength = Le(bytes, at + 30, 2);
    const std::size_t commentLength = Le(bytes, at + 32, 2);
    if (at + 46 + nameLength > bytes.size()) break;
    ZipEntry entry;
    entry.Method = static_cast<std::uint16_t>(Le(bytes, at + 10, 2));
    entry.CompressedSize = Le(bytes, at + 20, 4);
    entry.LocalHeaderOffset = Le(bytes, at + 42, 4);
    entry.Name = std::string(bytes.substr(at + 46, nameLength));
    entries.push_back(std::move(entry));
    // The extra field and the comment are only stepped over; if they lead past the end, the next
    // round's first test stops the walk.
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

std::optional<std::string> ReadZipEntryStart(std::string_view bytes, const ZipEntry& entry,
                                             std::size_t count) {
  const std::size_t at = entry.LocalHeaderOffset;
  if (at > bytes.size() || bytes.size() - at < 30 || Le(bytes, at, 4) != LocalSignature)
    return std::nullopt;
  // The name and extra lengths are taken from the local header, because its extra field can differ
  // in length from the central one. The compressed size comes from the central directory, as a
  // local header may leave it at zero.
  const std::size_t data = at + 30 + Le(bytes, at + 26, 2) + Le(bytes, at + 28, 2);
  if (data > bytes.size()) return std::nullopt;
  const std::string_view content =
      bytes.substr(data, std::min<std::size_t>(entry.CompressedSize, bytes.size() - data));
  if (entry.Method == 0) return std::string(content.substr(0, std::min(count, content.size())));
  // Method 8 is deflate and 0 above is stored; entries of other methods give nullopt.
  if (entry.Method == 8) return InflateStart(content, count);
  return std::nullopt;
}

}  // namespace platform
