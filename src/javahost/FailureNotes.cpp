#include "javahost/FailureNotes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "javahost/RuntimeVersion.h"
#include "platform/AsciiCase.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/ZipArchive.h"

namespace javahost {

namespace {

namespace fs = std::filesystem;

// How far the search for a class's file under another name goes: the files of one
// class path folder, and the size of one archive read.
constexpr std::size_t MaxFilesPerFolder = 100000;
constexpr std::size_t MaxArchiveBytes = 64u * 1024 * 1024;

// What the class path holds of the class's file.
struct Finding {
  std::string Entry;      // the class path entry
  std::string Name;       // the file's name inside it, with '/'
  std::string ClassFile;  // its first bytes, when read (the exact name only)
};

struct Findings {
  std::optional<Finding> Exact, OtherCase, OtherPackage;
};

std::string BaseName(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Consider(const std::string& entry, const std::string& name, const std::string& wanted,
              Findings& found, const std::function<std::string()>& start) {
  if (name == wanted) {
    if (!found.Exact) found.Exact = Finding{entry, name, start()};
  } else if (platform::SameIgnoringAsciiCase(name, wanted)) {
    if (!found.OtherCase) found.OtherCase = Finding{entry, name, {}};
  } else if (BaseName(name) == BaseName(wanted)) {
    if (!found.OtherPackage) found.OtherPackage = Finding{entry, name, {}};
  }
}

void SearchFolder(const std::string& entry, const std::string& wanted, Findings& found) {
  std::error_code error;
  fs::recursive_directory_iterator it(fs::path(entry),
                                      fs::directory_options::skip_permission_denied, error);
  std::size_t seen = 0;
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (++seen > MaxFilesPerFolder) break;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string name = fs::relative(it->path(), fs::path(entry), kind).generic_string();
    if (kind || !platform::SameIgnoringAsciiCase(BaseName(name), BaseName(wanted))) continue;
    const std::string path = it->path().string();
    Consider(entry, name, wanted, found, [&] {
      std::string bytes;
      if (platform::ReadFileUpTo(path, MaxArchiveBytes, bytes) != platform::FileRead::Done)
        return std::string();
      return bytes.substr(0, 8);
    });
  }
}

void SearchArchive(const std::string& entry, const std::string& wanted, Findings& found) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(fs::path(entry), error);
  std::string bytes;
  if (error || size > MaxArchiveBytes ||
      platform::ReadFileUpTo(entry, MaxArchiveBytes, bytes) != platform::FileRead::Done)
    return;
  for (const platform::ZipEntry& zipped : platform::ReadZipEntries(bytes)) {
    if (!platform::SameIgnoringAsciiCase(BaseName(zipped.Name), BaseName(wanted))) continue;
    Consider(entry, zipped.Name, wanted, found,
             [&] { return platform::ReadZipEntryStart(bytes, zipped, 8).value_or(std::string()); });
  }
}

// The Java version a class file is made for (its major version less 44: 52 is Java 8,
// 61 Java 17), or 0 when the bytes are no class file.
unsigned ClassJavaVersion(const std::string& start) {
  if (start.size() < 8 || start.compare(0, 4, "\xCA\xFE\xBA\xBE") != 0) return 0;
  const unsigned major =
      (static_cast<unsigned char>(start[6]) << 8) | static_cast<unsigned char>(start[7]);
  return major > 44 ? major - 44 : 0;
}

// The feature version of the runtime at `javaHome` (17 for 17.0.15, 8 for 1.8.0_392),
// or 0 when its release file does not say.
unsigned RuntimeJavaVersion(const std::string& javaHome) {
  std::string release;
  if (javaHome.empty() ||
      platform::ReadFileUpTo(platform::IncludeTrailingDelim(javaHome) + "release", 65536,
                             release) != platform::FileRead::Done)
    return 0;
  const std::vector<std::uint32_t> numbers = VersionNumbers(ReleaseJavaVersion(release));
  return numbers.empty() ? 0 : numbers.front();
}

std::string Dotted(std::string name) {
  if (name.size() > 6) name.resize(name.size() - 6);  // ".class"
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::path(path), error);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::path(path), error);
}

}  // namespace

