// Windows: the launcher's UTF-8 goes to Java through UTF-16, each unit written as
// modified UTF-8; to the VM's options in the ANSI code page, which is UTF-8 where the
// manifest's code page is honoured.
#include "javahost/JavaText.h"

#include <climits>

#include "platform/PathRules.h"
#include "platform/Trace.h"
#include "platform/Utf16Text.h"
#include "platform/win32/Win32.h"

namespace javahost {

std::string ToJavaText(std::string_view text) {
  return Utf16ToModifiedUtf8(platform::Utf8ToUtf16(text));
}

namespace {

bool AnsiIsUtf8() {
  return GetACP() == CP_UTF8;
}

// `text` in the ANSI code page; `lossless` tells whether every character was there.
// No best fit: a look-alike would name another file.
std::string ToAnsi(std::string_view text, bool& lossless) {
  lossless = true;
  const std::wstring wide = platform::win32::Wide(text);
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int units = static_cast<int>(wide.size());
  BOOL replaced = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0,
                                       nullptr, &replaced);
  if (size <= 0) {
    lossless = false;
    return std::string(text.size(), '?');
  }
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, ansi.data(), size, nullptr,
                      &replaced);
  lossless = !replaced;
  return ansi;
}

// The 8.3 short name of the file or directory `path`, or empty text when its volume
// keeps none.
std::string ShortName(const std::string& path) {
  const std::wstring wide = platform::win32::Wide(path);
  std::wstring shortName(wide.size() + 1, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD got =
        GetShortPathNameW(wide.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (got == 0) return {};
    if (got < shortName.size()) {
      shortName.resize(got);
      return platform::win32::Narrow(shortName);
    }
    shortName.assign(got, L'\0');
  }
  return {};
}

// One class path entry in the ANSI code page: by its short name when its own name does
// not fit.
std::string EntryToAnsi(const std::string& entry) {
  bool lossless = true;
  std::string ansi = ToAnsi(entry, lossless);
  if (lossless) return ansi;
  const std::string shortName = ShortName(entry);
  if (!shortName.empty()) {
    std::string shortAnsi = ToAnsi(shortName, lossless);
    if (lossless) return shortAnsi;
  }
  platform::Trace("vm", "class path entry " + entry +
                            ": the ANSI code page cannot hold its name and it has no short "
                            "name that it can; the VM gets it with those characters as ?");
  return ansi;
}

}  // namespace

std::string ToVMText(std::string_view text) {
  if (AnsiIsUtf8()) return std::string(text);
  bool lossless = true;
  return ToAnsi(text, lossless);
}

std::string ClassPathToVMText(std::string_view classPath) {
  if (AnsiIsUtf8()) return std::string(classPath);
  platform::Trace("vm", "the ANSI code page is " + std::to_string(GetACP()) +
                            ", not UTF-8 (the system did not take the manifest's): the VM's "
                            "options go in it, a class path entry it cannot hold by its short "
                            "name");
  std::string text;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = classPath.find(platform::PathListSep, start);
    text += EntryToAnsi(std::string(classPath.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    text += platform::PathListSep;
    start = end + 1;
  }
  return text;
}

}  // namespace javahost
