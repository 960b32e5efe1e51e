// The pieces of the win32 toolkit backend: the notification-area icon, the form window
// and the icon image, each in its own file. Included only by files in this folder.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Backend.h"
#include "platform/win32/Win32.h"
// after windows.h
#include <shellapi.h>

namespace ui::win32 {

// The private message that wakes the message loop (posted to the application window).
constexpr UINT WakeMessage = WM_APP + 1;

// Owns an icon handle (DestroyIcon).
class TIconHandle {
 public:
  TIconHandle() = default;
  explicit TIconHandle(HICON icon) : FIcon(icon) {}
  ~TIconHandle() { Reset(); }
  TIconHandle(TIconHandle&& other) noexcept : FIcon(other.FIcon) { other.FIcon = nullptr; }
  TIconHandle& operator=(TIconHandle&& other) noexcept {
    if (this != &other) {
      Reset(other.FIcon);
      other.FIcon = nullptr;
    }
    return *this;
  }
  void Reset(HICON icon = nullptr) {
    if (FIcon != nullptr) DestroyIcon(FIcon);
    FIcon = icon;
  }
  HICON Get() const { return FIcon; }

 private:
  HICON FIcon = nullptr;
};

// Owns a window (DestroyWindow).
class TWindowHandle {
 public:
  TWindowHandle() = default;
  explicit TWindowHandle(HWND window) : FWindow(window) {}
  ~TWindowHandle() {
    if (FWindow != nullptr) DestroyWindow(FWindow);
  }
  TWindowHandle(const TWindowHandle&) = delete;
  TWindowHandle& operator=(const TWindowHandle&) = delete;
  HWND Get() const { return FWindow; }

 private:
  HWND FWindow = nullptr;
};

// An icon of the size `width` x `height` made from the bytes of an ICO file: the entry
// that fits that size best. Null when the bytes hold no usable image.
HICON CreateIconFromIcoBytes(std::string_view bytes, int width, int height);

// Registers a window class once per process; returns its name.
const char* RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background);

// The peers of the backend over `host`, which outlives them.
std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(BackendHost& host, TLMDTrayIcon& owner,
                                                 const platform::TIcon& icon,
                                                 const std::string& tip);
// A hidden top-level window owns the form's window, so that it gets no taskbar button.
std::unique_ptr<FormPeer> CreateFormPeer(BackendHost& host, TForm& owner, HWND ownerWindow);

}  // namespace ui::win32
