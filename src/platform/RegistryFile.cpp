// The registry-file parser. See RegistryFile.h for the forms it reads.
#include "platform/RegistryFile.h"

#include <algorithm>
#include <optional>

#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/Utf16Le.h"

namespace platform {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number of 1 to 8 hex digits, the whole of `s`.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s) {
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = n << 4 | static_cast<std::uint32_t>(d);
  }
  return n;
}

// A quoted text starting at s[0] == '"', with \\ and \" as escapes (any other '\' is
// kept as it is). Stores the text and returns the position after the closing quote.
std::optional<std::size_t> ParseQuoted(std::string_view s, std::string& text) {
  text.clear();
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return i + 1;
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) ++i;
    text += s[i];
  }
  return std::nullopt;  // no closing quote
}

enum class HexPiece { Done, Continues, Bad };

// One line's worth of hex byte data ("2f,6f,00" or "2f,6f,\"), appended to `bytes`.
HexPiece ParseHexPiece(std::string_view s, std::string& bytes) {
  s = Trim(s);
  bool continues = false;
  if (!s.empty() && s.back() == '\\') {
    continues = true;
    s = Trim(s.substr(0, s.size() - 1));
  }
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t comma = s.find(',', at);
    const bool last = comma == std::string_view::npos;
    if (last) comma = s.size();
    const std::string_view token = Trim(s.substr(at, comma - at));
    if (token.empty()) {
      if (!last && comma + 1 < s.size()) return HexPiece::Bad;  // "01,,02"
    } else {
      const auto byte = ParseHexNumber(token);
      if (!byte || token.size() > 2) return HexPiece::Bad;
      bytes += static_cast<char>(*byte);
    }
    at = comma + 1;
  }
  return continues ? HexPiece::Continues : HexPiece::Done;
}

}  // namespace

// Walks the lines of one file and fills the hive.
class RegistryHive::Parser {
 public:
  Parser(RegistryHive& hive, std::string_view text) : FHive(hive), FText(text) {}

  void Run() {
    bool first = true;
    std::string_view line;
    while (NextLine(line)) {
      line = Trim(line);
      if (line.empty()) continue;
      if (first) {
        first = false;
        if (line == "REGEDIT4") continue;
        if (line == "Windows Registry Editor Version 5.00") {
          FUtf16Text = true;
          continue;
        }
        // No format line: the file is read as REGEDIT4, this line as any other.
      }
      if (line.front() == '[')
        KeyLine(line);
      else if (line.front() == '"' || line.front() == '@')
        ValueLine(line);
      // Anything else (comments, stray text) is skipped.
    }
  }

 private:
  // The next line, ended by CR, LF or CR LF; false at the end of the text.
  bool NextLine(std::string_view& line) {
    if (FAt >= FText.size()) return false;
    std::size_t end = FText.find_first_of("\r\n", FAt);
    if (end == std::string_view::npos) end = FText.size();
    line = FText.substr(FAt, end - FAt);
    FAt = end;
    if (FAt < FText.size() && FText[FAt] == '\r') ++FAt;
    if (FAt < FText.size() && FText[FAt] == '\n') ++FAt;
    return true;
  }

  void KeyLine(std::string_view line) {
    FKey = nullptr;  // until this line proves to open a key of HKEY_LOCAL_MACHINE
    if (line.size() < 2 || line.back() != ']') return;
    const std::string_view path = line.substr(1, line.size() - 2);
    if (path.empty() || path.front() == '-') return;  // a deletion
    const std::size_t slash = path.find('\\');
    const std::string_view root = path.substr(0, slash);
    RegistryHive::KeyMap* keys = nullptr;
    if (SameIgnoringAsciiCase(root, "HKEY_LOCAL_MACHINE") || SameIgnoringAsciiCase(root, "HKLM"))
      keys = &FHive.FKeys[0];
    else if (SameIgnoringAsciiCase(root, "HKEY_CURRENT_USER") ||
             SameIgnoringAsciiCase(root, "HKCU"))
      keys = &FHive.FKeys[1];
    else
      return;
    const std::string_view sub =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const auto [it, added] = keys->try_emplace(FoldAsciiCase(sub));
    if (added) it->second.FPath = std::string(sub);
    FKey = &it->second;
  }

  void ValueLine(std::string_view line) {
    std::string name;
    std::size_t at = 1;
    if (line.front() == '"') {
      const auto end = ParseQuoted(line, name);
      if (!end) return;
      at = *end;
    }
    std::string_view rest = Trim(line.substr(at));
    if (rest.empty() || rest.front() != '=') return;
    rest = Trim(rest.substr(1));

    RegistryValue value;
    if (!rest.empty() && rest.front() == '"') {
      const auto end = ParseQuoted(rest, value.Data);
      if (!end || !Trim(rest.substr(*end)).empty()) return;
      value.Kind = regkind::String;
    } else if (StartsWithIgnoringAsciiCase(rest, "dword:")) {
      const auto number = ParseHexNumber(Trim(rest.substr(6)));
      if (!number) return;
      value.Kind = regkind::Dword;
      for (int i = 0; i < 4; ++i) value.Data += static_cast<char>(*number >> (8 * i) & 0xFF);
    } else if (StartsWithIgnoringAsciiCase(rest, "hex")) {
      if (!HexValue(rest.substr(3), value)) return;
    } else {
      return;  // "Name"=- (a deletion) or damaged
    }
    if (FKey != nullptr) FKey->FValues[FoldAsciiCase(name)] = std::move(value);
  }

