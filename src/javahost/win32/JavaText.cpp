// Windows text is in the ANSI code page: text with bytes at or above 0x80 is read in it
// and written as modified UTF-8.
#include "javahost/JavaText.h"

#include <algorithm>
#include <climits>

#include "platform/win32/Win32.h"

namespace javahost {

std::string ToJavaText(std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string(text);
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return std::string(text);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), units);
  std::u16string utf16(wide.begin(), wide.end());
  return Utf16ToModifiedUtf8(utf16);
}

}  // namespace javahost
