// The pieces of the win32 toolkit backend: the notification-area icon, the form window
// and the icon image, each in its own file. Included only by files in this folder.
#pragma once

#include <memory>
#include <string_view>

#include "platform/UniqueHandle.h"
#include "platform/win32/Win32.h"
#include "ui/Backend.h"
// after windows.h
#include <shellapi.h>

namespace ui::win32 {

// The private message that wakes the message loop (posted to the application window).
constexpr UINT WakeMessage = WM_APP + 1;

// The owners of the toolkit's handles, each null when it holds nothing. A handle type
// of its own for each (STRICT), ended by its own function.
inline void DestroyHandle(HICON icon) {
  DestroyIcon(icon);
}
inline void DestroyHandle(HWND window) {
  DestroyWindow(window);
}
inline void DestroyHandle(HMENU menu) {
  DestroyMenu(menu);
}
inline void DestroyHandle(HFONT font) {
  DeleteObject(font);
}
template <typename H>
struct ToolkitHandleTraits {
  using Handle = H;
  static H Invalid() { return nullptr; }
  static void Close(H handle) { DestroyHandle(handle); }
};
using IconHandle = platform::UniqueHandle<ToolkitHandleTraits<HICON>>;
using WindowHandle = platform::UniqueHandle<ToolkitHandleTraits<HWND>>;
using MenuHandle = platform::UniqueHandle<ToolkitHandleTraits<HMENU>>;
using FontHandle = platform::UniqueHandle<ToolkitHandleTraits<HFONT>>;

// An icon of the size `width` x `height` made from the bytes of an ICO file: the entry
// that fits that size best. Null when the bytes hold no usable image.
HICON CreateIconFromIcoBytes(std::string_view bytes, int width, int height);
// The notification icon's image: the entry that fits the small-icon size at the system
// DPI (SM_CXSMICON: 16 pixels at 96 DPI, 32 at 192), the DPI of the taskbar.
HICON CreateSmallIconFromIcoBytes(std::string_view bytes);

// The window procedure of a class whose windows each belong to a `Peer`: the peer,
// handed as CreateWindowExW's creation parameter, is kept in the window's user data and
// gets every later message through its Handle(window, message, wParam, lParam); a
// message before that, or after the peer is gone, goes to DefWindowProcW. Handlers
// report their own errors (the host's Dispatch); nothing may unwind through the
// system's window code, so anything else that is thrown ends the message there.
template <typename Peer>
LRESULT CALLBACK PeerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* peer = reinterpret_cast<Peer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return peer->Handle(window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

// A system resource id (IDC_ARROW, IDI_APPLICATION: small numbers in a pointer) for the
// ...W functions; without UNICODE the headers spell them for the ...A ones.
inline const wchar_t* SystemResourceW(const char* id) {
  return reinterpret_cast<const wchar_t*>(id);
}

// Registers a window class once per process; returns its name. Every window of the
// backend is a Unicode window (RegisterClassExW, CreateWindowExW): its texts are UTF-16,
// converted from the toolkit's UTF-8 with platform::win32::Wide.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);

// The peers of the backend over `host`, which outlives them.
std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(BackendHost& host, TLMDTrayIcon& owner,
                                                 const platform::TIcon& icon,
                                                 const std::string& tip);
// A hidden top-level window owns the form's window, so that it gets no taskbar button.
std::unique_ptr<FormPeer> CreateFormPeer(BackendHost& host, TForm& owner, HWND ownerWindow);

}  // namespace ui::win32
