#include "launcher/MainUnit.h"

#include "javahost/FailureNotes.h"
#include "javahost/JavaExceptions.h"
#include "javahost/JavaRuntime.h"
#include "javahost/RuntimeChoice.h"
#include "javahost/VMOptions.h"
#include "launcher/AboutUnit.h"
#include "launcher/ApplicationFolder.h"
#include "launcher/BuiltinIcon.h"
#include "launcher/ProfileJava.h"
#include "launcher/ProfileNotes.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Icon.h"
#include "platform/IniFile.h"
#include "platform/PathRules.h"
#include "platform/StringList.h"
#include "platform/Trace.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/OpenAddress.h"

namespace {

// The section of the hosted application's configuration file that names its log file.
const char* const ConfigSection = "tarvel";

}  // namespace

std::string LauncherDirectory() {
  return platform::IncludeTrailingDelim(platform::ExtractFilePath(platform::ExecutablePath()));
}

TMainForm::TMainForm() {
  TrayPopup.Items = {&TrayEditLogs, &TrayEditConfiguration, &TrayEditSeparator, &TrayRestart,
                     &TrayAbout,    &TrayAboutSeparator,    &TrayExit};

  TrayEditLogs.Caption = "Edit Logs";
  TrayEditLogs.OnClick = [this] { TrayEditLogsClick(&TrayEditLogs); };
  TrayEditConfiguration.Caption = "Edit Configuration";
  TrayEditConfiguration.OnClick = [this] { TrayEditConfigurationClick(&TrayEditConfiguration); };
  TrayEditSeparator.Caption = "-";
  TrayRestart.Caption = "Restart";
  TrayRestart.Visible = false;  // never shown
  TrayRestart.OnClick = [this] { TrayRestartClick(&TrayRestart); };
  TrayAbout.Caption = "About";
  TrayAbout.OnClick = [this] { TrayAboutClick(&TrayAbout); };
  TrayAboutSeparator.Caption = "-";
  TrayExit.Caption = "Exit";
  TrayExit.OnClick = [this] { TrayExitClick(&TrayExit); };

  LMDStarter.Command = "notepad";

  // The tray icon becomes active while the components load: shown with the built-in
  // image and an empty tip, the form and the taskbar button kept hidden.
  TrayIcon.SetIcon(platform::TIcon(launcher::BuiltinIconBytes()));
  TrayIcon.PopupMenu = &TrayPopup;
  TrayIcon.OnDblClick = [this] { TrayIconDblClick(&TrayIcon); };
  TrayIcon.SetActive(true);

  ui::Application.Dispatch([this] { FormCreate(this); });
}

TMainForm::~TMainForm() {
  // The icon leaves the notification area first, while the menu it opens still exists.
  TrayIcon.SetActive(false);
}

void TMainForm::TrayExitClick(void* /*Sender*/) {
  ui::Application.Terminate();
}

void TMainForm::FormCreate(void* Sender) {
  if (ui::Application.ParamCount() == 0) {
    ui::ShowMessage(std::string("Please do not run this application directly.") + "\r" +
                    "Use batch files located in:" + "\r" + LauncherDirectory());
    ui::Application.Terminate();
    return;
  }
  // The profile's choice of Java comes before the search; a bad value of it is a
  // profile error, and then nothing is searched or started.
  if (!ReadJavaChoice()) return;
  // Before ReadIni changes the current directory: the default class path, built while
  // the runtime object is made, refers to the directory the launcher was started in.
  // An exception here leaves FormCreate for the standard exception report.
  try {
    FRuntime = TJavaRuntime::Instance();
  } catch (const EJavaRuntimeNotFound& e) {
    // The same report, then where the search looked and, when the profile names one,
    // the offer of a place to get a runtime.
    ui::Application.ShowException(e);
    // The note says where the search looked when it found no runtime at all, also for
    // a range; not for the runtime the profile ships, which was the only place to look.
    if (!runtimechoice::BundledOnly() && runtimechoice::NothingFound())
      if (const std::string note = javahost::NoRuntimeNote(); !note.empty()) ui::ShowNote(note);
    if (!FJavaDownloadUrl.empty()) OfferJavaDownload();
    return;
  }
  // The class path was built from the directory the launcher was started in, which is
  // still current: what its environment parts get wrong goes to the trace.
  if (platform::TraceOn())
    for (const std::string& fault : javahost::ClassPathEnvironmentFaults())
      platform::Trace("classpath", fault);
  if (ReadIni()) TrayRestartClick(Sender);
}

