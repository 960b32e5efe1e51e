// Where the launch-profile file is and which folder holds the application's files.
//
// The profile file is the launcher's folder followed by the second parameter (default
// "TarvelLaunch.ini"), even when that parameter is an absolute path. One exception lets
// an installed launcher serve applications in folders of their own: when the second
// parameter is an absolute path, the combined name names no file and the parameter
// itself names one, the parameter is the profile file and its folder is the
// application's folder. Otherwise the application's folder is the launcher's folder.
//
// The application's folder takes the launcher folder's place wherever the application's
// own files are found: the profile's icon, the log file's path and the directory that
// start-up makes current (so the configuration file, the editor's files and the hosted
// application's working directory resolve there). The launcher's own folder keeps its
// other roles (the "Use batch files located in" message, the Java 1.1 library search,
// the Qt module).
#pragma once

#include <string>

struct ProfileLocation {
  // The full name of the profile file; when no file is found, the launcher's folder
  // followed by the parameter, the name a missing file is reported by.
  std::string ProfileFile;
  // The application's folder, with a trailing delimiter.
  std::string ApplicationDir;
};

// The location for a launcher in `launcherDir` (with a trailing delimiter) given the
// second parameter `profileParam` (nullptr when there is none). Looks at the file
// system only to tell whether the two names exist.
ProfileLocation LocateProfile(const std::string& launcherDir, const std::string* profileParam);

// The same for the command line of ui::Application (initialised) and the launcher's own
// folder: what start-up uses, and what anything that reads the application's files before
// the profile is read may call.
ProfileLocation LocateProfile();
