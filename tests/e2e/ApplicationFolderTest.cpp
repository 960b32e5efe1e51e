// One launcher for applications in folders of their own: an absolute profile file name
// that names a file (and whose name under the launcher directory names none) makes the
// profile's folder the application's. The icon, the configuration file, the log file
// and the current directory are then found there; the class path still comes from the
// start directory. Otherwise the launcher directory stays the application's folder.
#include "E2eFixture.h"

namespace e2e {
namespace {

class ApplicationFolderTest : public FakeRuntimeTest {
 protected:
  // The application's folder with its profile [app], icon and configuration file.
  void WriteApplication(const TempDir& folder, const std::string& label) {
    folder.CopyFile(TARVEL_E2E_ICON, "icon.ico");
    folder.WriteFile("TarvelLaunch.ini",
                     "[app]\nMainClass=org.example.App\nIcon=icon.ico\nLabel=" + label +
                         "\nConfigfile=app.cfg\nConfigFileLogItem=log\n");
    folder.WriteFile("app.cfg", "[tarvel]\nlog=logs/app.log\n");
  }

  TempDir app{"tarvel-app"};
};

TEST_F(ApplicationFolderTest, AbsoluteProfileFileServesTheApplicationFromItsFolder) {
  WriteApplication(app, "App");
  // A jar in the application's folder is not on the class path: that is built from the
  // start directory.
  app.WriteFile("app.jar", "");
  const RunResult r = Run({"app", app.Path("TarvelLaunch.ini")},
                          "Edit Logs\nEdit Configuration\nOK\nAbout\nExit\n");
  ExpectCleanExit(r);
  // The log item was read from app.cfg, a name relative to the current directory.
  EXPECT_EQ(r.err, Transcript({"tray: hint: App", "tray: icon: " + app.Path("icon.ico"),
                               "start: notepad " + app.Path("logs/app.log"), ConfirmEvent,
                               "start: notepad app.cfg", "about: About - App"}));
  const std::string log = ReadFile(machine.Path("fakejvm.log"));
  EXPECT_NE(log.find("option -Djava.class.path=" + start.Root() + "\n"), std::string::npos) << log;
}

// Which file is read, and which name a missing file is reported by.
TEST_F(ApplicationFolderTest, TheLauncherDirectoryNameComesFirst) {
  WriteApplication(app, "App");
  // The same absolute name under the launcher directory: that file is the profile, and
  // the launcher directory stays the application's folder.
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  launcher.WriteFile(app.Path("TarvelLaunch.ini").substr(1),
                     "[app]\nMainClass=org.example.App\nIcon=icon.ico\nLabel=Launcher\n");
  const RunResult r = Run({"app", app.Path("TarvelLaunch.ini")}, "Edit Logs\nExit\n");
  ExpectCleanExit(r);
  EXPECT_EQ(r.err, Transcript({"tray: hint: Launcher", "tray: icon: " + Dir() + "icon.ico",
                               "start: notepad " + Dir()}));
}

TEST_F(ApplicationFolderTest, RelativeNameStaysUnderTheLauncherDirectory) {
  // A profile of that name in the start directory is not read.
  WriteApplication(start, "Start");
  const RunResult r = Run({"app", "TarvelLaunch.ini"}, "");
  ExpectFailedStartupExit(r);
  EXPECT_EQ(r.err,
            Transcript({"message: Error [ReadIni]: " + Dir() + "TarvelLaunch.ini not found"}));
}

}  // namespace
}  // namespace e2e
