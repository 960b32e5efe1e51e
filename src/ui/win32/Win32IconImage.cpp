// Icons from the bytes of an ICO file. The file's directory (16-byte entries that give
// each image's offset) is turned into the resource form that LookupIconIdFromDirectoryEx
// reads (14-byte entries that give an id), which picks the entry that suits the size.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Icon.h"
#include "ui/win32/Win32Ui.h"

namespace ui::win32 {

HICON CreateIconFromIcoBytes(std::string_view bytes, int width, int height) {
  const std::vector<platform::IconEntry> entries = platform::IconEntries(bytes);
  if (entries.empty()) return nullptr;

  // The resource directory: the same header, then each entry's first 12 bytes and an id.
  std::string directory(bytes.substr(0, platform::IcoHeaderSize));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    directory.append(entries[i].Description);
    const auto id = static_cast<std::uint16_t>(i + 1);
    directory.push_back(static_cast<char>(id & 0xFF));
    directory.push_back(static_cast<char>(id >> 8));
  }

  const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(directory.data()), TRUE, width,
                                             height, LR_DEFAULTCOLOR);
  if (id < 1 || static_cast<std::size_t>(id) > entries.size()) return nullptr;
  const platform::IconEntry& chosen = entries[static_cast<std::size_t>(id - 1)];
  // CreateIconFromResourceEx does not write to the image, but takes a non-const pointer.
  std::string image(bytes.substr(chosen.DataOffset, chosen.DataSize));
  return CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()),
                                  static_cast<DWORD>(chosen.DataSize), TRUE, 0x00030000, width,
                                  height, LR_DEFAULTCOLOR);
}

HICON CreateSmallIconFromIcoBytes(std::string_view bytes) {
  return CreateIconFromIcoBytes(bytes, GetSystemMetrics(SM_CXSMICON),
                                GetSystemMetrics(SM_CYSMICON));
}

}  // namespace ui::win32