  // The data after "hex": ":bytes" or "(kind):bytes", with continuation lines.
  bool HexValue(std::string_view rest, RegistryValue& value) {
    value.Kind = regkind::Binary;
    if (!rest.empty() && rest.front() == '(') {
      const std::size_t close = rest.find(')');
      if (close == std::string_view::npos) return false;
      const auto kind = ParseHexNumber(rest.substr(1, close - 1));
      if (!kind) return false;
      value.Kind = *kind;
      rest = rest.substr(close + 1);
    }
    if (rest.empty() || rest.front() != ':') return false;
    std::string bytes;
    HexPiece piece = ParseHexPiece(rest.substr(1), bytes);
    while (piece == HexPiece::Continues) {
      // A continuation line. A line that opens a key or a value is no continuation:
      // the damaged value is dropped and that line is read as what it is.
      const std::size_t before = FAt;
      std::string_view next;
      if (!NextLine(next)) return false;
      const std::string_view trimmed = Trim(next);
      if (!trimmed.empty() &&
          (trimmed.front() == '[' || trimmed.front() == '"' || trimmed.front() == '@')) {
        FAt = before;
        return false;
      }
      piece = ParseHexPiece(next, bytes);
    }
    if (piece == HexPiece::Bad) return false;
    const bool text = value.Kind == regkind::String || value.Kind == regkind::ExpandString;
    value.Data = text && FUtf16Text ? Utf16LeToUtf8(bytes) : std::move(bytes);
    return true;
  }

  RegistryHive& FHive;
  std::string_view FText;
  std::size_t FAt = 0;
  bool FUtf16Text = false;      // hex string data is UTF-16LE (a version 5 file)
  RegistryKey* FKey = nullptr;  // the key the value lines belong to, if any
};

RegistryHive::RegistryHive(std::string_view fileBytes) {
  std::string decoded;
  if (fileBytes.substr(0, 2) == "\xFF\xFE") {
    decoded = Utf16LeToUtf8(fileBytes.substr(2));
    fileBytes = decoded;
  } else if (fileBytes.substr(0, 3) == "\xEF\xBB\xBF") {
    fileBytes.remove_prefix(3);
  }
  Parser(*this, fileBytes).Run();
}

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
  const auto it = FValues.find(FoldAsciiCase(name));
  return it == FValues.end() ? nullptr : &it->second;
}

const RegistryKey* RegistryHive::FindKey(RegistryRoot root, std::string_view path) const {
  const KeyMap& keys = Keys(root);
  const std::string folded = FoldAsciiCase(path);
  if (const auto it = keys.find(folded); it != keys.end()) return &it->second;
  // A key with nothing of its own exists when a key below it is written (and the root
  // always does).
  static const RegistryKey empty;
  if (folded.empty()) return &empty;
  for (const auto& [key, values] : keys) {
    if (key.size() > folded.size() && key[folded.size()] == '\\' &&
        key.compare(0, folded.size(), folded) == 0)
      return &empty;
  }
  return nullptr;
}

std::vector<std::string> RegistryHive::SubKeyNames(RegistryRoot root, std::string_view path) const {
  // The prefix that a key below `path` starts with, folded ("" below the root).
  std::string prefix = FoldAsciiCase(path);
  if (!prefix.empty()) prefix += '\\';
  // Folded name -> spelling; of several spellings of one name the smallest is kept, so
  // that the answer does not depend on the order of the map.
  std::unordered_map<std::string, std::string> names;
  for (const auto& [key, entry] : Keys(root)) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
    const std::size_t end = key.find('\\', prefix.size());
    const std::size_t length = (end == std::string::npos ? key.size() : end) - prefix.size();
    if (length == 0) continue;  // "a\\b" names no subkey
    std::string spelling = entry.FPath.substr(prefix.size(), length);
    const auto [it, added] = names.try_emplace(key.substr(prefix.size(), length), spelling);
    if (!added && spelling < it->second) it->second = std::move(spelling);
  }
  std::vector<std::pair<std::string, std::string>> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> result;
  result.reserve(sorted.size());
  for (auto& [folded, name] : sorted) result.push_back(std::move(name));
  return result;
}

std::string RegistryValueText(const RegistryValue& value, const std::string& name) {
  if (value.Data.empty()) return {};
  if (value.Kind != regkind::String && value.Kind != regkind::ExpandString)
    throw ERegistryException(FormatMessage1("Invalid data type for '%s'", name));
  return value.Data.substr(0, value.Data.find('\0'));
}

}  // namespace platform
