// Watching a library end the process. Some Java runtimes end the process themselves
// (exit with their text on the output) for a failure while the VM is being created,
// instead of returning an error. These two services let the launcher notice that end,
// report it and then end the process itself.
#pragma once

#include <cstddef>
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
// descriptors goes through a pipe each to a thread of the capture, which passes it on
// to the real stream at once and keeps the last TailBytes of both for a report (each
// stream's bytes in their order; of what reaches both streams at once, the standard
// error's first). Release (also run by the destructor, and by an end of the process
// on any thread: EndProcessNow, or exit() while a capture lives) puts the descriptors
// back and passes on what is still in the pipes, so nothing is lost. One object at a
// time. Where the platform cannot capture, nothing is kept and the output goes straight
// through.
class OutputCapture {
 public:
  static constexpr std::size_t TailBytes = 64 * 1024;

  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Ends the capture (once; later calls, from any thread, return when it has ended).
  void Release();
  // The last TailBytes (at most) of what was written to the standard error and output
  // while it was captured (empty when nothing was kept).
  std::string Text() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> FImpl;
};

// Writes out the C streams' buffers, ends an output capture in force (passing on what it
// still holds) and ends the process at once with `status`, without running atexit
// functions or static destructors: the hosted application's threads may still be
// running and using them.
[[noreturn]] void EndProcessNow(int status);

}  // namespace platform
