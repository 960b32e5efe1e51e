// The win32 form window against the real window manager of Wine. Needs a display
// (DISPLAY set, e.g. under xvfb-run); without one Wine makes no windows and the tests
// are skipped.
#include <gtest/gtest.h>

#include <string>

#include "Win32Desktop.h"
#include "platform/win32/Win32.h"
#include "ui/Application.h"
#include "ui/Forms.h"

namespace {

using testsupport::ClassOf;
using testsupport::Pump;

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class Win32AboutWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InitializeDesktopApplication("win32_tests");
    FForm.SetCaption("About - Tarvel UI test");
    FForm.ClientWidth = 494;
    FForm.ClientHeight = 182;
    FForm.FontName = "MS Sans Serif";
    FForm.FontHeight = 11;
    FMemo = {8, 8, 480, 137, true, true, false, {"line one", "line two"}};
    FOk.Left = 414;
    FOk.Top = 152;
    FOk.Width = 75;
    FOk.Height = 25;
    FOk.Caption = "Ok";
    FOk.OnClick = [this] { FForm.Hide(); };
    FForm.Memos = {&FMemo};
    FForm.Buttons = {&FOk};
  }

  HWND ShowAndFind() {
    FForm.Show();
    Pump();
    return FindWindowA("TarvelLauncherForm", FForm.Caption().c_str());
  }

  ui::TForm FForm;
  ui::TMemo FMemo;
  ui::TButton FOk;
};

TEST_F(Win32AboutWindow, LayoutFrameAndFont) {
  const HWND window = ShowAndFind();
  if (window == nullptr) GTEST_SKIP() << "no display: Wine makes no windows";

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 494);
  EXPECT_EQ(client.bottom - client.top, 182);

  HWND memo = nullptr;
  HWND button = nullptr;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == "Edit") memo = child;
    if (ClassOf(child) == "Button") button = child;
  }
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(button, nullptr);

  const RECT m = RectInParent(memo);
  EXPECT_EQ(m.left, 8);
  EXPECT_EQ(m.top, 8);
  EXPECT_EQ(m.right - m.left, 480);
  EXPECT_EQ(m.bottom - m.top, 137);
  const LONG memoStyle = GetWindowLongA(memo, GWL_STYLE);
  EXPECT_TRUE(memoStyle & ES_CENTER);
  EXPECT_TRUE(memoStyle & ES_READONLY);
  EXPECT_FALSE(IsWindowEnabled(memo));

  const RECT b = RectInParent(button);
  EXPECT_EQ(b.left, 414);
  EXPECT_EQ(b.top, 152);
  EXPECT_EQ(b.right - b.left, 75);
  EXPECT_EQ(b.bottom - b.top, 25);
  char text[16] = {};
  GetWindowTextA(button, text, sizeof text);
  EXPECT_STREQ(text, "Ok");

  // The form has the button face colour; the disabled, read-only memo keeps a memo's
  // window colour.
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const HDC formDc = GetDC(window);
  EXPECT_EQ(GetPixel(formDc, 3, 3), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(window, formDc);
  RECT inside{};
  GetClientRect(memo, &inside);
  const HDC memoDc = GetDC(memo);
  EXPECT_EQ(GetPixel(memoDc, 2, inside.bottom - 3), GetSysColor(COLOR_WINDOW));
  ReleaseDC(memo, memoDc);

  LOGFONTA font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0));
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(GetObjectA(handle, sizeof font, &font), 0);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(font.lfHeight, -11);
}

// The Ok button is the form's only control that takes the focus, so it has it once the
// window is shown: Enter or Space then answers Ok.
TEST_F(Win32AboutWindow, OkHasTheFocusAndOkAndTheCloseBoxHide) {
  const HWND window = ShowAndFind();
  if (window == nullptr) GTEST_SKIP() << "no display: Wine makes no windows";
  const HWND button = FindWindowExA(window, nullptr, "Button", "Ok");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetFocus(), button);

  SendMessageA(window, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(FForm.Visible());

  FForm.Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetFocus(), button);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  Pump();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(FForm.Visible());
}

}  // namespace
