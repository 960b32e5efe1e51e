/*
 * Builds the advice that ReadIni shows after its error message; the functions return text and
 * display nothing. IconNote first rules out an empty key and paths that are no plain file, then
 * reads the first bytes and lets Kind name the content. Kind's phrase goes into the text and also
 * selects the advice.
 */
#include "launcher/ProfileNotes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace launcher {

namespace {

// What a file that is no icon holds, from its first bytes.
std::string Kind(const std::string& bytes) {
  // The length is passed explicitly because the icon signature contains zero bytes, where a C
  // string would end at once.
  const auto starts = [&](const char* magic, std::size_t size) {
    return bytes.size() >= size && bytes.compare(0, size, magic, size) == 0;
  };
  if (bytes.empty()) return "an empty file";
  if (starts("\x89PNG\r\n\x1a\n", 8)) return "a PNG picture";
  if (starts("\xFF\xD8\xFF", 3)) return "a JPEG picture";
  if (starts("GIF8", 4)) return "a GIF picture";
  if (starts("BM", 2)) return "a BMP picture";
  // ReadIni asks only after loading the icon has failed, so a correct icon header means that the
  // trouble lies further on.
  if (starts("\0\0\1\0", 4)) return "a damaged icon";
  return "no picture that the tray can show";
}

}  // namespace

std::string SectionsNote(const std::vector<std::string>& sections) {
  if (sections.empty()) return "the file has no section with a key";
  std::string list;
  for (const std::string& name : sections) list += (list.empty() ? "[" : ", [") + name + "]";
  return "the file has the section" + std::string(sections.size() > 1 ? "s " : " ") + list +
         "; the first parameter names one of them";
}

std::string IconNote(const std::string& iconValue, const std::string& iconFile) {
  // Tested before the path: with an empty value iconFile is just the application's folder, and the
  // note would otherwise complain of a folder.
  if (iconValue.empty())
    return "the profile names no icon: add Icon=<name>.ico, a file in " + iconFile;
  const std::string from = "Icon=" + iconValue + " names " + iconFile;
  std::error_code error;
  // This overload reports failure through its result instead of throwing, and it follows symbolic
  // links, so a link to an icon counts as a plain file.
  const std::filesystem::file_status status =
      std::filesystem::status(std::filesystem::path(iconFile), error);
  if (std::filesystem::is_directory(status)) return from + ", a folder: name the .ico file in it";
  if (!std::filesystem::exists(status)) return from + ", which does not exist";
  if (!std::filesystem::is_regular_file(status)) return from + ", which is no plain file";
  // The first bytes tell what it is; a plain file cannot block the read.
  std::string bytes(8, '\0');
  std::ifstream file(iconFile, std::ios::binary);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than 8 bytes also fails the read but sets eof, and goes on with the bytes it
  // has: 3 bytes give a gcount of 3. A failed open sets no eof and ends here.
  if (!file && !file.eof()) return from + ", which cannot be read";
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  const std::string kind = Kind(bytes);
  // These comparisons depend on Kind's exact wording; change a phrase in both places.
  if (kind == "a damaged icon")
    return from +
           ", an icon that is damaged or cut short: make it again with tarvel-png-to-ico "
           "from a PNG picture";
  if (kind == "a PNG picture")
    return from + ", a PNG picture, not an icon: convert it with tarvel-png-to-ico " + iconFile +
           " <name>.ico";
  return from + ", " + kind +
         ", not an icon (.ico): make one with tarvel-png-to-ico from a PNG picture";
}

}  // namespace launcher
