// The request and the runtimes found but passed over.
#include "javahost/RuntimeChoice.h"

#include <vector>

#include "javahost/ReleaseFile.h"
#include "javahost/RuntimeVersion.h"
#include "platform/Trace.h"

namespace runtimechoice {

namespace {

// Holds the application's request and the list of usable runtimes refused under it, two
// process-wide objects that the functions here share. The launcher sets the request first,
// BeginSearch then empties the list, and Admits fills it as the sources report what they find, so
// the messages built from it describe the latest search alone. Versions are worked out only when a
// range or the trace needs them, which keeps a plain start from reading release files.
struct Found {
  std::string Version;  // empty: unknown
  std::string Home;
};

RuntimeRequest& ProcessRequest() {
  static auto* request = new RuntimeRequest;  // kept for the whole process
  return *request;
}

std::vector<Found>& FoundRuntimes() {
  static auto* found = new std::vector<Found>;  // kept for the whole process
  return *found;
}

void TraceChoice(const std::string& text) {
  platform::Trace("runtime", text);
}

}  // namespace

const char* const Java11Version = "1.1";

void SetRequest(RuntimeRequest request) {
  // Replaces the whole request, so no earlier bundled home or range survives; a reference obtained
  // from Request() stays valid and shows the new content.
  ProcessRequest() = std::move(request);
}

const RuntimeRequest& Request() {
  return ProcessRequest();
}

bool BundledOnly() {
  return !Request().BundledHome.empty() && !Request().Range.Given();
}

void BeginSearch() {
  FoundRuntimes().clear();
  // The list is emptied before this return because Admits fills it with the trace off too.
  if (!platform::TraceOn()) return;
  const RuntimeRequest& request = Request();
  if (!request.BundledHome.empty())
    TraceChoice("the application's runtime (JavaRuntime): " + request.BundledHome +
                (request.Range.Given() ? ", then the search" : ", and no other"));
  if (request.Range.Given()) {
    TraceChoice("the application needs " + request.Range.Describe() + " (MinJavaVersion " +
                (request.Range.Min().empty() ? "not given" : request.Range.Min()) +
                ", MaxJavaVersion " +
                (request.Range.Max().empty() ? "not given" : request.Range.Max()) + ")");
  }
}

bool VersionsWanted() {
  return Request().Range.Given() || platform::TraceOn();
}

std::string Java2Version(const std::string& home, const std::string& keyName) {
  if (!VersionsWanted()) return {};
  std::string version = ReleaseFileVersion(home);
  // A key name without digits is dropped and the version stays unknown; "zulu-17" is kept whole
  // and counts as 17.
  if (version.empty() && !VersionNumbers(keyName).empty()) version = keyName;
  return version;
}

bool Admits(const std::string& source, const std::string& home, const std::string& version) {
  const JavaVersionRange& range = Request().Range;
  // The version may be empty here, so the range itself decides about unknown versions.
  if (range.Admits(version)) return true;

  bool known = false;
  // Several sources can name one home; it is listed once, with the version of its first refusal.
  // Homes are compared as exact text, so two spellings of one directory make two entries.
  for (const Found& found : FoundRuntimes()) known = known || found.Home == home;
  if (!known) FoundRuntimes().push_back(Found{version, home});
  if (platform::TraceOn()) {
    TraceChoice(source + ": passed over: " +
                (version.empty() ? "version unknown (no release file, no version in a key's name)"
                                 : "Java " + version) +
                ", the application needs " + range.Describe() + " (home " + home + ")");
  }
  return false;
}

std::string VersionNote(const std::string& version) {
  if (!VersionsWanted()) return {};
  return version.empty() ? ", version unknown" : ", Java " + version;
}

// A runtime that was taken is not in the list, so the answer is meaningful only after a search
// that took none.
bool NothingFound() {
  return FoundRuntimes().empty();
}

std::string NothingFitsMessage() {
  std::string message = "This application needs " + Request().Range.Describe() + ". ";
  if (FoundRuntimes().empty()) return message + "No Java runtime was found.";
  message += "Java runtimes found: ";
  bool first = true;
  for (const Found& found : FoundRuntimes()) {
    if (!first) message += ", ";
    first = false;
    message += (found.Version.empty() ? std::string("version unknown") : found.Version) + " (" +
               found.Home + ")";
  }
  return message;
}

std::string BundledNotUsableMessage(const std::string& why) {
  return "The application's Java runtime " + Request().BundledHome + " is not usable: " + why;
}

}  // namespace runtimechoice
