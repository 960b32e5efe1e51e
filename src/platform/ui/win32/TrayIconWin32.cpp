// The notification-area icon: Shell_NotifyIconA on a hidden top-level window of its own.
// The window is a real top-level window (not a message-only one) so that it receives
// "TaskbarCreated" and can add the icon again when the shell restarts.

#include <algorithm>
#include <cstring>

#include "platform/ui/Menus.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/win32/Win32Ui.h"

namespace ui::win32 {

namespace {

constexpr UINT CallbackMessage = WM_APP + 2;
constexpr UINT IconId = 1;
constexpr const char* WindowClass = "TarvelLauncherTrayWindow";

// Owns a popup menu (DestroyMenu).
class TMenuHandle {
 public:
  TMenuHandle() : FMenu(CreatePopupMenu()) {}
  ~TMenuHandle() {
    if (FMenu != nullptr) DestroyMenu(FMenu);
  }
  TMenuHandle(const TMenuHandle&) = delete;
  TMenuHandle& operator=(const TMenuHandle&) = delete;
  HMENU Get() const { return FMenu; }

 private:
  HMENU FMenu;
};

class Win32TrayIcon : public TrayIconPeer {
 public:
  Win32TrayIcon(BackendHost& host, TLMDTrayIcon& owner, const platform::TIcon& icon,
                const std::string& tip)
      : FHost(host), FOwner(owner), FTaskbarCreated(RegisterWindowMessageA("TaskbarCreated")) {
    const char* cls = RegisterWindowClass(WindowClass, &Win32TrayIcon::Procedure, nullptr);
    FWindow = std::make_unique<TWindowHandle>(
        CreateWindowExA(0, cls, FHost.Title().c_str(), WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                        GetModuleHandleA(nullptr), this));
    SetTipText(tip);
    MakeIcon(icon);
    Notify(NIM_ADD);
  }

  ~Win32TrayIcon() override {
    Notify(NIM_DELETE);
    FWindow.reset();
  }

  void SetTip(const std::string& tip) override {
    SetTipText(tip);
    Notify(NIM_MODIFY);
  }

  void SetIcon(const platform::TIcon& icon, const std::string& /*fileName*/) override {
    MakeIcon(icon);
    Notify(NIM_MODIFY);
  }

 private:
  void SetTipText(const std::string& tip) {
    // The tip field of the first notification record holds 63 characters and a NUL.
    FTip = tip.substr(0, std::min<std::size_t>(TLMDTrayIcon::MaxTipChars, 63));
  }

  void MakeIcon(const platform::TIcon& icon) {
    HICON made = CreateIconFromIcoBytes(icon.Bytes(), GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON));
    // The shell copies the image: the icon shown before can go.
    FIcon.Reset(made);
  }

  bool Notify(DWORD action) {
    if (FWindow->Get() == nullptr) return false;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = FWindow->Get();
    data.uID = IconId;
    if (action != NIM_DELETE) {
      data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
      data.uCallbackMessage = CallbackMessage;
      data.hIcon = FIcon.Get() != nullptr ? FIcon.Get() : LoadIconA(nullptr, IDI_APPLICATION);
      std::memcpy(data.szTip, FTip.data(), std::min(FTip.size(), sizeof data.szTip - 1));
    }
    return Shell_NotifyIconA(action, &data) != FALSE;
  }

  // The menu opens on the press of the right button, at the mouse pointer. The window
  // comes to the foreground first, so that the menu closes when the user clicks elsewhere.
  void ShowMenu() {
    TPopupMenu* popup = FOwner.PopupMenu;
    if (popup == nullptr) return;
    TMenuHandle menu;
    if (menu.Get() == nullptr) return;
    std::vector<TMenuItem*> items;
    for (TMenuItem* item : popup->Items) {
      if (item == nullptr || !item->Visible) continue;
      items.push_back(item);
      if (item->IsSeparator())
        AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
      else
        AppendMenuA(menu.Get(), MF_STRING, items.size(), item->Caption.c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(FWindow->Get());
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         at.x, at.y, 0, FWindow->Get(), nullptr));
    // Lets the menu close properly when it is opened again right away.
    PostMessageA(FWindow->Get(), WM_NULL, 0, 0);
    if (chosen >= 1 && chosen <= items.size()) FHost.Dispatch(items[chosen - 1]->OnClick);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CallbackMessage) {
      switch (LOWORD(lParam)) {
        case WM_RBUTTONDOWN:
          ShowMenu();
          break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          FHost.Dispatch(FOwner.OnDblClick);
          break;
        default:
          break;
      }
      return 0;
    }
    if (message == FTaskbarCreated && FTaskbarCreated != 0) {
      Notify(NIM_ADD);  // the shell has restarted
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32TrayIcon*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    try {
      return self->Handle(window, message, wParam, lParam);
    } catch (...) {
      // Handlers report their own errors (the host's Dispatch); nothing may unwind
      // through the system's window code.
      return 0;
    }
  }

  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  const UINT FTaskbarCreated;
  std::unique_ptr<TWindowHandle> FWindow;
  TIconHandle FIcon;
  std::string FTip;
};

}  // namespace

std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(BackendHost& host, TLMDTrayIcon& owner,
                                                 const platform::TIcon& icon,
                                                 const std::string& tip) {
  return std::make_unique<Win32TrayIcon>(host, owner, icon, tip);
}

}  // namespace ui::win32
