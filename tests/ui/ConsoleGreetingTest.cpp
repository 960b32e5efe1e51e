// The console backend with a terminal on its input: before the first command it says
// once which commands it reads. (With a pipe it says nothing: ConsoleBackendTest.)
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"
#include "ui/console/ConsoleBackend.h"

namespace {

TEST(ConsoleGreeting, TerminalInputIsToldTheCommandsOnce) {
  // A pseudo-terminal: the backend reads its input side, the test types on the other.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);

  char prog[] = "TarvelLauncher";
  char* argv[] = {prog, nullptr};
  ui::Application.Initialize(1, argv, [&](ui::BackendHost& host) {
    return ui::CreateConsoleBackend(host, terminal, out[1]);
  });
  ui::Application.SetTitle("TarvelLauncher");
  ui::TMenuItem about, exit;
  about.Caption = "About";
  exit.Caption = "Exit";
  int abouts = 0;
  about.OnClick = [&] { ++abouts; };
  exit.OnClick = [] { ui::Application.Terminate(); };
  ui::TPopupMenu menu;
  menu.Items = {&about, &exit};
  ui::TLMDTrayIcon tray;
  tray.PopupMenu = &menu;
  tray.SetActive(true);

  const std::string typed = "About\nAbout\nExit\n";
  ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  ui::Application.Run();
  tray.SetActive(false);
  ui::Application.Initialize(0, nullptr, nullptr);
  close(out[1]);

  std::string transcript;
  char bytes[4096];
  for (ssize_t n; (n = read(out[0], bytes, sizeof bytes)) > 0;) transcript.append(bytes, n);
  EXPECT_EQ(abouts, 2);
  EXPECT_EQ(transcript,
            "TarvelLauncher: console: Type a menu command: Edit Logs, Edit Configuration, About, "
            "Exit\n");
  for (const int fd : {master, terminal, out[0]}) close(fd);
}

}  // namespace
