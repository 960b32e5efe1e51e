// The class path: an ordered list of full paths, each present once, whose text form
// lists the newest entry first. The process has one default class path.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TClassPath {
 public:
  // The default class path, assembled on the first call from the runtime's home, the
  // JARS_DIR and CLASSPATH variables and the current directory; never released.
  static TClassPath* Instance();

  // Expands the entry to a full path, strips one trailing delimiter (not at a root),
  // removes an equal entry already present and appends it as the newest.
  void AddEntry(const std::string& entry);
  // Adds every non-empty piece of a list separated by the platform's list separator, so
  // that the text shows the pieces in the list's own order ahead of older entries.
  void AddList(const std::string& list);
  // Adds directory + name for every entry of a directory search for `mask` that
  // accepts any entry. `directory` ends in a delimiter.
  void AddMatches(const std::string& directory, const std::string& mask);
  // The entries joined with the list separator, newest first.
  std::string AsText() const;

  // The entries oldest first.
  std::vector<std::string> Entries() const;
  std::size_t Count() const { return FIndex.size(); }

 private:
  // Entries in order of addition; a removed entry leaves an empty slot behind.
  std::vector<std::string> FSlots;
  // Comparison key of each present entry -> its slot.
  std::unordered_map<std::string, std::size_t> FIndex;
  std::size_t FTextLength = 0;
};
