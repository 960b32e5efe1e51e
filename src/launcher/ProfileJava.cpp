// The first read of the profile: the keys of the application's Java.
#include "launcher/ProfileJava.h"

#include "javahost/JavaVersionRange.h"
#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/PathRules.h"

namespace {

// A version bound of the profile, checked.
std::string ReadBound(const platform::TIniFile& ini, const std::string& profile, const char* key) {
  std::string value = ini.ReadString(profile, key, "");
  // An empty value means no bound and skips the check, so an absent key and "MinJavaVersion=" act
  // alike.
  if (!value.empty() && !IsJavaVersionText(value)) {
    throw Exception(std::string(key) + "=" + value +
                    " is not a Java version (such as 8, 1.8, 11 or 17.0.2)");
  }
  return value;
}

// The full path of the runtime home `value`, relative to `appFolder` unless absolute.
std::string RuntimeHome(const std::string& value, const std::string& appFolder) {
  // With appFolder "/opt/app", the value "jre" gives "/opt/app/jre". The delimiter is put back
  // first because ReadJavaChoice passes the folder without one.
  const std::string full =
      platform::IsAbsolutePath(value)
          ? platform::ExpandFileName(value)
          : platform::ExpandFileName(platform::IncludeTrailingDelim(appFolder) + value);
  return platform::StripTrailingDelim(full);
}

}  // namespace

bool IsDownloadAddress(const std::string& address) {
  bool scheme = false;
  for (const std::string_view prefix : {"http://", "https://"}) {
    scheme = scheme || (address.size() > prefix.size() &&
                        platform::StartsWithIgnoringAsciiCase(address, prefix));
  }
  if (!scheme) return false;
  for (const char c : address) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, compare
    // below ' ' and be refused.
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  }
  return true;
}

ProfileJava ReadProfileJava(const std::string& profileFile, const std::string& profile,
                            const std::string& appFolder) {
  ProfileJava choice;
  // A missing file is no error here; ReadIni reports it later, after the runtime search.
  if (!platform::FileExists(profileFile)) return choice;
  const platform::TIniFile ini(profileFile);
  try {
    if (!ini.SectionExists(profile)) return choice;
  } catch (const EFileTooLarge&) {
    return choice;  // ReadIni reports it in its place
  }

  std::string min = ReadBound(ini, profile, "MinJavaVersion");
  std::string max = ReadBound(ini, profile, "MaxJavaVersion");
  JavaVersionRange range(min, max);
  // For example, a minimum of 17 with a maximum of 11 stops here, so the search never gets a range
  // that nothing can satisfy.
  if (range.Empty()) {
    throw Exception("MinJavaVersion=" + min + " is above MaxJavaVersion=" + max +
                    ": no Java version fits both");
  }
  choice.Request.Range = std::move(range);

  const std::string runtime = ini.ReadString(profile, "JavaRuntime", "");
  if (!runtime.empty()) choice.Request.BundledHome = RuntimeHome(runtime, appFolder);

  choice.DownloadUrl = ini.ReadString(profile, "JavaDownloadUrl", "");
  // Checked on this first read, so a bad address is reported even when a runtime would be found,
  // and OfferJavaDownload only gets an address that passed.
  if (!choice.DownloadUrl.empty() && !IsDownloadAddress(choice.DownloadUrl)) {
    throw Exception("JavaDownloadUrl=" + choice.DownloadUrl +
                    " is not an http:// or https:// address");
  }
  return choice;
}
