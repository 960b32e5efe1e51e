/*
 * Decides whether the first command-line word is answered with text or left to be run as a
 * profile. The checks go from cheap to costly: the parameter count, the word itself, and only then
 * the profile file. An empty result tells main to go on and build the form, so ui::Application
 * must be initialised before the call.
 */
#include "launcher/CommandLineRequest.h"

#include "launcher/ApplicationFolder.h"
#include "launcher/MainUnit.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "ui/Application.h"

namespace {

// The guide's place in an installed or unpacked tree, relative to the launcher's
// folder (set by the build).
const char* const GuideFromLauncher = TARVEL_GUIDE_FROM_LAUNCHER;

std::string GuideLocation() {
  const std::string guide = platform::ExpandFileName(LauncherDirectory() + GuideFromLauncher);
  // The path is printed only when the guide is there; otherwise the text names the document
  // instead of a path that leads nowhere.
  if (platform::FileExists(guide)) return guide;
  return "README.md of the TarvelLauncher package (share/doc/tarvel-launcher when installed)";
}

std::string Usage() {
  return "Usage: TarvelLauncher PROFILE [PROFILE-FILE]\n"
         "Starts the Java application of the section PROFILE of the launch-profile file and\n"
         "shows it in the tray.\n"
         "  PROFILE-FILE  TarvelLaunch.ini unless given: a name in the launcher's folder, or\n"
         "                the absolute path of an application's profile file, whose folder\n"
         "                then holds that application's files\n"
         "  TARVEL_TRACE=1 in the environment: every step of the start-up and why it failed\n"
         "  --help, --version: this text, the version\n"
         "Guide: " +
         GuideLocation() + "\n";
}

}  // namespace

std::string CommandLineRequestAnswer() {
  if (ui::Application.ParamCount() < 1) return {};
  const std::string word = ui::Application.ParamStr(1);
  if (word != "--help" && word != "--version") return {};
  const std::string profileFile = LocateProfile().ProfileFile;
  try {
    // A file with a section [--help] gives an empty answer, and the form then starts that profile.
    // A missing file skips the section test and the request is answered.
    if (platform::FileExists(profileFile) && platform::TIniFile(profileFile).SectionExists(word))
      return {};
  } catch (const EFileTooLarge&) {
    // A profile file too large to read has no section of that name to run.
  }
  return word == "--version" ? std::string("TarvelLauncher " TARVEL_VERSION "\n") : Usage();
}
