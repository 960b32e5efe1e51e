// The Windows API for the win32 parts of the platform layer, and the owners of its
// handles. Included only by files in win32/ folders, never by a header of the core.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/UniqueHandle.h"
#include "platform/Utf16Text.h"

namespace platform::win32 {

// A kernel object handle (a file, a process), closed with CloseHandle. Both null and
// INVALID_HANDLE_VALUE hold nothing: the API gives either for a failure.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static bool IsValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// Text crosses into the Windows API here and only here: the launcher's UTF-8 as the
// UTF-16 of the ...W functions, and back. (wchar_t is a UTF-16 unit on Windows.)
inline std::wstring Wide(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  return std::wstring(units.begin(), units.end());
}
inline std::string Narrow(std::wstring_view text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}
// Text the API wrote with a terminating NUL.
inline std::string Narrow(const wchar_t* text) {
  return text == nullptr ? std::string() : Narrow(std::wstring_view(text));
}

// A directory search (FindFirstFileW), closed with FindClose.
struct FindHandleTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// Calls `fill(buffer, size)` until the text fits: `fill` returns the length written in
// UTF-16 units (without the NUL) when it fits, else the size it needs (with the NUL), 0
// on failure, as GetCurrentDirectoryW and its relatives do. The text as UTF-8; empty
// text on failure.
template <typename Fill>
std::string ReadSizedText(Fill fill) {
  std::wstring buffer;
  DWORD size = fill(nullptr, 0);
  for (int attempt = 0; size != 0 && attempt < 8; ++attempt) {
    buffer.assign(size, L'\0');
    const DWORD got = fill(buffer.data(), size);
    if (got == 0) return {};
    if (got < size) {
      buffer.resize(got);
      return Narrow(buffer);
    }
    size = got;  // grown between the two calls: try again with the new size
  }
  return {};
}

}  // namespace platform::win32
