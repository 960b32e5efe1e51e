// An icon image (the tray icon's and the windows'): the bytes of an ICO file, checked
// when loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The ICO file layout: a 6-byte header (reserved, type, image count, each a 16-bit
// little-endian number) followed by one 16-byte directory entry per image; bytes 8 to 11
// of an entry give the size of its image data and bytes 12 to 15 where that data begins.
constexpr std::size_t IcoHeaderSize = 6;
constexpr std::size_t IcoEntrySize = 16;

// One image of an ICO file: where its data lies in the file, and the first 12 bytes of
// its directory entry (size, colours, planes, bit count and data size), as the resource
// form of an icon directory repeats them.
struct IconEntry {
  std::size_t DataOffset = 0;
  std::size_t DataSize = 0;
  std::string_view Description;  // 12 bytes, inside the ICO bytes
};

// The images of an ICO file, or an empty list when `bytes` are no icon (see IsIconImage).
std::vector<IconEntry> IconEntries(std::string_view bytes);

// True when `bytes` hold an ICO file: a header with reserved 0, type 1 and at least
// one image, whose directory entries (and the image data they point to) lie inside
// the bytes. An empty buffer is no icon.
bool IsIconImage(std::string_view bytes);

class TIcon {
 public:
  TIcon() = default;
  // An icon from bytes already in memory (the built-in icon). Not checked.
  explicit TIcon(std::string bytes) : FBytes(std::move(bytes)) {}

  // Loads the file `path`. A file that cannot be opened (a directory included) raises
  // EFOpenError "Cannot open file %s" with the path; a file that is not an icon raises
  // EInvalidGraphic "Icon image is not valid", as does one of more than 16 MB (of which
  // no more is read). On failure the icon keeps its image.
  void LoadFromFile(const std::string& path);

  const std::string& Bytes() const { return FBytes; }
  bool Empty() const { return FBytes.empty(); }

 private:
  std::string FBytes;
};

}  // namespace platform
