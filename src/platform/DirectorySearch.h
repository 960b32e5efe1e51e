// A directory search: the names in one directory that match a mask, in the order the
// file system returns them. Owns the search handle (closed by the destructor).
#pragma once

#include <memory>
#include <string>

namespace platform {

enum class SearchFilter {
  // Every entry: read-only, hidden, system, directories and archive entries alike
  // (the attribute mask 0x3F).
  AnyEntry,
  // Plain files only: hidden files (on POSIX, names starting with '.'), system files,
  // directories and volume labels do not match (the attribute value 0).
  PlainFilesOnly,
};

class DirectorySearch {
 public:
  // Starts a search in `directory` (which ends in a delimiter) for names matching
  // `mask` ('*' and '?' wildcards, letters compared without regard to case). A
  // directory that cannot be read gives no matches. "." and ".." never match.
  DirectorySearch(const std::string& directory, const std::string& mask, SearchFilter filter);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // Stores the next match's name (without the directory) and returns true, or returns
  // false when there is none left.
  bool Next(std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

// True when `name` matches `mask` the way the directory search matches it.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace platform
