#include "javahost/FailureNotes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "javahost/ClassFileName.h"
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
// How much of a class file is read for the name it declares.
constexpr std::size_t MaxClassFileBytes = 8u * 1024 * 1024;
// How much of a class file is read for the version it is made for.
constexpr std::size_t ClassFileStartBytes = 8;

// What the class path holds of the class's file.
struct Finding {
  std::string Entry;      // the class path entry
  std::string Name;       // the file's name inside it, with '/'
  std::string ClassFile;  // its first bytes, when read (the exact name only)
};

// How many other classes of the class's package a note names, of how many kept (in name
// order, so that the note does not depend on the order of a directory's entries).
constexpr std::size_t ShownPackageNames = 5;
constexpr std::size_t KeptPackageNames = 100;

struct Findings {
  std::optional<Finding> Exact, OtherCase, OtherPackage;
  // Other top-level classes in the class's own package, in the order found.
  std::vector<std::string> SamePackage;
};

std::string BaseName(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string FolderPart(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// A class file of the wanted class's package under another name (not an inner class):
// a misspelt MainClass shows among them.
void NotePackageMate(const std::string& name, const std::string& wanted, Findings& found) {
  const std::string base = BaseName(name);
  if (base.size() <= 6 || base.compare(base.size() - 6, 6, ".class") != 0 ||
      base.find('$') != std::string::npos || FolderPart(name) != FolderPart(wanted))
    return;
  const std::string mate = base.substr(0, base.size() - 6);
  if (found.SamePackage.size() < KeptPackageNames &&
      std::find(found.SamePackage.begin(), found.SamePackage.end(), mate) ==
          found.SamePackage.end())
    found.SamePackage.push_back(mate);
}

// Whether the class file `name` (read by `read`, up to a count of bytes) declares the
// class that its place in the entry gives. One that does not (a build's output folder
// below a class path folder, another application's folder) is loadable under no name
// from here, so it is no answer.
bool DeclaresItsPlace(const std::string& name,
                      const std::function<std::string(std::size_t)>& read) {
  const std::optional<std::string> declared = ClassFileName(read(MaxClassFileBytes));
  return declared && *declared + ".class" == name;
}

void Consider(const std::string& entry, const std::string& name, const std::string& wanted,
              Findings& found, const std::function<std::string(std::size_t)>& read) {
  if (name == wanted) {
    if (!found.Exact) found.Exact = Finding{entry, name, read(ClassFileStartBytes)};
  } else if (platform::SameIgnoringAsciiCase(name, wanted)) {
    if (!found.OtherCase && DeclaresItsPlace(name, read))
      found.OtherCase = Finding{entry, name, {}};
  } else if (BaseName(name) == BaseName(wanted)) {
    if (!found.OtherPackage && DeclaresItsPlace(name, read))
      found.OtherPackage = Finding{entry, name, {}};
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
    if (kind) continue;
    if (!platform::SameIgnoringAsciiCase(BaseName(name), BaseName(wanted))) {
      NotePackageMate(name, wanted, found);
      continue;
    }
    const std::string path = it->path().string();
    Consider(entry, name, wanted, found, [&](std::size_t count) {
      std::string bytes;
      if (platform::ReadFileUpTo(path, MaxArchiveBytes, bytes) != platform::FileRead::Done)
        return std::string();
      return bytes.substr(0, count);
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
    if (!platform::SameIgnoringAsciiCase(BaseName(zipped.Name), BaseName(wanted))) {
      NotePackageMate(zipped.Name, wanted, found);
      continue;
    }
    Consider(entry, zipped.Name, wanted, found, [&](std::size_t count) {
      return platform::ReadZipEntryStart(bytes, zipped, count).value_or(std::string());
    });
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

std::string DottedPackage(std::string folder) {
  std::replace(folder.begin(), folder.end(), '/', '.');
  return folder;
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

namespace {

// Searches a class path entry, a folder or an archive.
void SearchEntry(const std::string& entry, const std::string& wanted, Findings& found) {
  if (IsFolder(entry))
    SearchFolder(entry, wanted, found);
  else if (platform::FileExists(entry))
    SearchArchive(entry, wanted, found);
}

// Where the application's folder has the class's file although the class path does not:
// the folder itself, or one of its jars. Empty when it has none.
std::string InApplicationFolder(const std::string& applicationDir, const std::string& wanted) {
  const std::string folder = platform::StripTrailingDelim(applicationDir);
  Findings found;
  SearchFolder(folder, wanted, found);
  if (found.Exact) return folder;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(folder), error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= 4 || !platform::SameIgnoringAsciiCase(name.substr(name.size() - 4), ".jar"))
      continue;
    Findings inJar;
    SearchArchive(it->path().string(), wanted, inJar);
    if (inJar.Exact) return it->path().string();
  }
  return {};
}

}  // namespace

std::string ClassNotFoundNote(const std::string& className, const std::string& classPathText,
                              const std::string& javaHome, const std::string& applicationDir) {
  std::string wanted = className;
  std::replace(wanted.begin(), wanted.end(), '.', '/');
  wanted += ".class";

  Findings found;
  std::vector<std::string> entries;
  for (const std::string_view piece : platform::SplitPathList(classPathText)) {
    entries.emplace_back(piece);
    SearchEntry(entries.back(), wanted, found);
  }
  const bool applicationDirSearched =
      applicationDir.empty() ||
      std::find(entries.begin(), entries.end(), platform::StripTrailingDelim(applicationDir)) !=
          entries.end();
  const std::string elsewhere = found.Exact || found.OtherCase || found.OtherPackage ||
                                        className.empty() || applicationDirSearched
                                    ? std::string()
                                    : InApplicationFolder(applicationDir, wanted);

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
  } else if (!elsewhere.empty()) {
    parts.push_back("no " + wanted + " on the class path, but " + elsewhere +
                    " in the application's folder has it: the class path is built from the "
                    "directory the launcher is started in (" +
                    (entries.empty() ? std::string("?") : entries.front()) +
                    "), so start it from the application's folder, as its start script does");
  } else if (!found.SamePackage.empty()) {
    std::sort(found.SamePackage.begin(), found.SamePackage.end());
    std::string mates;
    for (std::size_t i = 0; i < found.SamePackage.size() && i < ShownPackageNames; ++i)
      mates += (mates.empty() ? "" : ", ") + found.SamePackage[i];
    if (found.SamePackage.size() > ShownPackageNames) mates += ", ...";
    const std::string package = FolderPart(wanted);
    parts.push_back("no " + wanted + " on the class path, but its package " +
                    (package.empty() ? std::string("(the unnamed one)") : DottedPackage(package)) +
                    " has " + mates + ": check the spelling of MainClass");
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
