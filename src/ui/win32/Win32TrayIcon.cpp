// The notification-area icon: Shell_NotifyIconW on a hidden top-level window of its own.
// The window is a real top-level window (not a message-only one) so that it receives
// "TaskbarCreated" and can add the icon again when the shell restarts.

#include <algorithm>
#include <cstring>

#include "platform/TextLength.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"
#include "ui/win32/Win32Ui.h"

namespace ui::win32 {

namespace {

constexpr UINT CallbackMessage = WM_APP + 2;
constexpr UINT IconId = 1;
constexpr const wchar_t* WindowClass = L"TarvelLauncherTrayWindow";

class Win32TrayIcon : public TrayIconPeer {
 public:
  Win32TrayIcon(BackendHost& host, TLMDTrayIcon& owner, const platform::TIcon& icon,
                const std::string& tip)
      : FHost(host), FOwner(owner), FTaskbarCreated(RegisterWindowMessageW(L"TaskbarCreated")) {
    const wchar_t* cls =
        RegisterWindowClass(WindowClass, &PeerWindowProcedure<Win32TrayIcon>, nullptr);
    FWindow.Reset(CreateWindowExW(0, cls, platform::win32::Wide(FHost.Title()).c_str(),
                                  WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this));
    SetTipText(tip);
    MakeIcon(icon);
    Notify(NIM_ADD);
  }

  ~Win32TrayIcon() override {
    Notify(NIM_DELETE);
    FWindow.Reset();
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
    // The tip field of the first notification record holds 63 UTF-16 units and a NUL; a
    // character of two units that does not fit is left out whole.
    FTip = platform::win32::Wide(
        platform::CutText(tip, std::min<std::size_t>(TLMDTrayIcon::MaxTipChars, 63)));
  }

  void MakeIcon(const platform::TIcon& icon) {
    HICON made = CreateSmallIconFromIcoBytes(icon.Bytes());
    // The shell copies the image: the icon shown before can go.
    FIcon.Reset(made);
  }

  bool Notify(DWORD action) {
    if (FWindow.Get() == nullptr) return false;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = FWindow.Get();
    data.uID = IconId;
    if (action != NIM_DELETE) {
      data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
      data.uCallbackMessage = CallbackMessage;
      data.hIcon = FIcon.Get() != nullptr ? FIcon.Get()
                                          : LoadIconW(nullptr, SystemResourceW(IDI_APPLICATION));
      const std::size_t room = sizeof data.szTip / sizeof data.szTip[0] - 1;
      std::memcpy(data.szTip, FTip.data(), std::min(FTip.size(), room) * sizeof(wchar_t));
    }
    return Shell_NotifyIconW(action, &data) != FALSE;
  }

  // The menu opens on the press of the right button, at the mouse pointer. The window
  // comes to the foreground first, so that the menu closes when the user clicks elsewhere.
  void ShowMenu() {
    TPopupMenu* popup = FOwner.PopupMenu;
    if (popup == nullptr) return;
    const MenuHandle menu(CreatePopupMenu());
    if (!menu.Valid()) return;
    std::vector<TMenuItem*> items;
    for (TMenuItem* item : popup->Items) {
      if (item == nullptr || !item->Visible) continue;
      items.push_back(item);
      if (item->IsSeparator())
        AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
      else
        AppendMenuW(menu.Get(), MF_STRING, items.size(),
                    platform::win32::Wide(item->Caption).c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(FWindow.Get());
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         at.x, at.y, 0, FWindow.Get(), nullptr));
    // Lets the menu close properly when it is opened again right away.
    PostMessageW(FWindow.Get(), WM_NULL, 0, 0);
    if (chosen >= 1 && chosen <= items.size()) FHost.Dispatch(items[chosen - 1]->OnClick);
  }

  friend LRESULT CALLBACK PeerWindowProcedure<Win32TrayIcon>(HWND, UINT, WPARAM, LPARAM);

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
    return DefWindowProcW(window, message, wParam, lParam);
  }

  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  const UINT FTaskbarCreated;
  WindowHandle FWindow;
  IconHandle FIcon;
  std::wstring FTip;
};

}  // namespace

std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(BackendHost& host, TLMDTrayIcon& owner,
                                                 const platform::TIcon& icon,
                                                 const std::string& tip) {
  return std::make_unique<Win32TrayIcon>(host, owner, icon, tip);
}

}  // namespace ui::win32