bool TMainForm::ReadJavaChoice() {
  try {
    // The profile file and the application's folder, as ReadIni will find them.
    const ProfileLocation location = LocateProfile();
    ProfileJava java = ReadProfileJava(location.ProfileFile, ui::Application.ParamStr(1),
                                       platform::StripTrailingDelim(location.ApplicationDir));
    FJavaDownloadUrl = java.DownloadUrl;
    runtimechoice::SetRequest(std::move(java.Request));
    return true;
  } catch (const Exception& e) {
    ui::ShowMessage("Error [ReadIni]: " + e.Message());
    ui::Application.Terminate();
    return false;
  }
}

void TMainForm::OfferJavaDownload() {
  if (!ui::ConfirmInformation("Open " + FJavaDownloadUrl + " to get a Java runtime?")) return;
  ui::OpenAddress(FJavaDownloadUrl);
}

bool TMainForm::ReadIni() {
  // What the user needs to act on a failure, shown after its message.
  std::string note;
  std::string iconValue;
  try {
    // The profile file and the application's folder: the launcher directory, with its
    // trailing delimiter, unless an absolute second parameter names the profile file.
    const ProfileLocation location = LocateProfile();
    FApplicationDir = location.ApplicationDir;
    // It becomes the current directory; a failure is ignored.
    platform::SetCurrentDir(FApplicationDir);
    // The profile file, under the launcher directory (also an absolute name that names
    // no file there).
    FProfileFile = location.ProfileFile;
    // The profile name.
    const std::string profile = ui::Application.ParamStr(1);
    // The profile file must be a file (a directory does not count).
    if (!platform::FileExists(FProfileFile)) throw Exception(FProfileFile + " not found");
    {
      // Opening reads nothing yet.
      const platform::TIniFile ini(FProfileFile);
      // The profile's section must be there with at least one key.
      if (!ini.SectionExists(profile)) {
        note = launcher::SectionsNote(ini.SectionNames());
        throw Exception("Section \"" + profile + "\" not found in " + FProfileFile);
      }
      // The six keys, each with empty text as the default.
      FMainClass = ini.ReadString(profile, "MainClass", "");
      FMainArgs = ini.ReadString(profile, "MainArgs", "");
      iconValue = ini.ReadString(profile, "Icon", "");
      FIconFile = FApplicationDir + iconValue;
      FLabel = ini.ReadString(profile, "Label", "");
      FConfigFile = ini.ReadString(profile, "Configfile", "");
      FConfigFileLogItem = ini.ReadString(profile, "ConfigFileLogItem", "");
      // Further options of a Java 2 VM, as java's command line would give them
      // ($APPDIR, argument files, the two-word module options); an absent key gives
      // none, an argument file that cannot be read is a profile error.
      const std::string vmOptions = ini.ReadString(profile, "VMOptions", "");
      // A value is cut after 2047 characters, here inside the options: said, with the
      // way around it.
      if (ini.ValueCut(profile, "VMOptions")) {
        const std::string note =
            "VMOptions is longer than the 2047 characters a profile value holds and is cut "
            "there: the options after the cut are lost and the last one kept may be cut "
            "short; put the options in an argument file and give its name as "
            "VMOptions=@<file>";
        platform::Trace("vm", note);
        ui::ShowNote(note);
      }
      FVMOptions = ProfileVMOptions(vmOptions, platform::StripTrailingDelim(FApplicationDir));
      FHasVMOptions = !vmOptions.empty();
      // The profile file is closed here.
    }
    // The tray shows the label as its tip at once.
    TrayIcon.SetHint(FLabel);
    // The profile's icon replaces the built-in one; a file that cannot be opened or is
    // no icon fails with "Cannot open file %s" or "Icon image is not valid".
    try {
      TrayIcon.LoadIconFromFile(FIconFile);
    } catch (const Exception&) {
      note = launcher::IconNote(iconValue, FIconFile);
      throw;
    }
    {
      // The log file's name from the hosted application's configuration file; a
      // missing file, section or key reads as empty text.
      const platform::TIniFile config(FConfigFile);
      const std::string logValue = config.ReadString(ConfigSection, FConfigFileLogItem, "");
      // The application's folder always goes in front of it.
      FLogFile = FApplicationDir + logValue;
      // The configuration file is closed here.
    }
    return true;
  } catch (const Exception& e) {
    ui::ShowMessage("Error [ReadIni]: " + e.Message());
    if (!note.empty()) ui::ShowNote(note);
    ui::Application.Terminate();
    return false;
  }
}

