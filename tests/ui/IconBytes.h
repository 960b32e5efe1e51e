// Builds ICO files byte by byte for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class IcoBuilder {
 public:
  IcoBuilder& Reserved(std::uint16_t v) {
    FReserved = v;
    return *this;
  }
  IcoBuilder& Type(std::uint16_t v) {
    FType = v;
    return *this;
  }
  // Overrides the image count written in the header.
  IcoBuilder& Count(std::uint16_t v) {
    FCount = v;
    FCountSet = true;
    return *this;
  }
  // An image of `size` bytes of data, placed after the directory.
  IcoBuilder& Image(std::uint32_t size) {
    FEntries.push_back({size, 0, true});
    return *this;
  }
  // An entry with the size and offset written as given and no data added.
  IcoBuilder& RawEntry(std::uint32_t size, std::uint32_t offset) {
    FEntries.push_back({size, offset, false});
    return *this;
  }

  std::string Bytes() const {
    std::string out;
    Put16(out, FReserved);
    Put16(out, FType);
    Put16(out, FCountSet ? FCount : static_cast<std::uint16_t>(FEntries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * FEntries.size());
    std::string data;
    for (const Entry& e : FEntries) {
      out += std::string("\x10\x10\x00\x00\x01\x00\x20\x00", 8);  // 16 x 16, 32 bits
      Put32(out, e.size);
      Put32(out, e.withData ? offset : e.offset);
      if (e.withData) {
        data.append(e.size, 'x');
        offset += e.size;
      }
    }
    return out + data;
  }

 private:
  struct Entry {
    std::uint32_t size;
    std::uint32_t offset;
    bool withData;
  };
  static void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  }
  static void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
  }

  std::uint16_t FReserved = 0;
  std::uint16_t FType = 1;
  std::uint16_t FCount = 0;
  bool FCountSet = false;
  std::vector<Entry> FEntries;
};

}  // namespace testsupport
