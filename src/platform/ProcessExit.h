// Watching a library end the process. Some Java runtimes end the process themselves
// (exit with their text on the output) for a failure while the VM is being created,
// instead of returning an error. These two services let the launcher notice that end,
// report it and then end the process itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// While an object lives, an exit() of the process made on the thread that created it
// calls the handler first, with the status given to exit. The handler runs before any
// function registered with atexit earlier (the toolkit and the C++ runtime are still
// there) and is expected to end the process itself (EndProcessNow); if it returns,
// exit goes on. An exit on any other thread, or after the object is gone, is left
// alone. One object at a time; not for use inside the handler.
class ExitWatch {
 public:
  explicit ExitWatch(std::function<void(int status)> handler);
  ~ExitWatch();
  ExitWatch(const ExitWatch&) = delete;
  ExitWatch& operator=(const ExitWatch&) = delete;
};

// While an object lives, what is written to the standard output and the standard error
// descriptors is kept in memory-backed files instead. Release (also run by the
// destructor) puts the descriptors back and writes what was kept to each, so nothing is
// lost, only delayed. Where the platform cannot capture, nothing is kept and the output
// goes straight through.
class OutputCapture {
 public:
  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Ends the capture (once; later calls do nothing).
  void Release();
  // What was written to the standard error, then to the standard output, while it was
  // captured (empty when nothing was kept).
  std::string Text() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

// Writes out the C streams' buffers and ends the process at once with `status`, without
// running atexit functions or static destructors: the hosted application's threads may
// still be running and using them.
[[noreturn]] void EndProcessNow(int status);

}  // namespace platform
