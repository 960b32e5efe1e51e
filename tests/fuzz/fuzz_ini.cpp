// Random bytes as a profile file: decode them (UTF-8, UTF-16 LE, the ANSI code page) and
// parse the text, then look up sections and keys whose names come from the text itself
// (so that look-ups hit as well as miss), and check the cap on every value found. A file
// read as UTF-8 or UTF-16 must give well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniDocument.h"
#include "platform/ProfileText.h"

namespace {

// Candidate names: the text of each line between '[' and ']', and before each '='.
std::vector<std::string_view> NamesIn(std::string_view text) {
  std::vector<std::string_view> names;
  std::size_t at = 0;
  while (at < text.size() && names.size() < 32) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (const auto open = line.find('['); open != std::string_view::npos) {
      const auto close = line.rfind(']');
      if (close != std::string_view::npos && close > open)
        names.push_back(line.substr(open + 1, close - open - 1));
    }
    if (const auto equals = line.find('='); equals != std::string_view::npos)
      names.push_back(line.substr(0, equals));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = platform::ProfileText(bytes);
  if (platform::DetectProfileEncoding(bytes) != platform::ProfileEncoding::AnsiCodePage &&
      platform::DetectProfileEncoding(text) == platform::ProfileEncoding::AnsiCodePage)
    std::abort();
  const platform::IniDocument ini(text);

  std::vector<std::string_view> names = NamesIn(text);
  names.push_back("");
  names.push_back("tarvel");
  names.push_back("MainClass");
  for (const std::string_view section : names) {
    ini.HasSection(section);
    for (const std::string_view key : names) {
      // No value is ever longer than the cap. (A value can be read from a section that
      // does not count as present: one whose first key line has no name.)
      const auto value = ini.Value(section, key);
      if (value && value->size() > platform::IniDocument::MaxValueChars) std::abort();
    }
  }
  return 0;
}
