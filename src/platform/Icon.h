// An icon image (the class library's TIcon as the launcher uses it): the bytes of an
// ICO file, checked when loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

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
  // EInvalidGraphic "Icon image is not valid". On failure the icon keeps its image.
  void LoadFromFile(const std::string& path);

  const std::string& Bytes() const { return FBytes; }
  bool Empty() const { return FBytes.empty(); }

 private:
  std::string FBytes;
};

}  // namespace platform
