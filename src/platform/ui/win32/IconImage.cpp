// Icons from the bytes of an ICO file. The file's directory (16-byte entries that give
// each image's offset) is turned into the resource form that LookupIconIdFromDirectoryEx
// reads (14-byte entries that give an id), which picks the entry that suits the size.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/ui/win32/Win32Ui.h"

namespace ui::win32 {

namespace {

constexpr std::size_t HeaderSize = 6;
constexpr std::size_t FileEntrySize = 16;
constexpr std::size_t ResourceEntrySize = 14;

std::uint16_t Word(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t Dword(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(Word(b, at)) | static_cast<std::uint32_t>(Word(b, at + 2))
                                                       << 16;
}

}  // namespace

HICON CreateIconFromIcoBytes(std::string_view bytes, int width, int height) {
  if (bytes.size() < HeaderSize || Word(bytes, 0) != 0 || Word(bytes, 2) != 1) return nullptr;
  const std::size_t count = Word(bytes, 4);
  if (count == 0 || bytes.size() < HeaderSize + count * FileEntrySize) return nullptr;

  // The resource directory: the same header, then each entry's first 12 bytes and an id.
  std::string directory(bytes.substr(0, HeaderSize));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = HeaderSize + i * FileEntrySize;
    const std::uint32_t size = Dword(bytes, entry + 8);
    const std::uint32_t offset = Dword(bytes, entry + 12);
    if (offset > bytes.size() || size > bytes.size() - offset || size == 0) return nullptr;
    directory.append(bytes.substr(entry, 12));
    const auto id = static_cast<std::uint16_t>(i + 1);
    directory.push_back(static_cast<char>(id & 0xFF));
    directory.push_back(static_cast<char>(id >> 8));
  }
  static_assert(ResourceEntrySize == 12 + 2);

  const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(directory.data()), TRUE, width,
                                             height, LR_DEFAULTCOLOR);
  if (id < 1 || static_cast<std::size_t>(id) > count) return nullptr;
  const std::size_t entry = HeaderSize + static_cast<std::size_t>(id - 1) * FileEntrySize;
  const std::uint32_t size = Dword(bytes, entry + 8);
  const std::uint32_t offset = Dword(bytes, entry + 12);
  // CreateIconFromResourceEx does not write to the image, but takes a non-const pointer.
  std::string image(bytes.substr(offset, size));
  return CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()), size, TRUE, 0x00030000,
                                  width, height, LR_DEFAULTCOLOR);
}

}  // namespace ui::win32