std::vector<std::string> ClassPathEnvironmentFaults() {
  std::vector<std::string> faults;
  const std::string jarsDir = platform::ReadEnvironment("JARS_DIR").value_or("");
  if (!jarsDir.empty()) {
    if (!IsFolder(jarsDir)) {
      faults.push_back("JARS_DIR=" + jarsDir + " names no folder");
    } else {
      bool anyJar = false;
      std::error_code error;
      for (fs::directory_iterator it(fs::path(jarsDir), error);
           !error && it != fs::directory_iterator() && !anyJar; it.increment(error)) {
        const std::string name = it->path().filename().string();
        anyJar = name.size() > 4 &&
                 platform::SameIgnoringAsciiCase(name.substr(name.size() - 4), ".jar");
      }
      if (!anyJar) faults.push_back("JARS_DIR=" + jarsDir + " holds no .jar files");
    }
  }
  const std::string classPath = platform::ReadEnvironment("CLASSPATH").value_or("");
  for (const std::string_view piece : platform::SplitPathList(classPath)) {
    const std::string entry = platform::ExpandFileName(std::string(piece));
    if (!Exists(entry))
      faults.push_back("the CLASSPATH entry " + std::string(piece) + " does not exist");
  }
  return faults;
}

std::string ClassNotFoundNote(const std::string& className, const std::string& classPathText,
                              const std::string& javaHome) {
  std::string wanted = className;
  std::replace(wanted.begin(), wanted.end(), '.', '/');
  wanted += ".class";

  Findings found;
  for (const std::string_view piece : platform::SplitPathList(classPathText)) {
    const std::string entry(piece);
    if (IsFolder(entry))
      SearchFolder(entry, wanted, found);
    else if (platform::FileExists(entry))
      SearchArchive(entry, wanted, found);
  }

  std::vector<std::string> parts;
  if (found.Exact) {
    const unsigned classJava = ClassJavaVersion(found.Exact->ClassFile);
    const unsigned runtimeJava = RuntimeJavaVersion(javaHome);
    if (classJava != 0 && runtimeJava != 0 && classJava > runtimeJava)
      parts.push_back(found.Exact->Entry + " has " + wanted + " compiled for Java " +
                      std::to_string(classJava) + " (class file version " +
                      std::to_string(classJava + 44) + "), but the runtime is Java " +
                      std::to_string(runtimeJava) + ": compile it with --release " +
                      std::to_string(runtimeJava) + " or give the launcher a newer runtime");
    else
      parts.push_back(found.Exact->Entry + " has " + wanted +
                      ", so a class it needs is missing or it failed to load");
  } else if (found.OtherCase) {
    parts.push_back("no " + wanted + " on the class path, but " + found.OtherCase->Entry + " has " +
                    found.OtherCase->Name + ": MainClass=" + Dotted(found.OtherCase->Name) +
                    " (letter case counts)");
  } else if (found.OtherPackage) {
    parts.push_back("no " + wanted + " on the class path, but " + found.OtherPackage->Entry +
                    " has " + found.OtherPackage->Name +
                    " in another package: MainClass=" + Dotted(found.OtherPackage->Name));
  } else if (className.empty()) {
    parts.push_back("the profile's MainClass is empty: MainClass= names the class with main");
  } else {
    parts.push_back("no " + wanted +
                    " on the class path, which is built from the start directory, JARS_DIR "
                    "and CLASSPATH: start from the application's folder (as its start script "
                    "does) or put its jar there");
  }
  for (const std::string& fault : ClassPathEnvironmentFaults()) parts.push_back(fault);
  parts.push_back("class path searched: " + (classPathText.empty() ? "(empty)" : classPathText));
  parts.push_back("TARVEL_TRACE=1 shows the search");

  std::string note;
  for (const std::string& part : parts) note += (note.empty() ? "" : "; ") + part;
  return note;
}

}  // namespace javahost
