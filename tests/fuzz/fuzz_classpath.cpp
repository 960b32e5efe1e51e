// Random text as class path lists and entries: the first byte picks AddList or AddEntry
// for each piece of the input (pieces split at NUL). Afterwards the list must keep its
// promises: no entry twice, every entry a full path without a trailing delimiter (but the
// root), and a text that joins exactly the entries, newest first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "javahost/ClassPath.h"
#include "platform/PathRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned modes = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  TClassPath path;
  std::size_t at = 0;
  for (unsigned piece = 0; at <= text.size(); ++piece) {
    std::size_t end = text.find('\0', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string part(text.substr(at, end - at));
    if (modes >> (piece % 8) & 1)
      path.AddEntry(part);
    else
      path.AddList(part);
    at = end + 1;
  }

  const std::vector<std::string> entries = path.Entries();
  if (entries.size() != path.Count()) std::abort();
  std::set<std::string> seen;
  std::string expected;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const std::string& entry = *it;
    if (entry.empty() || !seen.insert(platform::ClassPathEntryKey(entry)).second) std::abort();
    if (entry.front() != platform::PathDelim) std::abort();  // the current directory exists
    if (entry.size() > 1 && entry.back() == platform::PathDelim) std::abort();
    if (!expected.empty()) expected += platform::PathListSep;
    expected += entry;
  }
  if (path.AsText() != expected) std::abort();
  return 0;
}
