// The system's ANSI code page through UTF-16 (MultiByteToWideChar). The launcher's
// manifest makes UTF-8 the process's own ANSI code page (GetACP, CP_ACP), so that the
// Java VM reads its options as UTF-8; files written in the ANSI code page were written in
// the system's, which the system locale names.
#include "platform/AnsiCodePage.h"

#include <climits>

#include "platform/win32/Win32.h"

namespace platform {

namespace {

UINT SystemAnsiCodePage() {
  wchar_t digits[8] = {};
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, digits, 8) > 0) {
    UINT codePage = 0;
    for (const wchar_t* d = digits; *d >= L'0' && *d <= L'9'; ++d)
      codePage = codePage * 10 + static_cast<UINT>(*d - L'0');
    // A locale of Unicode only names none (0).
    if (codePage != 0 && IsValidCodePage(codePage)) return codePage;
  }
  return GetACP();
}

}  // namespace

std::string AnsiToUtf8(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string(text);
  static const UINT codePage = SystemAnsiCodePage();
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return std::string(text);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), units);
  return win32::Narrow(wide);
}

}  // namespace platform
