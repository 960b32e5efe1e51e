// The main form: never shown, it owns the tray icon, its menu and the starter, runs the
// start-up (command line, runtime object, launch profile, first start of the hosted
// application) while it is being created, and serves the tray menu afterwards.
//
// Start-up, all on the GUI thread inside the constructor:
//   the components are made in declaration order and the tray icon becomes active with
//   the built-in image and an empty tip; then FormCreate runs through the application's
//   handler dispatch, so an exception that escapes it reaches the standard exception
//   report and the form is still made.
#pragma once

#include <string>

#include "platform/StringList.h"

#include "ui/Forms.h"
#include "ui/LMDStarter.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"

class TJavaRuntime;
class TAboutForm;

class TMainForm : public ui::TForm {
 public:
  TMainForm();
  ~TMainForm() override;

  // Components, in declaration order.
  ui::TLMDTrayIcon TrayIcon;
  ui::TPopupMenu TrayPopup;
  ui::TMenuItem TrayRestart;
  ui::TMenuItem TrayExit;
  ui::TMenuItem TrayEditLogs;
  ui::TMenuItem TrayEditConfiguration;
  ui::TMenuItem TrayEditSeparator;
  ui::TMenuItem TrayAbout;
  ui::TLMDStarter LMDStarter;
  ui::TMenuItem TrayAboutSeparator;

  // Event handlers; each takes the sender.
  void TrayExitClick(void* Sender);
  void FormCreate(void* Sender);
  void TrayEditLogsClick(void* Sender);
  void TrayEditConfigurationClick(void* Sender);
  void TrayRestartClick(void* Sender);
  void TrayAboutClick(void* Sender);
  void TrayIconDblClick(void* Sender);

  // Reads the launch profile named on the command line and the log-file location from
  // the hosted application's configuration file; the icon and the log file are found in
  // the application's folder, which becomes the current directory (ApplicationFolder.h). Shows its
  // own failure as "Error [ReadIni]: " + message, asks the application to terminate and returns
  // false.
  bool ReadIni();

  // The first read of the profile: its choice of Java (ProfileJava.h) becomes the
  // runtime search's request. A bad value is shown as "Error [ReadIni]: " + message;
  // the application is then asked to terminate and false is returned.
  bool ReadJavaChoice();
  // Asks whether to open the profile's JavaDownloadUrl, and opens it on OK with the
  // desktop's handler for addresses.
  void OfferJavaDownload();

  // The About window, made after this form (program entry); About and a double click
  // do nothing before it is set. Not owned.
  void SetAboutForm(TAboutForm* aboutForm) { FAboutForm = aboutForm; }

  // True once the hosted application's main has been called and has returned (also
  // with a Java exception); false while the start-up failed: no parameter, a profile
  // error, no runtime, a VM, class or main-method error. The launcher's exit status.
  bool Started() const { return FStarted; }

  // The values read from the profile (empty until ReadIni fills them).
  const std::string& MainClass() const { return FMainClass; }
  const std::string& MainArgs() const { return FMainArgs; }
  const std::string& IconFile() const { return FIconFile; }
  const std::string& Label() const { return FLabel; }
  const std::string& ConfigFile() const { return FConfigFile; }
  const std::string& ConfigFileLogItem() const { return FConfigFileLogItem; }
  const std::string& LogFile() const { return FLogFile; }
  const std::string& ProfileFile() const { return FProfileFile; }
  // The application's folder (ApplicationFolder.h), with a trailing delimiter; empty
  // until ReadIni has located the profile.
  const std::string& ApplicationDir() const { return FApplicationDir; }
  const TStringList& VMOptions() const { return FVMOptions; }

 private:
  std::string FMainClass;
  std::string FMainArgs;
  std::string FIconFile;
  std::string FLabel;
  std::string FConfigFile;
  std::string FConfigFileLogItem;
  std::string FLogFile;
  std::string FProfileFile;
  std::string FApplicationDir;
  TStringList FVMOptions;            // the profile's VMOptions, as the VM gets them
  bool FHasVMOptions = false;        // the profile gives VMOptions
  std::string FJavaDownloadUrl;      // the profile's JavaDownloadUrl
  TJavaRuntime* FRuntime = nullptr;  // process-wide; not owned, never freed
  TAboutForm* FAboutForm = nullptr;  // not owned
  bool FStarted = false;
};

// The launcher directory: the directory of the launcher's own executable, with a
// trailing delimiter.
std::string LauncherDirectory();
