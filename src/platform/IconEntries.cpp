// The directory of an ICO file (IconEntries, IsIconImage of Icon.h). A file of its own:
// the Qt module, which decodes the images it lists, builds it in too.
#include <cstdint>

#include "platform/Icon.h"

namespace platform {

namespace {

// The type field of an icon file's header (1; a cursor file has 2).
constexpr std::uint16_t IcoTypeIcon = 1;

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) |
         static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

}  // namespace

std::vector<IconEntry> IconEntries(std::string_view bytes) {
  if (bytes.size() < IcoHeaderSize) return {};
  if (ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != IcoTypeIcon) return {};
  const std::size_t count = ReadU16(bytes, 4);
  // count is at most 65535, so the directory's size cannot overflow.
  if (bytes.size() - IcoHeaderSize < count * IcoEntrySize) return {};
  std::vector<IconEntry> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = IcoHeaderSize + i * IcoEntrySize;
    const std::size_t dataSize = ReadU32(bytes, entry + 8);
    const std::size_t dataOffset = ReadU32(bytes, entry + 12);
    if (dataSize == 0) return {};
    // Written as two comparisons so that offset + size cannot wrap around.
    if (dataOffset > bytes.size() || dataSize > bytes.size() - dataOffset) return {};
    entries.push_back(IconEntry{dataOffset, dataSize, bytes.substr(entry, 12)});
  }
  return entries;
}

bool IsIconImage(std::string_view bytes) {
  return !IconEntries(bytes).empty();
}

}  // namespace platform
