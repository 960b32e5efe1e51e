// The PE header's machine type.
#include "platform/PeImage.h"

namespace platform {

namespace {

// Works from the highest byte down, so the bytes 4C 01 give 0x014C. The caller must have checked
// that the range lies inside `bytes`.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<std::uint16_t> PeMachineType(std::string_view head) {
  if (head.size() < 0x40 || head.substr(0, 2) != "MZ") return std::nullopt;
  const std::uint32_t signature = LittleEndian(head, 0x3C, 4);
  // Comparing the offset first keeps the subtraction from wrapping; six bytes cover the signature
  // and the machine type.
  if (signature > head.size() || head.size() - signature < 6) return std::nullopt;
  if (head.substr(signature, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  return static_cast<std::uint16_t>(LittleEndian(head, signature + 4, 2));
}

}  // namespace platform
