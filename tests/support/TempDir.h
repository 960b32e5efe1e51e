// A scratch directory for tests: a fresh, uniquely named directory under the system's
// temporary directory, removed with everything in it by the destructor (read-only
// entries included). Its path is the real one, as the launcher and the platform layer
// spell it (POSIX: links resolved; Windows: the full path), with the platform's
// delimiter ('/' or '\').
//
// The one trailing-delimiter rule: Path() ends in the delimiter, as the launcher writes
// a directory; Root() is the same path without it.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tarvel-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending in the delimiter.
  const std::string& Path() const { return FPath; }
  // The directory without the trailing delimiter.
  std::string Root() const { return FPath.substr(0, FPath.size() - 1); }
  // Path() + relative; nothing is made.
  std::string Path(const std::string& relative) const { return FPath + relative; }

  // Writes the file `relative` (making its parent directories) with exactly `content`,
  // replacing an older one; returns its full path. Throws when it cannot.
  std::string WriteFile(const std::string& relative, const std::string& content = "") const;
  // Makes the directory `relative` with its parents; returns its full path.
  std::string MakeDir(const std::string& relative) const;
  // Copies the file `from` to `relative` (making its parent directories); returns the
  // copy's full path. Throws when it cannot.
  std::string CopyFile(const std::string& from, const std::string& relative) const;

 private:
  std::string FPath;
};

}  // namespace testsupport
