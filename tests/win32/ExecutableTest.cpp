// The Windows executable as a Windows program: its resources read back from the PE file
// (the built-in icon, the version information, the manifest), and under Wine the effect
// of that manifest (the About window's button drawn by common controls 6) and the owner
// of the message boxes. The window tests need a display and are skipped without one.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Win32Desktop.h"
#include "Win32Scratch.h"
#include "platform/Icon.h"
#include "platform/win32/Win32.h"
#include "support/ScopedEnv.h"
#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/Forms.h"
// after windows.h
#include <commctrl.h>
#include <shellapi.h>

#include "support/Skip.h"

namespace {

using testsupport::ClassOf;
using testsupport::Pump;

using testsupport::ProgramDir;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Owns a module loaded as data.
struct TDataModule {
  HMODULE Module = nullptr;
  explicit TDataModule(const std::string& path)
      : Module(LoadLibraryExA(path.c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~TDataModule() {
    if (Module != nullptr) FreeLibrary(Module);
  }
  // The bytes of a resource, empty when it is not there.
  std::string Resource(LPCSTR name, LPCSTR kind) const {
    HRSRC found = FindResourceA(Module, name, kind);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(Module, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return std::string(static_cast<const char*>(data), SizeofResource(Module, found));
  }
};

const std::string Launcher = ProgramDir() + "TarvelLauncher.exe";

TEST(Win32Executable, HoldsTheBuiltInIconAsItsFirstIconGroup) {
  const TDataModule exe(Launcher);
  ASSERT_NE(exe.Module, nullptr) << Launcher;
  // The group is the ICO directory in resource form: 6 bytes of header, then 14 bytes an
  // image: the file's 12-byte description and the image's resource id.
  const std::string group = exe.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));
  const std::string ico = ReadBytes(ProgramDir() + "builtin-icon.ico");
  const auto entries = platform::IconEntries(ico);
  ASSERT_FALSE(entries.empty()) << "builtin-icon.ico beside the tests";
  ASSERT_EQ(group.size(), 6 + 14 * entries.size());
  EXPECT_EQ(group.substr(0, 6), ico.substr(0, 6));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string entry = group.substr(6 + 14 * i, 14);
    EXPECT_EQ(entry.substr(0, 12), std::string(entries[i].Description));
    const unsigned id =
        static_cast<unsigned char>(entry[12]) | static_cast<unsigned char>(entry[13]) << 8;
    EXPECT_EQ(exe.Resource(MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3)),
              ico.substr(entries[i].DataOffset, entries[i].DataSize));
  }
  // The icon Explorer shows is the one the launcher's windows load.
  const HICON shown = ExtractIconA(GetModuleHandleA(nullptr), Launcher.c_str(), 0);
  EXPECT_NE(shown, nullptr);
  if (shown != nullptr) DestroyIcon(shown);
}

TEST(Win32Executable, NamesItselfInItsVersionInformation) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(Launcher.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(Launcher.c_str(), 0, size, block.data()));
  auto text = [&](const std::string& name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        value == nullptr)
      return std::string("(none)");
    return std::string(value);
  };
  EXPECT_EQ(text("ProductName"), "TarvelLauncher");
  EXPECT_EQ(text("ProductVersion"), TARVEL_TEST_VERSION);
  EXPECT_EQ(text("FileVersion"), TARVEL_TEST_VERSION);
  EXPECT_EQ(text("OriginalFilename"), "TarvelLauncher.exe");
  EXPECT_NE(text("FileDescription").find("Java application"), std::string::npos);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(Win32Executable, ManifestAsksForThemedControlsPerMonitorDpiUtf8AndNamesTheSystems) {
  const TDataModule exe(Launcher);
  const std::string manifest = exe.Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1";
  for (const char* part : {
           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
           "publicKeyToken=\"6595b64144ccf1df\"",
           ">true/pm</dpiAware>",
           ">PerMonitorV2, PerMonitor</dpiAwareness>",
           "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
           "</activeCodePage>",
           "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
           "level=\"asInvoker\"",
       })
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

// ---- The manifest at work: this test program carries the launcher's resources. --------

class Win32Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InitializeDesktopApplication("win32_executable_tests");
    ui::Application.SetTitle("TarvelLauncher");
  }
};

