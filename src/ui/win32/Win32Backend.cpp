// The win32 toolkit backend: message boxes, the shell starter and the message loop on
// the Windows API, with the notification-area icon and the form windows of this folder.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Starter.h"
#include "ui/DesktopBackend.h"
#include "ui/OneBoxAtATime.h"
#include "ui/win32/Win32Ui.h"

namespace ui {

namespace win32 {

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  static std::mutex lock;
  static std::unordered_map<std::wstring, bool> registered;
  std::lock_guard<std::mutex> guard(lock);
  if (!registered[name]) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = procedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursorW(nullptr, SystemResourceW(IDC_ARROW));
    cls.hIcon = LoadIconW(nullptr, SystemResourceW(IDI_APPLICATION));
    cls.hbrBackground = background;
    cls.lpszClassName = name;
    registered[name] = RegisterClassExW(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return name;
}

namespace {

constexpr const wchar_t* AppWindowClass = L"TarvelLauncherApplication";

// The application's hidden window: owner of the forms and the message boxes (so that
// they get no taskbar button of their own), of the shell's messages, and target of the
// loop's wake-up. It has no size and sits at the centre of the primary monitor's work
// area, so that a box centred on its owner is centred on the screen.
LRESULT CALLBACK AppWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WakeMessage) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

// A message box of the application's window, its texts in UTF-16.
int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBoxW(owner, platform::win32::Wide(text).c_str(),
                     platform::win32::Wide(caption).c_str(), type);
}

// While a message box is up, the thread's other top-level windows (the About window)
// are disabled and given back afterwards, as a box without an owner would do with
// MB_TASKMODAL; a box with an owner disables only that.
class TaskWindowsDisabled {
 public:
  TaskWindowsDisabled() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM self) -> BOOL {
          if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            reinterpret_cast<TaskWindowsDisabled*>(self)->FWindows.push_back(window);
            EnableWindow(window, FALSE);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
  }
  ~TaskWindowsDisabled() {
    for (HWND window : FWindows)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

 private:
  std::vector<HWND> FWindows;
};

class Win32Backend : public Backend {
 public:
  explicit Win32Backend(BackendHost& host) : FHost(host) {
    const wchar_t* cls = RegisterWindowClass(AppWindowClass, &AppWindowProcedure, nullptr);
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
      work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    FWindow.Reset(CreateWindowExW(0, cls, L"TarvelLauncher", WS_OVERLAPPED,
                                  (work.left + work.right) / 2, (work.top + work.bottom) / 2, 0, 0,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  }

  const char* Name() const override { return "win32"; }

  // True when a box of the launcher is open; it is then brought to the front.
  bool RaiseOpenBox() {
    if (!FBoxes.Open()) return false;
    // The box is the dialog window this thread shows for the hidden window.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM owner) -> BOOL {
          wchar_t cls[16] = {};
          if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) &&
              IsWindowVisible(window) && GetClassNameW(window, cls, 16) > 0 &&
              std::wstring(cls) == L"#32770") {
            SetForegroundWindow(window);
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(FWindow.Get()));
    return true;
  }

  // Shows `box` now, or after the open one when one is open (a message only).
  int Show(const OneBoxAtATime::Box& box) {
    if (RaiseOpenBox()) {
      FBoxes.Defer(box);
      return IDCANCEL;
    }
    return FBoxes.Run(
        box,
        [this](const OneBoxAtATime::Box& b) {
          const TaskWindowsDisabled others;
          return ShowBox(FWindow.Get(), b.Text, b.Caption,
                         static_cast<UINT>(b.Kind) | MB_TASKMODAL);
        },
        [this] { return FHost.Terminated(); });
  }

  // The boxes are owned by the hidden window (no taskbar button of their own) and
  // centred on the screen; task-modal, so that the launcher's other windows wait for
  // them. One at a time (OneBoxAtATime.h): the notification icon's menu still works
  // while a box is open, and a box opened from it is not opened inside the open one.
  void ShowMessage(const std::string& caption, const std::string& text) override {
    Show({MB_OK, caption, text});
  }

  void ShowErrorReport(const std::string& caption, const std::string& text) override {
    Show({MB_OK | MB_ICONERROR, caption, text});
  }

  bool ConfirmInformation(const std::string& caption, const std::string& text) override {
    // Escape and the close box answer Cancel; so does a confirmation asked while a box
    // is open.
    if (RaiseOpenBox()) return false;
    return Show({MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON1, caption, text}) == IDOK;
  }

  std::unique_ptr<TrayIconPeer> CreateTrayIcon(TLMDTrayIcon& owner, const platform::TIcon& icon,
                                               const std::string& tip) override {
    return CreateTrayIconPeer(FHost, owner, icon, tip);
  }

  std::unique_ptr<FormPeer> CreateForm(TForm& owner) override {
    return CreateFormPeer(FHost, owner, FWindow.Get());
  }

  void Start(const std::string& command, const std::string& parameters,
             const std::string& defaultDir) override {
    // The application's window owns any message the shell shows; a start that fails is
    // said in a plain message naming the file.
    const std::string why = platform::StartEditor(command, parameters, defaultDir, FWindow.Get());
    if (!why.empty())
      ShowMessage(FHost.Title(), platform::EditorNotStartedMessage(parameters, why));
  }

  void OpenAddress(const std::string& address) override {
    const std::string why = platform::OpenAddress(address, FWindow.Get());
    if (!why.empty()) ShowMessage(FHost.Title(), platform::AddressNotOpenedMessage(address, why));
  }

  void RunMessageLoop() override {
    MSG message;
    while (!FHost.Terminated()) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == 0 || got == -1) break;  // WM_QUIT, or no queue left
      // Tab, Enter and Escape in a form window.
      const HWND top = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
      if (top != nullptr && top != FWindow.Get() && IsDialogMessageW(top, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void Wake() override {
    if (FWindow.Get() != nullptr) PostMessageW(FWindow.Get(), WakeMessage, 0, 0);
  }

 private:
  BackendHost& FHost;
  WindowHandle FWindow;
  OneBoxAtATime FBoxes;
};

}  // namespace

}  // namespace win32

const char* DesktopBackendName() {
  return "win32";
}

std::unique_ptr<Backend> CreateDesktopBackend(BackendHost& host, int& /*argc*/, char** /*argv*/,
                                              std::string& /*whyNot*/) {
  // Windows always has its desktop; a window station without one still gets message
  // boxes and an icon that nobody sees.
  return std::make_unique<win32::Win32Backend>(host);
}

}  // namespace ui
