// The path rules that are the same on every platform; the others are in posix/ and
// win32/.
#include "platform/PathRules.h"

namespace platform {

std::vector<std::string_view> SplitPathList(std::string_view list) {
  std::vector<std::string_view> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(PathListSep, start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace platform