TEST_F(Win32Windows, AboutButtonIsACommonControlsSixButton) {
  ui::TForm form;
  form.SetCaption("About - themed");
  form.ClientWidth = 494;
  form.ClientHeight = 182;
  ui::TButton ok;
  ok.Left = 414;
  ok.Top = 152;
  ok.Width = 75;
  ok.Height = 25;
  ok.Caption = "Ok";
  form.Buttons = {&ok};
  form.Show();
  Pump();
  const HWND window = FindWindowA("TarvelLauncherForm", "About - themed");
  if (window == nullptr) TARVEL_SKIP_MISSING() << "no display: Wine makes no windows";
  const HWND button = FindWindowExA(window, nullptr, "Button", "Ok");
  ASSERT_NE(button, nullptr);
  // With common controls 6 in the manifest the button is comctl32's (6), which draws
  // themed buttons and answers the messages that only it knows, such as its ideal
  // size; user32's button, the one without the manifest, answers them with 0.
  EXPECT_NE(GetModuleHandleA("comctl32.dll"), nullptr) << "common controls were not loaded";
  SIZE ideal{};
  EXPECT_TRUE(SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
  form.Hide();
}

TEST_F(Win32Windows, MessageBoxIsOwnedByTheHiddenWindowAndCentred) {
  if (GetSystemMetrics(SM_CXSCREEN) == 0) TARVEL_SKIP_MISSING() << "no display";
  std::atomic<HWND> box{nullptr}, owner{nullptr};
  std::atomic<bool> done{false};
  RECT boxRect{};
  // The box is modal on this thread: another thread finds it, notes its owner and
  // closes it.
  std::thread watcher([&] {
    const DWORD deadline = GetTickCount() + 30000;
    while (!done && GetTickCount() < deadline) {
      const HWND found = FindWindowA("#32770", "TarvelLauncher");
      if (found != nullptr && IsWindowVisible(found)) {
        box = found;
        owner = GetWindow(found, GW_OWNER);
        GetWindowRect(found, &boxRect);
        PostMessageA(found, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
  ui::Application.GetBackend().ShowMessage("TarvelLauncher", "owned box");
  done = true;
  watcher.join();
  if (box.load() == nullptr) TARVEL_SKIP_MISSING() << "no display: Wine shows no box";
  ASSERT_NE(owner.load(), nullptr) << "the box has no owner: it gets a taskbar button";
  EXPECT_EQ(ClassOf(owner), "TarvelLauncherApplication");
  EXPECT_FALSE(IsWindowVisible(owner));
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (work.left + work.right) / 2, 2);
  EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (work.top + work.bottom) / 2, 2);
}

// The launcher itself, with the Win32 backend and no parameter: its plain message is
// owned by its hidden application window, so it gets no taskbar button of its own; Ok
// ends the launcher, with the status of a failed start-up.
TEST_F(Win32Windows, LaunchersOwnMessageBoxHasTheApplicationWindowAsOwner) {
  if (GetSystemMetrics(SM_CXSCREEN) == 0) TARVEL_SKIP_MISSING() << "no display";
  testsupport::ScopedEnvVar ui("TARVEL_UI", "win32");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string commandLine = "\"" + Launcher + "\"";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(Launcher.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process));
  CloseHandle(process.hThread);
  // The launcher's box: a dialog of its process captioned with the title.
  HWND box = nullptr;
  const DWORD deadline = GetTickCount() + 60000;
  while (box == nullptr && GetTickCount() < deadline &&
         WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", "TarvelLauncher"); w != nullptr;
         w = FindWindowExA(nullptr, w, "#32770", "TarvelLauncher")) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == process.dwProcessId && IsWindowVisible(w)) box = w;
    }
  }
  if (box == nullptr) {
    TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
    FAIL() << "the launcher showed no message box";
  }
  const HWND owner = GetWindow(box, GW_OWNER);
  EXPECT_NE(owner, nullptr) << "the box has no owner: it gets a taskbar button";
  if (owner != nullptr) {
    EXPECT_EQ(ClassOf(owner), "TarvelLauncherApplication");
    EXPECT_FALSE(IsWindowVisible(owner));
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 1u);
  CloseHandle(process.hProcess);
}

}  // namespace
