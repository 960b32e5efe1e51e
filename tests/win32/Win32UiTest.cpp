// The win32 form window against the real window manager of Wine. Needs a display
// (DISPLAY set, e.g. under xvfb-run); without one Wine makes no windows and the tests
// are skipped. The window's sizes are those of the form at the DPI the test program runs
// at: 96, or what TARVEL_TEST_DPI says (Win32DpiTest runs these tests again at 144 and
// 192 DPI).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Win32Desktop.h"
#include "platform/win32/Win32.h"
#include "support/Skip.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace {

using testsupport::ClassOf;
using testsupport::Pump;
using testsupport::TestDpi;
using testsupport::WineMakesWindows;

// The About window's layout in pixels at one DPI: the client area, the memo's and the
// button's rectangles (left, top, width, height) and the font height.
struct Layout {
  UINT dpi;
  LONG clientWidth, clientHeight;
  LONG memo[4];
  LONG button[4];
  LONG fontHeight;
};

// The form's sizes at 96 DPI, and at 144 and 192 DPI: every edge scaled and rounded to
// the nearest pixel (8 + 137 = 145 becomes 217.5, so 218: the memo is 206 high).
constexpr Layout Layouts[] = {
    {96, 494, 182, {8, 8, 480, 137}, {414, 152, 75, 25}, -11},
    {144, 741, 273, {12, 12, 720, 206}, {621, 228, 113, 38}, -17},
    {192, 988, 364, {16, 16, 960, 274}, {828, 304, 150, 50}, -22},
};

const Layout* LayoutAt(UINT dpi) {
  for (const Layout& l : Layouts)
    if (l.dpi == dpi) return &l;
  return nullptr;
}

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window's child of `className`.
HWND ChildOf(HWND window, const char* className) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    if (ClassOf(child) == className) return child;
  return nullptr;
}

// The window's client area, its memo's and button's places and their font are `want`'s.
void ExpectLayout(HWND window, const Layout& want) {
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, want.clientWidth) << want.dpi << " DPI";
  EXPECT_EQ(client.bottom - client.top, want.clientHeight) << want.dpi << " DPI";
  const struct {
    const char* className;
    const LONG* rect;
  } controls[] = {{"Edit", want.memo}, {"Button", want.button}};
  for (const auto& c : controls) {
    const HWND control = ChildOf(window, c.className);
    ASSERT_NE(control, nullptr) << c.className;
    const RECT r = RectInParent(control);
    EXPECT_EQ(r.left, c.rect[0]) << c.className << " at " << want.dpi << " DPI";
    EXPECT_EQ(r.top, c.rect[1]) << c.className << " at " << want.dpi << " DPI";
    EXPECT_EQ(r.right - r.left, c.rect[2]) << c.className << " at " << want.dpi << " DPI";
    EXPECT_EQ(r.bottom - r.top, c.rect[3]) << c.className << " at " << want.dpi << " DPI";
    LOGFONTA font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    ASSERT_NE(handle, nullptr) << c.className;
    ASSERT_NE(GetObjectA(handle, sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, want.fontHeight) << c.className << " at " << want.dpi << " DPI";
  }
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
    return FindWindowW(L"TarvelLauncherForm", platform::win32::Wide(FForm.Caption()).c_str());
  }

  ui::TForm FForm;
  ui::TMemo FMemo;
  ui::TButton FOk;
};

TEST_F(Win32AboutWindow, LayoutFrameAndFont) {
  const HWND window = ShowAndFind();
  if (window == nullptr) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  const Layout* want = LayoutAt(TestDpi());
  ASSERT_NE(want, nullptr) << "no layout for " << TestDpi() << " DPI";

  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  ExpectLayout(window, *want);

  const HWND memo = ChildOf(window, "Edit");
  const HWND button = ChildOf(window, "Button");
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(button, nullptr);

  const LONG memoStyle = GetWindowLongA(memo, GWL_STYLE);
  EXPECT_TRUE(memoStyle & ES_CENTER);
  EXPECT_TRUE(memoStyle & ES_READONLY);
  EXPECT_FALSE(IsWindowEnabled(memo));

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
}

