// The profile's choice of Java: the optional keys JavaRuntime, MinJavaVersion,
// MaxJavaVersion and JavaDownloadUrl. They are read by a first read of the profile,
// before the runtime is searched, so that the search can honour them; that read reports
// nothing but a bad value of these keys (ReadIni still reads the whole profile in its
// place, with all its errors).
#pragma once

#include <string>

#include "javahost/RuntimeChoice.h"

struct ProfileJava {
  // The runtime search's request: JavaRuntime as a full path (relative to the
  // application's folder unless absolute) and the version range.
  RuntimeRequest Request;
  // JavaDownloadUrl: where a user gets a Java runtime, offered when none fits; empty
  // for none.
  std::string DownloadUrl;
};

// Reads the keys of section `profile` of `profileFile`. A missing file or section, a
// file too large to read, or keys that are absent or empty, give an empty choice. Raises Exception
// naming the key and its value for a version bound that is no version ("MinJavaVersion=abc is not a
// Java version ..."), a minimum above the maximum, and an address that is not http://
// or https://.
ProfileJava ReadProfileJava(const std::string& profileFile, const std::string& profile,
                            const std::string& appFolder);

// True when `address` may be opened for the user: an http:// or https:// address (the
// scheme in any case) with something after it, and no blank or control character.
bool IsDownloadAddress(const std::string& address);
