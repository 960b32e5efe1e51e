// The notification icon's menu, driven for real under Wine: the icon's window gets the
// right-button press the shell sends, the real popup menu opens, and the test walks it
// with the keyboard as a user would, from another thread, then checks which handler
// ran. Needs a display (DISPLAY set); without one Wine makes no windows and the test is
// skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Icon.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopBackend.h"
#include "platform/ui/Menus.h"
#include "platform/ui/TrayIcon.h"
#include "platform/win32/Win32.h"

namespace {

// The icon window's callback message and the icon's id (TrayIconWin32.cpp).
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

// Whether a plain window can be made (Wine makes none without a display).
bool WineMakesWindows() {
  HWND probe = CreateWindowExA(0, "STATIC", "probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

class Win32TrayMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool initialized = false;
    if (!initialized) {
      int argc = 1;
      static char program[] = "win32_tests";
      static char* argv[] = {program, nullptr};
      ui::Application.Initialize(argc, argv, [&argc](ui::BackendHost& host) {
        std::string whyNot;
        return ui::CreateDesktopBackend(host, argc, argv, whyNot);
      });
      ui::Application.SetTitle("TarvelLauncher");
      initialized = true;
    }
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
  if (!WineMakesWindows()) GTEST_SKIP() << "no display: Wine makes no windows";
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

}  // namespace
