// The notification icon's menu, driven for real under Wine: the icon's window gets the
// right-button press the shell sends, the real popup menu opens, and the test walks it
// with the keyboard as a user would, from another thread, then checks which handler
// ran; and the tip given to the icon is read back from the shell's own tooltip for it.
// Needs a display (DISPLAY set); without one Wine makes no windows and the tests are
// skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "Win32Desktop.h"
#include "platform/Icon.h"
#include "platform/win32/Win32.h"
#include "ui/Application.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"

// The tooltip messages, after the Windows API they build on.
#include <commctrl.h>
#include "support/Skip.h"

namespace {

using testsupport::WineMakesWindows;

// The icon window's callback message and the icon's id (Win32TrayIcon.cpp).
constexpr UINT TrayCallbackMessage = WM_APP + 2;
constexpr UINT TrayIconId = 1;

// The open popup menu's window, waited for up to 10 s; null when none opened.
HWND WaitForMenuWindow() {
  for (int i = 0; i < 1000; ++i) {
    if (HWND menu = FindWindowA("#32768", nullptr); menu != nullptr && IsWindowVisible(menu))
      return menu;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

// A block of memory in another process, freed with it.
class RemoteBlock {
 public:
  RemoteBlock(HANDLE process, std::size_t size)
      : FProcess(process),
        FAddress(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
  }
  ~RemoteBlock() {
    if (FAddress != nullptr) VirtualFreeEx(FProcess, FAddress, 0, MEM_RELEASE);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;
  char* Get() const { return static_cast<char*>(FAddress); }

 private:
  HANDLE FProcess;
  void* FAddress;
};

// The texts of the tooltip controls the shell keeps for its notification icons, read in
// the shell's own memory (a tooltip's messages carry pointers into the process that
// answers them). Empty while the shell has no tray window.
std::vector<std::string> ShellTips() {
  std::vector<std::string> texts;
  HWND shell = FindWindowA("Shell_TrayWnd", nullptr);
  DWORD shellProcess = 0;
  if (shell == nullptr || GetWindowThreadProcessId(shell, &shellProcess) == 0) return texts;
  struct Search {
    DWORD process;
    std::vector<HWND> tooltips;
  } search{shellProcess, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& found = *reinterpret_cast<Search*>(context);
        char className[64] = {};
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == found.process && GetClassNameA(window, className, sizeof className) > 0 &&
            std::string(className) == TOOLTIPS_CLASSA)
          found.tooltips.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  const platform::win32::KernelHandle process(
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, shellProcess));
  if (!process.Valid()) return texts;
  // A tool's text is copied whole, up to the tooltip's own limit of 1024 characters.
  constexpr std::size_t TextChars = 1024;
  const RemoteBlock block(process.Get(), sizeof(TTTOOLINFOW) + TextChars * sizeof(WCHAR));
  if (block.Get() == nullptr) return texts;
  char* remoteInfo = block.Get();
  auto* remoteText = reinterpret_cast<WCHAR*>(block.Get() + sizeof(TTTOOLINFOW));
  const auto send = [](HWND window, UINT message, WPARAM wParam, const void* lParam) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, message, wParam, reinterpret_cast<LPARAM>(lParam),
                               SMTO_ABORTIFHUNG, 5000, &result) != 0 &&
           result != 0;
  };
  for (HWND tooltip : search.tooltips) {
    const auto tools = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int tool = 0; tool < tools; ++tool) {
      TTTOOLINFOW info{};
      info.cbSize = sizeof info;
      if (!WriteProcessMemory(process.Get(), remoteInfo, &info, sizeof info, nullptr) ||
          !send(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(tool), remoteInfo) ||
          !ReadProcessMemory(process.Get(), remoteInfo, &info, sizeof info, nullptr))
        continue;
      const WCHAR none = L'\0';
      info.lpszText = remoteText;
      if (!WriteProcessMemory(process.Get(), remoteText, &none, sizeof none, nullptr) ||
          !WriteProcessMemory(process.Get(), remoteInfo, &info, sizeof info, nullptr))
        continue;
      send(tooltip, TTM_GETTEXTW, TextChars, remoteInfo);
      std::vector<WCHAR> text(TextChars, L'\0');
      if (!ReadProcessMemory(process.Get(), remoteText, text.data(),
                             (TextChars - 1) * sizeof(WCHAR), nullptr))
        continue;
      texts.push_back(platform::win32::Narrow(text.data()));
    }
  }
  return texts;
}

