/*
 * Turns the launcher's folder and an optional parameter into a profile file and an application
 * folder, using the command line when the caller gives neither.
 */
#include "launcher/ApplicationFolder.h"

#include "launcher/MainUnit.h"
#include "platform/Files.h"
#include "ui/Application.h"

namespace {

// The default launch-profile file, in the launcher directory.
const char* const DefaultProfileFile = "TarvelLaunch.ini";

}  // namespace

ProfileLocation LocateProfile(const std::string& launcherDir, const std::string* profileParam) {
  ProfileLocation location{launcherDir + (profileParam ? *profileParam : DefaultProfileFile),
                           launcherDir};
  // With "/opt/t/" and "/srv/a/x.ini" the joined name is "/opt/t//srv/a/x.ini"; if that exists it
  // wins, otherwise an existing "/srv/a/x.ini" gives the folder "/srv/a/".
  if (profileParam && platform::IsAbsolutePath(*profileParam) &&
      !platform::FileExists(location.ProfileFile) && platform::FileExists(*profileParam)) {
    location.ProfileFile = *profileParam;
    location.ApplicationDir =
        platform::IncludeTrailingDelim(platform::ExtractFilePath(*profileParam));
  }
  return location;
}

ProfileLocation LocateProfile() {
  if (ui::Application.ParamCount() < 2) return LocateProfile(LauncherDirectory(), nullptr);
  const std::string param = ui::Application.ParamStr(2);
  // The pointer to the local is used only during the call; the result holds its own strings.
  return LocateProfile(LauncherDirectory(), &param);
}
