// The window of a form (the About window): a fixed single frame with a close box only,
// centred on the screen, with its memos as EDIT controls and its buttons as BUTTON
// controls in the form's font. The form's sizes and font height are pixels at 96 DPI:
// the window lays them out at the DPI of its monitor, and again when it is moved to a
// monitor of another DPI (WM_DPICHANGED). The close box hides the window; it is
// destroyed with the form.
#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/win32/Win32Dpi.h"
#include "ui/win32/Win32Ui.h"

namespace ui::win32 {

namespace {

using platform::win32::Wide;

constexpr const wchar_t* WindowClass = L"TarvelLauncherForm";
constexpr int FirstButtonId = 100;
constexpr DWORD FrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

std::string MemoText(const TMemo& memo) {
  std::string text;
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += memo.Lines[i];
  }
  return text;
}

// The form's font at `dpi`.
HFONT MakeFont(const TForm& form, UINT dpi) {
  if (form.FontName.empty()) return nullptr;
  // The form's font height is the character height in pixels (at 96 DPI), which
  // CreateFont takes as a negative height.
  return CreateFontW(-ScaleForDpi(form.FontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(form.FontName).c_str());
}

// A control and its place in the form at 96 DPI.
struct PlacedControl {
  HWND Control;
  int Left, Top, Width, Height;
};

class Win32Form : public FormPeer {
 public:
  Win32Form(BackendHost& host, TForm& owner, HWND ownerWindow) : FHost(host), FOwner(owner) {
    const wchar_t* cls = RegisterWindowClass(WindowClass, &PeerWindowProcedure<Win32Form>,
                                             GetSysColorBrush(COLOR_BTNFACE));
    // Made on the primary monitor first: its DPI, and so its size, is known once it exists.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    FWindow.Reset(CreateWindowExW(0, cls, Wide(owner.Caption()).c_str(), FrameStyle, 0, 0,
                                  owner.ClientWidth, owner.ClientHeight, ownerWindow, nullptr,
                                  instance, this));
    const HWND window = FWindow.Get();
    if (window == nullptr) return;

    for (const TMemo* memo : owner.Memos) {
      DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL;
      if (memo->Centered) style |= ES_CENTER;
      if (memo->ReadOnly) style |= ES_READONLY;
      if (!memo->Enabled) style |= WS_DISABLED;
      const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(MemoText(*memo)).c_str(),
                                        style, memo->Left, memo->Top, memo->Width, memo->Height,
                                        window, nullptr, instance, nullptr);
      if (edit != nullptr)
        FControls.push_back({edit, memo->Left, memo->Top, memo->Width, memo->Height});
    }
    for (std::size_t i = 0; i < owner.Buttons.size(); ++i) {
      const TButton* button = owner.Buttons[i];
      const HWND control = CreateWindowExW(
          0, L"BUTTON", Wide(button->Caption).c_str(),
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
          button->Left, button->Top, button->Width, button->Height, window,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstButtonId + i)), instance, nullptr);
      if (control != nullptr)
        FControls.push_back({control, button->Left, button->Top, button->Width, button->Height});
    }

    // Centred on the screen at its own DPI.
    const SIZE size = LayOut(WindowDpi(window));
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void SetCaption(const std::string& caption) override {
    if (FWindow.Get() != nullptr) SetWindowTextW(FWindow.Get(), Wide(caption).c_str());
  }

  void Show() override {
    const HWND window = FWindow.Get();
    if (window == nullptr) return;
    ShowWindow(window, SW_SHOW);
    BringWindowToTop(window);
    SetForegroundWindow(window);
  }

  void Hide() override {
    if (FWindow.Get() != nullptr) ShowWindow(FWindow.Get(), SW_HIDE);
  }

  HWND Window() const { return FWindow.Get(); }

 private:
  // Sizes the window, places its controls and makes its font for `dpi`; returns the
  // window's size. An edge at x pixels at 96 DPI lies at x scaled, so that controls
  // that line up at 96 DPI still do.
  SIZE LayOut(UINT dpi) {
    const HWND window = FWindow.Get();
    const int clientWidth = ScaleForDpi(FOwner.ClientWidth, dpi);
    const int clientHeight = ScaleForDpi(FOwner.ClientHeight, dpi);
    SIZE size = WindowSizeForClient(clientWidth, clientHeight, FrameStyle, dpi);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame the system draws is not the one computed for that DPI (a system
    // that draws every frame at its own DPI), the client area is made exact by its
    // difference.
    RECT client{};
    GetClientRect(window, &client);
    if (client.right != clientWidth || client.bottom != clientHeight) {
      size.cx += clientWidth - client.right;
      size.cy += clientHeight - client.bottom;
      SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FontHandle font(MakeFont(FOwner, dpi));
    for (const PlacedControl& c : FControls) {
      const int left = ScaleForDpi(c.Left, dpi);
      const int top = ScaleForDpi(c.Top, dpi);
      SetWindowPos(c.Control, nullptr, left, top, ScaleForDpi(c.Left + c.Width, dpi) - left,
                   ScaleForDpi(c.Top + c.Height, dpi) - top, SWP_NOZORDER | SWP_NOACTIVATE);
      if (font.Get() != nullptr)
        SendMessageW(c.Control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    }
    // The controls use the new font now; the old one can go.
    if (font.Get() != nullptr) FFont = std::move(font);
    return size;
  }

  friend LRESULT CALLBACK PeerWindowProcedure<Win32Form>(HWND, UINT, WPARAM, LPARAM);

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CLOSE:
        // The close box hides the window; the form lives on.
        ShowWindow(window, SW_HIDE);
        MarkHidden(FOwner);
        return 0;
      case WM_ACTIVATE:
        // As a dialog does, the window hands the focus to a control:
        // the one that had it last, else the first tab stop (the Ok button of the
        // About window, so that Enter and Space answer it).
        if (LOWORD(wParam) == WA_INACTIVE) {
          const HWND focus = GetFocus();
          if (focus != nullptr && IsChild(window, focus)) FFocus = focus;
        } else if (HIWORD(wParam) == 0) {
          HWND target = FFocus;
          if (target == nullptr || !IsChild(window, target) || !IsWindowEnabled(target))
            target = GetNextDlgTabItem(window, nullptr, FALSE);
          SetFocus(target != nullptr ? target : window);
        }
        return 0;
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
          const auto index = static_cast<std::size_t>(LOWORD(wParam)) - FirstButtonId;
          if (LOWORD(wParam) >= FirstButtonId && index < FOwner.Buttons.size())
            FHost.Dispatch(FOwner.Buttons[index]->OnClick);
          return 0;
        }
        break;
      case WM_DPICHANGED: {
        // Moved to a monitor of another DPI: laid out anew, at the place Windows
        // suggests (which keeps the window where it was dragged to).
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        LayOut(LOWORD(wParam));
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_CTLCOLORSTATIC: {
        // A read-only or disabled memo keeps a memo's window colour (the system would
        // paint it in the form's colour); a disabled one has greyed text.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const HWND control = reinterpret_cast<HWND>(lParam);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  BackendHost& FHost;
  TForm& FOwner;
  HWND FFocus = nullptr;  // the control that had the focus when the window was left
  std::vector<PlacedControl> FControls;
  FontHandle FFont;
  WindowHandle FWindow;
};

}  // namespace

std::unique_ptr<FormPeer> CreateFormPeer(BackendHost& host, TForm& owner, HWND ownerWindow) {
  return std::make_unique<Win32Form>(host, owner, ownerWindow);
}

}  // namespace ui::win32
