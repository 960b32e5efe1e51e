// The class path list and the assembly of the process's default class path.
//
// The list keeps its entries in slots, oldest first, and an index from each entry's
// comparison key to its slot. Re-adding an entry kills its old slot and appends a new
// one, so every addition costs a hash look-up and no scan of the list; dead slots are
// squeezed out once they outnumber the live ones.
#include "javahost/ClassPath.h"

#include <functional>
#include <string_view>

#include "javahost/JUtils.h"
#include "javahost/JavaRuntime.h"
#include "javahost/RuntimeFileNames.h"
#include "platform/DirectorySearch.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/StartupTrace.h"

namespace {

// The default class path of the process: made on the first TClassPath::Instance call
// and kept, on purpose never released, until the process ends.
TClassPath* DefaultClassPath = nullptr;

}  // namespace

TClassPath* TClassPath::Instance() {
  if (DefaultClassPath) return DefaultClassPath;
  // Recorded before it is filled: the assembly asks for the runtime object, and a
  // runtime made during that request asks for this class path again.
  DefaultClassPath = new TClassPath;
  try {
    AssembleDefaultClassPath(*DefaultClassPath);
  } catch (...) {
    // Only the runtime search can fail here. Leave no half-built class path behind, so
    // that a later request assembles it again.
    delete DefaultClassPath;
    DefaultClassPath = nullptr;
    throw;
  }
  return DefaultClassPath;
}

bool TClassPath::SlotSame::operator()(std::size_t a, std::size_t b) const {
  return platform::SameClassPathEntry(Owner->FSlots[a].Text, Owner->FSlots[b].Text);
}

void TClassPath::AddEntry(const std::string& entry) {
  std::string full = platform::StripTrailingDelim(platform::ExpandFileName(entry));
  // Only a current directory that no longer exists expands to nothing. An empty entry
  // would be read by the VM as ".", the launcher directory by the time the VM starts,
  // so it is left out rather than putting a directory nobody named on the class path.
  if (full.empty()) return;
  const std::size_t hash = std::hash<std::string>{}(platform::ClassPathEntryKey(full));
  FTextLength += full.size();
  FSlots.push_back(Slot{std::move(full), hash, true});
  const std::size_t slot = FSlots.size() - 1;

  // An equal entry already present gives up its place to the new one.
  if (auto found = FIndex.find(slot); found != FIndex.end()) {
    Slot& old = FSlots[*found];
    old.Live = false;
    FTextLength -= old.Text.size();
    std::string().swap(old.Text);
    FIndex.erase(found);
  }
  FIndex.insert(slot);

  if (FSlots.size() - FIndex.size() > FSlots.size() / 2) Compact();
}

void TClassPath::Compact() {
  std::vector<Slot> live;
  live.reserve(FIndex.size());
  for (Slot& slot : FSlots) {
    if (slot.Live) live.push_back(std::move(slot));
  }
  FSlots = std::move(live);
  FIndex.clear();
  FIndex.reserve(FSlots.size());
  for (std::size_t i = 0; i < FSlots.size(); ++i) FIndex.insert(i);
}

void TClassPath::AddList(const std::string& list) {
  // The pieces are added last to first, so that the text, newest first, shows them in
  // the list's own order.
  const std::vector<std::string_view> pieces = platform::SplitPathList(list);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) AddEntry(std::string(*it));
}

void TClassPath::AddFound(const std::string& entry) {
  // The class path text is split at the list separator: an entry that holds one would
  // reach the VM as two entries that name nothing.
  if (entry.find(platform::PathListSep) != std::string::npos) {
    platform::TraceStartup(
        ("class path: " + entry + " left out: its name holds the list separator").c_str());
    return;
  }
  AddEntry(entry);
}

void TClassPath::AddMatches(const std::string& directory, const std::string& mask) {
  platform::DirectorySearch search(directory, mask, platform::SearchFilter::AnyEntry);
  std::string name;
  while (search.Next(name)) AddFound(directory + name);
}

std::string TClassPath::AsText() const {
  std::string text;
  if (FIndex.empty()) return text;
  text.reserve(FTextLength + FIndex.size() - 1);
  bool first = true;
  for (auto it = FSlots.rbegin(); it != FSlots.rend(); ++it) {
    if (!it->Live) continue;
    if (!first) text += platform::PathListSep;
    text += it->Text;
    first = false;
  }
  return text;
}

std::vector<std::string> TClassPath::Entries() const {
  std::vector<std::string> entries;
  entries.reserve(FIndex.size());
  for (const Slot& slot : FSlots) {
    if (slot.Live) entries.push_back(slot.Text);
  }
  return entries;
}

void AssembleClassPath(TClassPath& path, const std::string& javaHome) {
  const javahost::RuntimeFileNames& files = javahost::RuntimeFiles;

  const std::string classes = javaHome + files.ClassesSuffix;
  if (platform::FileExists(classes)) path.AddEntry(classes);

  // A modular runtime (Java 9 and later) keeps its classes in the lib/modules image;
  // the archives of its lib and lib/ext are tools and sources (lib/src.zip), no classes.
  if (!platform::FileExists(javaHome + files.ModulesImageSuffix)) {
    path.AddMatches(javaHome + files.LibExtDirSuffix, "*.jar");
    path.AddMatches(javaHome + files.LibExtDirSuffix, "*.zip");
    path.AddMatches(javaHome + files.LibDirSuffix, "*.jar");
    path.AddMatches(javaHome + files.LibDirSuffix, "*.zip");
  }

  std::string jarsDir;
  ReadEnvVar("JARS_DIR", jarsDir);
  if (jarsDir.empty()) jarsDir.push_back('.');
  if (jarsDir.back() != platform::PathDelim) jarsDir += platform::PathDelim;
  {
    platform::DirectorySearch search(jarsDir, "*.jar", platform::SearchFilter::PlainFilesOnly);
    std::string name;
    while (search.Next(name)) path.AddFound(jarsDir + name);
  }

  std::string list;
  ReadEnvVar("CLASSPATH", list);
  path.AddList(list);

  path.AddEntry(platform::GetCurrentDir());
}

void AssembleDefaultClassPath(TClassPath& path) {
  AssembleClassPath(path, TJavaRuntime::Instance()->JavaHome);
}
