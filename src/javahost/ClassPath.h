// The class path: an ordered list of full paths, each present once, whose text form
// lists the newest entry first. The process has one default class path.
//
// Why slots and an index rather than a plain list: every addition first removes an
// equal entry already present. On a plain list that is a search of the whole list and a
// shift of its tail per addition, quadratic in the number of archives (a JARS_DIR of
// 100,000 jars). Here the index finds the equal entry at once, removing it only marks
// its slot dead (dead slots are compacted away when they are more than half), and the
// text is built in one pass: assembly stays linear, 100,000 archives in about 93 ms
// (docs/benchmarks.md).
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class TClassPath {
 public:
  // The default class path, assembled on the first call from the runtime's home, the
  // JARS_DIR and CLASSPATH variables and the current directory; never released.
  static TClassPath* Instance();

  TClassPath() = default;
  // The index refers to its own list: a class path is neither copied nor moved.
  TClassPath(const TClassPath&) = delete;
  TClassPath& operator=(const TClassPath&) = delete;

  // Expands the entry to a full path, strips one trailing delimiter (not at a root),
  // removes an equal entry already present and appends it as the newest. An entry that
  // expands to nothing (the current directory when it has been removed) is not added.
  void AddEntry(const std::string& entry);
  // Adds every non-empty piece of a list separated by the platform's list separator, so
  // that the text shows the pieces in the list's own order ahead of older entries.
  void AddList(const std::string& list);
  // Adds an entry that a directory search found, as AddEntry, unless it holds the list
  // separator: the VM would split it into two entries that name nothing, so it is left
  // out and the start-up trace (TARVEL_TRACE_STARTUP=1) says so.
  void AddFound(const std::string& entry);
  // AddFound of directory + name for every entry of a directory search for `mask` that
  // accepts any entry. `directory` ends in a delimiter.
  void AddMatches(const std::string& directory, const std::string& mask);
  // The entries joined with the list separator, newest first.
  std::string AsText() const;

  // The entries oldest first.
  std::vector<std::string> Entries() const;
  std::size_t Count() const { return FIndex.size(); }

 private:
  struct Slot {
    std::string Text;
    std::size_t Hash;  // hash of the entry's comparison key
    bool Live;
  };
  // The index hashes and compares slot numbers by the entries in those slots.
  struct SlotHash {
    const TClassPath* Owner;
    std::size_t operator()(std::size_t slot) const { return Owner->FSlots[slot].Hash; }
  };
  struct SlotSame {
    const TClassPath* Owner;
    bool operator()(std::size_t a, std::size_t b) const;
  };
  void Compact();

  // Entries in order of addition, oldest first; a removed entry leaves a dead slot
  // behind until more than half the slots are dead and the list is compacted.
  std::vector<Slot> FSlots;
  // The slots of the present entries, found by entry: each path is stored once.
  std::unordered_set<std::size_t, SlotHash, SlotSame> FIndex{0, SlotHash{this}, SlotSame{this}};
  // Total length of the present entries, to size the text in one allocation.
  std::size_t FTextLength = 0;
};

// The assembly of the default class path, on `path` (normally empty), with `javaHome`
// as the runtime's home: the classes file, the runtime's lib/ext and lib archives (not
// for a modular runtime, whose lib holds the modules image), the JARS_DIR archives
// (plain files only), the CLASSPATH pieces, the current directory.
// Reads the environment and the current directory as they are at the call.
void AssembleClassPath(TClassPath& path, const std::string& javaHome);

// The same with the home of TJavaRuntime::Instance(): what TClassPath::Instance runs on
// its first call. Tests run it again on fresh lists.
void AssembleDefaultClassPath(TClassPath& path);
