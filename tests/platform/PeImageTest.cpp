// The machine type of a PE image's header.
#include "platform/PeImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first bytes of an image: "MZ", the signature's offset at 0x3C, "PE\0\0" there and
// the machine type after it.
std::string Image(std::uint16_t machine, std::uint32_t signatureAt = 0x80) {
  std::string bytes(signatureAt + 24, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(signatureAt >> (8 * i) & 0xFF);
  bytes.replace(signatureAt, 4, std::string("PE\0\0", 4));
  bytes[signatureAt + 4] = static_cast<char>(machine & 0xFF);
  bytes[signatureAt + 5] = static_cast<char>(machine >> 8);
  return bytes;
}

TEST(PeImage, MachineTypeOfTheHeader) {
  using platform::PeMachineType;
  EXPECT_EQ(PeMachineType(Image(platform::pemachine::Amd64)), platform::pemachine::Amd64);
  EXPECT_EQ(PeMachineType(Image(platform::pemachine::I386, 0x40)), platform::pemachine::I386);

  std::string noSignature = Image(platform::pemachine::Amd64);
  noSignature[0x80] = 'X';
  const std::string cutShort = Image(platform::pemachine::Amd64).substr(0, 0x85);
  std::string offsetOutside = Image(platform::pemachine::Amd64);
  offsetOutside[0x3F] = '\x7F';  // the offset points past the bytes
  const std::string elf =
      "\x7F"
      "ELF" +
      std::string(60, '\0');
  for (const std::string& bytes :
       {noSignature, cutShort, offsetOutside, elf, std::string("MZ"), std::string()}) {
    EXPECT_EQ(PeMachineType(bytes), std::nullopt) << bytes.size() << " bytes";
  }
}

}  // namespace