// The Ok button is the form's only control that takes the focus, so it has it once the
// window is shown: Enter or Space then answers Ok.
TEST_F(Win32AboutWindow, OkHasTheFocusAndOkAndTheCloseBoxHide) {
  const HWND window = ShowAndFind();
  if (window == nullptr) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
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

// Moved to a monitor of another DPI, the window lays itself out anew at that DPI, at
// the place Windows suggests, and back again.
TEST_F(Win32AboutWindow, FollowsTheDpiOfItsMonitor) {
  const HWND window = ShowAndFind();
  if (window == nullptr) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  const UINT first = TestDpi();
  for (const UINT dpi : {first == 192 ? 144u : 192u, first}) {
    const Layout* want = LayoutAt(dpi);
    ASSERT_NE(want, nullptr);
    RECT suggested{40, 30, 40 + want->clientWidth, 30 + want->clientHeight};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ExpectLayout(window, *want);
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
  }
}

// The caption and the memo's lines are shown as written, in any script: the window is a
// Unicode window and its texts read back unchanged.
TEST_F(Win32AboutWindow, CaptionAndLinesReadBackAsWritten) {
  const std::string label =
      "Pomodoro-Z\xC3\xA4hler \xC5\x81\xC3\xB3"
      "d\xC5\xBA \xE5\xBA\x94\xE7\x94\xA8 \xF0\x9F\x8D\x85";
  FMemo.Lines = {"\xC2\xA9 \xC5\x81ukasz", "e-mail : x@example.org"};
  FForm.SetCaption("About - " + label);
  const HWND window = ShowAndFind();
  if (window == nullptr) GTEST_SKIP() << "no display: Wine makes no windows";
  const auto textOf = [](HWND w) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
    return platform::win32::Narrow(text);
  };
  EXPECT_EQ(textOf(window), "About - " + label);
  const HWND memo = FindWindowExW(window, nullptr, L"Edit", nullptr);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(textOf(memo), "\xC2\xA9 \xC5\x81ukasz\r\ne-mail : x@example.org");
  // A caption set while the window is shown changes it at once.
  FForm.SetCaption("About - \xE5\xBA\x94\xE7\x94\xA8");
  Pump();
  EXPECT_EQ(textOf(window), "About - \xE5\xBA\x94\xE7\x94\xA8");
}

}  // namespace

namespace {

// The visible message boxes of this thread's application window, with their texts.
std::vector<std::pair<HWND, std::string>> OpenBoxes() {
  std::vector<std::pair<HWND, std::string>> boxes;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        if (IsWindowVisible(window) && ClassOf(window) == "#32770") {
          // The box's text is its static control's (id 0xFFFF).
          char text[256] = {};
          GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
          reinterpret_cast<std::vector<std::pair<HWND, std::string>>*>(found)->emplace_back(window,
                                                                                            text);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// What the test's timers see and do, inside the loop of the box that is open.
struct BoxWatch {
  std::vector<HWND> seen;
  std::vector<std::string> shown;
  bool asked = false;
};
BoxWatch* Watching = nullptr;

// Every 20 ms: each box not seen before is noted and answered OK; while the first one
// is open, the menu's commands come again (a confirmation and a message, three times).
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  BoxWatch& w = *Watching;
  for (const auto& [box, text] : OpenBoxes()) {
    if (std::find(w.seen.begin(), w.seen.end(), box) != w.seen.end()) continue;
    w.seen.push_back(box);
    w.shown.push_back(text);
    if (!w.asked) {
      w.asked = true;
      for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ui::ConfirmInformation("again?")) << "asked again while a box is open";
        ui::ShowMessage("Cannot open \"x\" in the editor: why");
      }
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

// The notification icon's menu works while a box is open: a command that asks for a box
// then never opens one inside the open one's loop (hundreds ran out of stack). A
// confirmation is answered Cancel at once, a message follows the open box, once.
TEST(Win32Boxes, NoBoxOpensWhileOneIsOpen) {
  if (!WineMakesWindows()) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  testsupport::InitializeDesktopApplication("win32_tests");
  BoxWatch watch;
  Watching = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerBoxes);
  ASSERT_NE(timer, 0u);
  const std::string first = "If you modify this file, please restart this application";
  EXPECT_TRUE(ui::ConfirmInformation(first));
  KillTimer(nullptr, timer);
  Watching = nullptr;
  EXPECT_EQ(watch.shown, (std::vector<std::string>{first, "Cannot open \"x\" in the editor: why"}));
}

}  // namespace
