// The About window and the notification icon at 96, 144 and 192 DPI. Wine takes the
// system DPI from the prefix's HKEY_CURRENT_USER\Control Panel\Desktop "LogPixels" when a
// program starts, so each DPI gets a program of its own: this test program again, running
// the About window's tests (Win32UiTest.cpp) and the icon's test below with
// TARVEL_TEST_DPI naming the DPI their windows must have. Needs a display, as the
// window tests do.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Win32Desktop.h"
#include "Win32Scratch.h"
#include "platform/Icon.h"
#include "platform/win32/Win32.h"
// The backend's own icon maker, which the notification icon uses.
#include "support/Skip.h"
#include "ui/win32/Win32Ui.h"

namespace {

using testsupport::TestDpi;

constexpr const wchar_t* DesktopKey = L"Control Panel\\Desktop";

// Wine's system DPI for the programs started in this scope; the value it had (or its
// absence) is put back at the end.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, DesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &FKey, nullptr);
    DWORD size = sizeof FOld;
    DWORD kind = 0;
    FHadOld = RegQueryValueExW(FKey, L"LogPixels", nullptr, &kind, reinterpret_cast<BYTE*>(&FOld),
                               &size) == ERROR_SUCCESS &&
              kind == REG_DWORD;
    FSet = RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                          sizeof dpi) == ERROR_SUCCESS;
  }
  ~ScopedLogPixels() {
    if (FHadOld)
      RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&FOld),
                     sizeof FOld);
    else
      RegDeleteValueW(FKey, L"LogPixels");
    RegCloseKey(FKey);
  }
  ScopedLogPixels(const ScopedLogPixels&) = delete;
  ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;
  bool Set() const { return FSet; }

 private:
  HKEY FKey = nullptr;
  DWORD FOld = 0;
  bool FHadOld = false;
  bool FSet = false;
};

struct ChildRun {
  DWORD status = 1;
  std::string output;
};

// This test program with `arguments`, its standard output and error in a file; waited
// for at most two minutes.
ChildRun RunThisProgram(const std::wstring& arguments, const std::string& outputFile) {
  ChildRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE out = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    run.output = "cannot write " + outputFile;
    return run;
  }
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(out);
  if (!started) {
    run.output = "cannot start the test program again";
    return run;
  }
  if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    run.output = "still running after two minutes\n";
  }
  GetExitCodeProcess(process.hProcess, &run.status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::ifstream in(outputFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.output += text.str();
  return run;
}

TEST(Win32Dpi, AboutWindowAndTrayIconAtEachDpi) {
  if (std::getenv("DISPLAY") == nullptr)
    TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  testsupport::TempDir dir;
  for (const DWORD dpi : {96u, 144u, 192u}) {
    const ScopedLogPixels logPixels(dpi);
    ASSERT_TRUE(logPixels.Set());
    const testsupport::ScopedEnvVar expected("TARVEL_TEST_DPI", std::to_string(dpi));
    const ChildRun run = RunThisProgram(L"--gtest_filter=Win32AboutWindow.*:Win32TrayIconImage.*",
                                        dir.Path("dpi-" + std::to_string(dpi) + ".txt"));
    EXPECT_EQ(run.status, 0u) << dpi << " DPI:\n" << run.output;
    // Every test ran: none was skipped for want of a window.
    EXPECT_EQ(run.output.find("[  SKIPPED ]"), std::string::npos) << dpi << " DPI:\n" << run.output;
    for (const char* test :
         {"Win32AboutWindow.LayoutFrameAndFont", "Win32AboutWindow.FollowsTheDpiOfItsMonitor",
          "Win32TrayIconImage.SmallIconIsTheEntryMadeForItsSize"})
      EXPECT_NE(run.output.find(std::string("[       OK ] ") + test), std::string::npos)
          << dpi << " DPI, " << test << ":\n"
          << run.output;
  }
}

// The notification icon's image is the entry of the icon file made for the small-icon
// size at the DPI the program runs at (the demo icon has 16, 24 and 32 pixel entries),
// pixel for pixel, not another entry scaled.
TEST(Win32TrayIconImage, SmallIconIsTheEntryMadeForItsSize) {
  const int side = MulDiv(16, static_cast<int>(TestDpi()), 96);
  ASSERT_EQ(GetSystemMetrics(SM_CXSMICON), side);
  std::ifstream in(testsupport::ProgramDir() + "demo.ico", std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string bytes = read.str();
  const platform::IconEntry* entry = nullptr;
  const auto entries = platform::IconEntries(bytes);
  for (const platform::IconEntry& e : entries)
    if (static_cast<unsigned char>(e.Description[0]) == side) entry = &e;
  ASSERT_NE(entry, nullptr) << "demo.ico has no " << side << "-pixel entry";

  const HICON icon = ui::win32::CreateSmallIconFromIcoBytes(bytes);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, side);
  EXPECT_EQ(bitmap.bmHeight, side);

  // The colour bitmap's pixels, bottom row first as in the icon file's bitmap.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = side;
  format.bmiHeader.biHeight = side;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::string pixels(static_cast<std::size_t>(side * side * 4), '\0');
  const HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(side), pixels.data(),
                             &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  ASSERT_EQ(rows, side);
  constexpr std::size_t HeaderSize = 40;
  EXPECT_TRUE(pixels == bytes.substr(entry->DataOffset + HeaderSize, pixels.size()))
      << "the " << side << "-pixel icon is not the file's " << side << "-pixel image";
}

}  // namespace
