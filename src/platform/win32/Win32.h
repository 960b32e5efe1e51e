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

#include "platform/UniqueHandle.h"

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

// A directory search (FindFirstFileA), closed with FindClose.
struct FindHandleTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// Calls `fill(buffer, size)` until the text fits: `fill` returns the length written
// (without the NUL) when it fits, else the size it needs (with the NUL), 0 on failure,
// as GetCurrentDirectoryA and its relatives do. Empty text on failure.
template <typename Fill>
std::string ReadSizedText(Fill fill) {
  std::string buffer;
  DWORD size = fill(nullptr, 0);
  for (int attempt = 0; size != 0 && attempt < 8; ++attempt) {
    buffer.assign(size, '\0');
    const DWORD got = fill(buffer.data(), size);
    if (got == 0) return {};
    if (got < size) {
      buffer.resize(got);
      return buffer;
    }
    size = got;  // grown between the two calls: try again with the new size
  }
  return {};
}

}  // namespace platform::win32
