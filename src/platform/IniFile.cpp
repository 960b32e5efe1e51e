// TIniFile: the profile file, read once on the first look-up and parsed by IniDocument.
#include "platform/IniFile.h"

#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/ProfileText.h"

namespace platform {

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

const IniDocument& TIniFile::Document() const {
  if (!FDocument) {
    std::string bytes;
    // A missing or unreadable file reads as an empty one. The bytes are decoded first
    // (UTF-8, UTF-16 LE with its mark, or the ANSI code page).
    if (ReadWholeFile(FFileName, bytes))
      FDocument = std::make_unique<IniDocument>(ProfileText(bytes));
    else
      FDocument = std::make_unique<IniDocument>();
  }
  return *FDocument;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  return Document().Value(section, key).value_or(defaultValue);
}

bool TIniFile::SectionExists(const std::string& section) const {
  return Document().HasSection(section);
}

}  // namespace platform
