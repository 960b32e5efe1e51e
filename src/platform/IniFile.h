// The profile-file reader (TIniFile, read-only, with the calls the main unit makes): a
// portable reader with the rules of the platform's profile-file service. Section and
// key names compare without regard to ASCII case; values are trimmed, lose one pair of
// enclosing quotes and are cut to 2047 characters; a section is present only when it
// holds at least one key. The file may be UTF-8 (with or without a byte-order mark),
// UTF-16 LE with its mark, or text in the ANSI code page (ProfileText.h); values are
// UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument;  // a parsed file (IniDocument.h)

class TIniFile {
 public:
  // Opening reads nothing yet; the file is read on the first look-up. A missing or
  // unreadable file reads as an empty one. A file of more than 16 MB is not read: that
  // look-up raises EFileTooLarge "<file> is larger than 16 MB and is not read" (each
  // look-up tries again).
  explicit TIniFile(std::string fileName);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return FFileName; }

  // The value of `key` in `section`, or `defaultValue` when the file, the section or
  // the key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // True when the value of `key` in `section` is longer than the 2047 characters that
  // ReadString gives of it.
  bool ValueCut(const std::string& section, const std::string& key) const;

  // True when the section exists and holds at least one key.
  bool SectionExists(const std::string& section) const;

  // The names of the sections that exist, as the file writes them, in its order.
  std::vector<std::string> SectionNames() const;

 private:
  const IniDocument& Document() const;

  std::string FFileName;
  mutable std::unique_ptr<IniDocument> FDocument;
};

}  // namespace platform
