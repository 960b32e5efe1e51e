// TIniFile: the profile file, read once on the first look-up and parsed by IniDocument.
#include "platform/IniFile.h"

#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/ProfileText.h"

namespace platform {

namespace {

// A profile or configuration file is a few lines; one larger than this is not read.
constexpr std::size_t MaxIniFileSize = std::size_t{16} * 1024 * 1024;

}  // namespace

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

const IniDocument& TIniFile::Document() const {
  if (!FDocument) {
    std::string bytes;
    // A missing or unreadable file reads as an empty one; one too large to be a
    // profile is refused. The bytes are decoded first (UTF-8, UTF-16 LE with its mark,
    // or the ANSI code page).
    const FileRead read = ReadFileUpTo(FFileName, MaxIniFileSize, bytes);
    if (read == FileRead::TooLarge)
      throw EFileTooLarge(FFileName + " is larger than 16 MB and is not read");
    if (read == FileRead::Done)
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

std::vector<std::string> TIniFile::SectionNames() const {
  return Document().SectionNames();
}

bool TIniFile::ValueCut(const std::string& section, const std::string& key) const {
  return Document().ValueCut(section, key);
}

bool TIniFile::SectionExists(const std::string& section) const {
  return Document().HasSection(section);
}

}  // namespace platform
