// Directory searches on Windows: FindFirstFileW / FindNextFileW, in the order the file
// system returns the names, with the attribute filter of DirectorySearch.h.
#include "platform/DirectorySearch.h"

#include "platform/win32/Win32.h"

namespace platform {

namespace {

// The entries that a search with the attribute value 0 leaves out (the volume-label
// bit, 0x08, has no FILE_ATTRIBUTE_ name).
constexpr DWORD PlainFileExclusions =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x08 | FILE_ATTRIBUTE_DIRECTORY;

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

struct DirectorySearch::Impl {
  Impl(const std::string& pattern, SearchFilter filter)
      : Filter(filter),
        Find(FindFirstFileW(win32::Wide(pattern).c_str(), &Data)),
        Pending(Find.Valid()) {}

  bool Accepts() const {
    if (IsDotEntry(Data.cFileName)) return false;
    return Filter == SearchFilter::AnyEntry || (Data.dwFileAttributes & PlainFileExclusions) == 0;
  }

  SearchFilter Filter;
  WIN32_FIND_DATAW Data{};
  win32::FindHandle Find;
  bool Pending;  // Data holds an entry not handed out yet
};

DirectorySearch::DirectorySearch(const std::string& directory, const std::string& mask,
                                 SearchFilter filter)
    : FImpl(std::make_unique<Impl>(directory + mask, filter)) {}

DirectorySearch::~DirectorySearch() = default;

bool DirectorySearch::Next(std::string& name) {
  Impl& s = *FImpl;
  if (!s.Find.Valid()) return false;
  for (;;) {
    if (!s.Pending && !FindNextFileW(s.Find.Get(), &s.Data)) return false;
    s.Pending = false;
    if (s.Accepts()) {
      name = win32::Narrow(s.Data.cFileName);
      return true;
    }
  }
}

}  // namespace platform