// Whether the shell shows `tip` for one of its icons within 10 s; `seen` is what it
// showed last.
bool ShellShowsTip(const std::string& tip, std::vector<std::string>& seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    seen = ShellTips();
    for (const std::string& text : seen)
      if (text == tip) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

class Win32TrayMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InitializeDesktopApplication("win32_tests");
    ui::Application.SetTitle("TarvelLauncher");
    // The launcher's menu: two separators, a hidden item between them.
    FItems = {{"Edit Logs", true}, {"Edit Configuration", true},
              {"-", true},         {"Restart", false},
              {"About", true},     {"-", true},
              {"Exit", true}};
    for (Item& item : FItems) {
      item.Menu.Caption = item.Caption;
      item.Menu.Visible = item.Visible;
      item.Menu.OnClick = [this, &item] { FRan += item.Caption + ";"; };
      FPopup.Items.push_back(&item.Menu);
    }
    FTray.PopupMenu = &FPopup;
    FTray.SetActive(true);
  }
  void TearDown() override { FTray.SetActive(false); }

  // Opens the menu as the shell does on a right-button press and, from another thread,
  // presses Down `downs` times and then Return in it. The captions the open menu showed
  // are kept in FShown.
  void ChooseWithKeys(int downs) {
    HWND tray = FindWindowA("TarvelLauncherTrayWindow", "TarvelLauncher");
    ASSERT_NE(tray, nullptr);
    std::atomic<bool> opened{false};
    std::thread user([&] {
      HWND menu = WaitForMenuWindow();
      if (menu == nullptr) return;
      opened = true;
      if (auto handle = reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0))) {
        for (int i = 0; i < GetMenuItemCount(handle); ++i) {
          char caption[64] = {};
          GetMenuStringA(handle, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
          FShown.push_back(*caption != '\0' ? caption : "-");
        }
      }
      for (int i = 0; i < downs; ++i) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
    });
    // Runs the menu's own loop until it closes.
    SendMessageA(tray, TrayCallbackMessage, TrayIconId, WM_RBUTTONDOWN);
    user.join();
    ASSERT_TRUE(opened) << "no popup menu opened";
  }

  struct Item {
    Item(const char* caption, bool visible) : Caption(caption), Visible(visible) {}
    std::string Caption;
    bool Visible;
    ui::TMenuItem Menu;
  };
  std::vector<Item> FItems;
  ui::TPopupMenu FPopup;
  ui::TLMDTrayIcon FTray;
  std::string FRan;
  std::vector<std::string> FShown;
};

// Each item reached by the keyboard runs its own handler; separators are passed over
// and the hidden item is not in the menu.
TEST_F(Win32TrayMenu, EachItemRunsItsOwnHandler) {
  if (!WineMakesWindows()) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  const struct {
    int downs;
    const char* ran;
  } cases[] = {{1, "Edit Logs;"}, {2, "Edit Configuration;"}, {3, "About;"}, {4, "Exit;"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ran);
    FRan.clear();
    FShown.clear();
    ChooseWithKeys(c.downs);
    EXPECT_EQ(FRan, c.ran);
    EXPECT_EQ(FShown, (std::vector<std::string>{"Edit Logs", "Edit Configuration", "-", "About",
                                                "-", "Exit"}));
  }
}

// The tip reaches the shell with the icon and again when it changes: the shell's own
// tooltip for the icon holds it, as written, whatever its characters; a tip of more than
// 63 UTF-16 units shows its first 63, a character of two units left out whole.
TEST_F(Win32TrayMenu, TheShellShowsTheTip) {
  if (!WineMakesWindows()) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  const std::string pid = std::to_string(GetCurrentProcessId());
  const std::string first = "Tarvel tip at start " + pid;
  FTray.SetActive(false);
  FTray.SetHint(first);
  FTray.SetActive(true);
  std::vector<std::string> seen;
  ASSERT_TRUE(ShellShowsTip(first, seen)) << "the shell's tips: " << ::testing::PrintToString(seen);

  const std::string tomato = "\xF0\x9F\x8D\x85";  // U+1F345, two UTF-16 units
  const std::string unicode =
      "Pomodoro-Z\xC3\xA4hler \xC5\x81\xC3\xB3"
      "d\xC5\xBA \xE5\xBA\x94\xE7\x94\xA8 " +
      tomato + " " + pid;
  const std::string letters = "Tarvel " + pid + " " + std::string(62 - 8 - pid.size(), 'x');
  const struct {
    std::string hint, shown;
  } cases[] = {
      {unicode, unicode}, {letters + tomato, letters}, {letters + "y" + tomato, letters + "y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    FTray.SetHint(c.hint);
    EXPECT_TRUE(ShellShowsTip(c.shown, seen))
        << "the shell's tips: " << ::testing::PrintToString(seen);
  }
}

}  // namespace
