// A parsed profile file: the sections and keys of an INI text, read by the rules of the
// platform's profile-file reader. A pure parser over bytes, the same on every platform:
//
// - A UTF-8 byte-order mark at the very start is skipped; a NUL byte ends the text of
//   its line.
// - A line ends at CR, at LF or at any run of them. Each line is trimmed at both ends of
//   the characters 0x09 to 0x0D, 0x1A and blank; empty lines are skipped.
// - A line that starts with '[' and holds a ']' opens a section named by the text
//   between the '[' and the last ']', trimmed; what follows that ']' is ignored.
// - Any other line is a key line, split at its first '=' into a trimmed name and a
//   trimmed value; a line without '=' names nothing. A name starting with ';' is a
//   comment. An empty name (the line "=x") is a key named "" that can be read.
// - Lines before the first section belong to no section.
// - Names compare without regard to ASCII letter case. Of two sections of one name only
//   the first is read; within it the first of two keys wins.
// - A section is present when it holds at least one key (an empty value counts) and its
//   first key has a name: the platform lists a section's key names up to the first empty
//   one, so a section whose first key line is "=x" lists no keys and counts as absent.
// - A value of at least two characters that starts and ends with the same quote
//   character (' or ") loses those two; then at most its first 2047 characters are kept
//   (counted as TextLength counts them: UTF-16 units on Windows, bytes on POSIX).
//
// Parsing takes time linear in the size of the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class IniDocument {
 public:
  // The longest value returned; a longer one is cut to its first MaxValueChars.
  static constexpr std::size_t MaxValueChars = 2047;

  IniDocument() = default;  // an empty document, as read from a missing file
  explicit IniDocument(std::string_view text);

  // True when `section` is present (its first key has a name).
  bool HasSection(std::string_view section) const;

  // The value of `key` in `section`, or nothing when the section or the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // True when the value of `key` in `section` was longer than MaxValueChars and is cut.
  bool ValueCut(std::string_view section, std::string_view key) const;

  // The names of the present sections as the text writes them, in the text's order.
  const std::vector<std::string>& SectionNames() const { return FPresentNames; }

 private:
  struct Section {
    std::string Name;                                     // as written
    std::unordered_map<std::string, std::string> Values;  // folded name -> value
    std::unordered_set<std::string> Cut;                  // folded names of cut values
    bool Present = false;                                 // the first key line had a name
    bool SawKey = false;
  };
  std::unordered_map<std::string, Section> FSections;  // folded name -> section
  std::vector<std::string> FPresentNames;
};

}  // namespace platform
