// Windows: exit runs the functions registered with atexit, which are given no status;
// a runtime that ends its creation this way ends with 1. No output is captured: the
// Windows runtime's text goes straight to the console.
#include "platform/ProcessExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/win32/Win32.h"

namespace platform {

namespace {

struct Watch {
  std::function<void(int)> Handler;
  DWORD Thread;
};

std::atomic<Watch*> ActiveWatch{nullptr};

void OnProcessExit() {
  Watch* watch = ActiveWatch.load();
  if (watch == nullptr || watch->Thread != GetCurrentThreadId()) return;
  watch->Handler(1);
}

void RegisterOnce() {
  static std::once_flag once;
  std::call_once(once, [] { std::atexit(OnProcessExit); });
}

}  // namespace

ExitWatch::ExitWatch(std::function<void(int status)> handler) {
  RegisterOnce();
  ActiveWatch.store(new Watch{std::move(handler), GetCurrentThreadId()});
}

ExitWatch::~ExitWatch() {
  delete ActiveWatch.exchange(nullptr);
}

struct OutputCapture::Impl {};

OutputCapture::OutputCapture() : FImpl(std::make_unique<Impl>()) {}
OutputCapture::~OutputCapture() = default;
void OutputCapture::Release() {}
std::string OutputCapture::Text() const {
  return {};
}

void EndProcessNow(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform
