// The profile-file parser. See IniDocument.h for the rules.
#include "platform/IniDocument.h"

#include "platform/AsciiCase.h"
#include "platform/TextLength.h"

namespace platform {

namespace {

bool IsTrimmed(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 0x09 && u <= 0x0D) || u == 0x1A || u == ' ';
}

std::string_view Trim(std::string_view s) {
  // Text of trimmed characters alone gives an empty view. The result points into the caller's
  // text, so it lives only as long as that does.
  std::size_t first = 0, last = s.size();
  while (first < last && IsTrimmed(s[first])) ++first;
  while (last > first && IsTrimmed(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string_view Unquote(std::string_view value) {
  // The size test keeps a lone quote, which is its own front and back. Only one pair goes: ""a""
  // becomes "a".
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  // Null before the first section and inside a repeated one, so their key lines are dropped. The
  // pointer survives later insertions, because an unordered_map never moves its elements when it
  // rehashes.
  Section* current = nullptr;  // the section the key lines belong to, if it is read
  std::size_t at = 0;
  while (at < text.size()) {
    // One line: up to the next CR or LF; a NUL ends its text.
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // Steps over one line-end character; the LF of a CR LF pair then yields an empty line, which
    // is skipped.
    at = end + 1;
    if (const auto nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
    line = Trim(line);
    if (line.empty()) continue;

    if (line.front() == '[') {
      // The last bracket counts, so "[a]b]" names the section "a]b". Without a closing one the
      // line falls through and may be a key: "[x=1" gives the key "[x".
      const auto close = line.rfind(']');
      if (close != std::string_view::npos) {
        const std::string_view name = Trim(line.substr(1, close - 1));
        auto [it, added] = FSections.try_emplace(FoldAsciiCase(name));
        // Only the first section of a name is read.
        current = added ? &it->second : nullptr;
        if (added) it->second.Name = std::string(name);
        continue;
      }
    }

    if (current == nullptr) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, equals));
    if (!name.empty() && name.front() == ';') continue;
    // Comments and lines without '=' have been skipped by now, so they don't decide presence. The
    // first key line decides it once: after "=x", a later "a=1" is stored but the section stays
    // absent.
    if (!current->SawKey) {
      current->SawKey = true;
      current->Present = !name.empty();
      if (current->Present) FPresentNames.push_back(current->Name);
    }
    // The first of two keys wins: try_emplace keeps it.
    const std::string_view whole = Unquote(Trim(line.substr(equals + 1)));
    // The cut follows the unquoting, so the quotes take up none of the allowed length.
    const std::string_view kept = CutText(whole, MaxValueChars);
    const auto [key, added] = current->Values.try_emplace(FoldAsciiCase(name), kept);
    // A later duplicate isn't stored, so its length must not mark the kept value as cut.
    if (added && kept.size() < whole.size()) current->Cut.insert(key->first);
  }
}

bool IniDocument::HasSection(std::string_view section) const {
  const auto it = FSections.find(FoldAsciiCase(section));
  return it != FSections.end() && it->second.Present;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  // Presence isn't consulted: a section that HasSection denies because it starts with "=x" still
  // gives its values here.
  const auto it = FSections.find(FoldAsciiCase(section));
  if (it == FSections.end()) return std::nullopt;
  const auto value = it->second.Values.find(FoldAsciiCase(key));
  if (value == it->second.Values.end()) return std::nullopt;
  return value->second;
}

bool IniDocument::ValueCut(std::string_view section, std::string_view key) const {
  // A missing section or key answers false, the same as a value kept whole.
  const auto it = FSections.find(FoldAsciiCase(section));
  return it != FSections.end() && it->second.Cut.count(FoldAsciiCase(key)) != 0;
}

}  // namespace platform
