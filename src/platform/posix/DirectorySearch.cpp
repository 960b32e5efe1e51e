// Directory searches on POSIX: readdir in the order the file system returns the names.
// A name starting with '.' counts as hidden. The plain-file filter takes regular files
// only, judged by the file a link leads to, as Windows judges a link by its target: a
// link to a regular file is a plain file, a dangling or looping link is none. The type
// readdir reports is trusted; only a link, or an entry of unknown type (a file system
// that does not report types), costs a stat.
#include "platform/DirectorySearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/UniqueHandle.h"

namespace platform {

namespace {

struct DirTraits {
  using Handle = DIR*;
  static DIR* Invalid() { return nullptr; }
  static void Close(DIR* dir) { ::closedir(dir); }
};
using DirHandle = UniqueHandle<DirTraits>;

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A regular file, or a link that leads to one.
bool IsPlainFile(const std::string& directory, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return true;
    case DT_LNK:
    case DT_UNKNOWN:
      return IsRegularFile(directory + entry.d_name);
    default:
      return false;
  }
}

}  // namespace

struct DirectorySearch::Impl {
  Impl(const std::string& directory, const std::string& mask, SearchFilter filter)
      : Directory(directory),
        Mask(mask),
        Filter(filter),
        Dir(directory.empty() ? nullptr : ::opendir(directory.c_str())) {}

  bool Accepts(const dirent& entry) const {
    const char* name = entry.d_name;
    if (IsDotEntry(name) || !MatchesMask(name, Mask)) return false;
    if (Filter == SearchFilter::AnyEntry) return true;
    return name[0] != '.' && IsPlainFile(Directory, entry);
  }

  std::string Directory;
  std::string Mask;
  SearchFilter Filter;
  DirHandle Dir;
};

DirectorySearch::DirectorySearch(const std::string& directory, const std::string& mask,
                                 SearchFilter filter)
    : FImpl(std::make_unique<Impl>(directory, mask, filter)) {}

DirectorySearch::~DirectorySearch() = default;

bool DirectorySearch::Next(std::string& name) {
  Impl& s = *FImpl;
  if (!s.Dir.Valid()) return false;
  while (const dirent* entry = ::readdir(s.Dir.Get())) {
    if (s.Accepts(*entry)) {
      name = entry->d_name;
      return true;
    }
  }
  // The end, or a read error: either way there is nothing more to hand out.
  s.Dir.Reset();
  return false;
}

}  // namespace platform
