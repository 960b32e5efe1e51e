// The trace's output on Windows: the file through CreateFileW, a console through
// WriteConsoleW, and the parent's console for a launcher started from one.
#include "platform/TraceOutput.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

#include "platform/win32/Win32.h"

namespace platform {

bool AppendToTraceFile(const std::string& path, std::string_view lines) {
  // With only FILE_APPEND_DATA every write goes to the end of the file, as O_APPEND.
  win32::KernelHandle file(CreateFileW(win32::Wide(path).c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  while (!lines.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(lines.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.Get(), lines.data(), chunk, &written, nullptr) || written == 0)
      return false;
    lines.remove_prefix(written);
  }
  return true;
}

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

void WriteToStandardError(std::string_view lines) {
  std::fflush(stderr);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(err)) {
    const std::wstring wide = win32::Wide(lines);
    DWORD written = 0;
    if (WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) return;
  }
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  std::fflush(stderr);
}

void AttachTraceConsole() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err != nullptr && err != INVALID_HANDLE_VALUE && GetFileType(err) != FILE_TYPE_UNKNOWN)
    return;  // standard error goes somewhere already
  // ERROR_ACCESS_DENIED: the process has a console already (Wine gives a desktop program
  // its parent's), which serves as well.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
    return;  // started from no console
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  // The console is standard error for the rest of the process, for the system's handle
  // (a runtime library loaded later takes it from there) and the C runtime's alike. The
  // handle is never closed.
  SetStdHandle(STD_ERROR_HANDLE, console);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
  if (fd >= 0 && fd != 2) _dup2(fd, 2);
}

}  // namespace platform