void TMainForm::TrayEditLogsClick(void* /*Sender*/) {
  LMDStarter.Parameters = FLogFile;
  LMDStarter.Execute();
}

void TMainForm::TrayEditConfigurationClick(void* /*Sender*/) {
  if (!ui::ConfirmInformation("If you modify this file, please restart this application")) return;
  LMDStarter.Parameters = FConfigFile;
  LMDStarter.Execute();
}

void TMainForm::TrayRestartClick(void* /*Sender*/) {
  try {
    // The argument text is one element, never split; no text gives no list.
    TStringList args;
    if (!FMainArgs.empty()) args.push_back(FMainArgs);
    // Only reached without a runtime object through the hidden Restart item; the search
    // is then made again and its failure shown like any other.
    if (FRuntime == nullptr) FRuntime = TJavaRuntime::Instance();
    // Read by the VM's creation, which the first start makes.
    FRuntime->VMOptions = FVMOptions;
    if (FHasVMOptions) {
      // Options of its own make the profile a java command line: monitoring tools are
      // told the main class, and an option the runtime does not know is refused.
      FRuntime->VMOptions.push_back(JavaCommandOption(FMainClass, FMainArgs));
      FRuntime->IgnoreUnrecognized = false;
    }
    // A runtime that ends the process while the VM is made is reported as a failed
    // creation before the process ends.
    TJavaRuntime::SetCreationEndReport([](const std::string& message) {
      ui::ShowMessage("Error [TrayRestartClick]: " + message);
    });
    // main keeps this thread until it returns: the tray takes the icon first.
    TJavaRuntime::SetBeforeMain([this] { TrayIcon.FinishShowing(); });
    FRuntime->RunMain(FMainClass, FMainArgs.empty() ? nullptr : &args);
    FStarted = true;
  } catch (const EJavaClassNotFound& e) {
    ui::ShowMessage("Error [TrayRestartClick]: " + e.Message());
    // Found from the class path's files alone: no further call into the VM.
    ui::ShowNote(javahost::ClassNotFoundNote(FMainClass, TJavaRuntime::ClassPathText(),
                                             FRuntime->JavaHome, FApplicationDir));
  } catch (const Exception& e) {
    ui::ShowMessage("Error [TrayRestartClick]: " + e.Message());
  }
}

void TMainForm::TrayAboutClick(void* /*Sender*/) {
  if (FAboutForm == nullptr) return;
  FAboutForm->SetCaption("About - " + FLabel);
  FAboutForm->Show();
}

void TMainForm::TrayIconDblClick(void* Sender) {
  TrayAboutClick(Sender);
}
