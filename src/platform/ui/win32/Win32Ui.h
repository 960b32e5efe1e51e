// The pieces of the win32 toolkit backend: the notification-area icon, the form window
// and the icon image, each in its own file. Included only by files in this folder.
#pragma once

#include <memory>
#include <string_view>

#include "platform/UniqueHandle.h"
#include "platform/ui/Backend.h"
#include "platform/win32/Win32.h"
// after windows.h
#include <shellapi.h>

namespace ui::win32 {

// The private message that wakes the message loop (posted to the application window).
constexpr UINT WakeMessage = WM_APP + 1;

// The owners of the toolkit's handles, each null when it holds nothing.
struct IconTraits {
  using Handle = HICON;
  static HICON Invalid() { return nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};
struct WindowTraits {
  using Handle = HWND;
  static HWND Invalid() { return nullptr; }
  static void Close(HWND window) { DestroyWindow(window); }
};
struct MenuTraits {
  using Handle = HMENU;
  static HMENU Invalid() { return nullptr; }
  static void Close(HMENU menu) { DestroyMenu(menu); }
};
struct FontTraits {
  using Handle = HFONT;
  static HFONT Invalid() { return nullptr; }
  static void Close(HFONT font) { DeleteObject(font); }
};
using IconHandle = platform::UniqueHandle<IconTraits>;      // DestroyIcon
using WindowHandle = platform::UniqueHandle<WindowTraits>;  // DestroyWindow
using MenuHandle = platform::UniqueHandle<MenuTraits>;      // DestroyMenu
using FontHandle = platform::UniqueHandle<FontTraits>;      // DeleteObject

// An icon of the size `width` x `height` made from the bytes of an ICO file: the entry
// that fits that size best. Null when the bytes hold no usable image.
HICON CreateIconFromIcoBytes(std::string_view bytes, int width, int height);

// The window procedure of a class whose windows each belong to a `Peer`: the peer,
// handed as CreateWindowExA's creation parameter, is kept in the window's user data and
// gets every later message through its Handle(window, message, wParam, lParam); a
// message before that, or after the peer is gone, goes to DefWindowProcA. Handlers
// report their own errors (the host's Dispatch); nothing may unwind through the
// system's window code, so anything else that is thrown ends the message there.
template <typename Peer>
LRESULT CALLBACK PeerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* peer = reinterpret_cast<Peer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  try {
    return peer->Handle(window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

// Registers a window class once per process; returns its name.
const char* RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background);

// The peers of the backend over `host`, which outlives them.
std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(BackendHost& host, TLMDTrayIcon& owner,
                                                 const platform::TIcon& icon,
                                                 const std::string& tip);
// A hidden top-level window owns the form's window, so that it gets no taskbar button.
std::unique_ptr<FormPeer> CreateFormPeer(BackendHost& host, TForm& owner, HWND ownerWindow);

}  // namespace ui::win32
