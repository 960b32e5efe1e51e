// Windows streams of the console backend. The input is read by a thread of its own
// (a pipe or a console cannot be waited on together with a wake-up in one call); lines,
// the end of input and wake-ups meet in one queue that Next waits on. Nothing spins:
// every wait is on a condition variable.
#include <io.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win32/Win32.h"
#include "ui/console/ConsoleIo.h"
#include "ui/console/LineBuffer.h"

namespace ui::console {

namespace {

// What the reader thread and the loop share. The reader thread
// holds it too, so it outlives a backend whose reader is still blocked in ReadFile.
struct SharedState {
  std::mutex Lock;
  std::condition_variable Changed;
  LineBuffer Lines;
  bool Ended = false;
  bool Woken = false;
};

void ReadInput(HANDLE input, std::shared_ptr<SharedState> state) {
  char bytes[4096];
  for (;;) {
    DWORD got = 0;
    const BOOL ok = ReadFile(input, bytes, sizeof bytes, &got, nullptr);
    {
      std::lock_guard<std::mutex> guard(state->Lock);
      if (!ok || got == 0)
        state->Ended = true;  // end of file, a closed pipe, or an error
      else
        state->Lines.Append(bytes, got);
    }
    state->Changed.notify_all();
    if (!ok || got == 0) return;
  }
}

class Win32ConsoleIo : public ConsoleIo {
 public:
  Win32ConsoleIo(int inputFd, int outputFd)
      : FState(std::make_shared<SharedState>()),
        FInput(reinterpret_cast<HANDLE>(_get_osfhandle(inputFd))),
        FOutput(reinterpret_cast<HANDLE>(_get_osfhandle(outputFd))) {
    if (FInput == INVALID_HANDLE_VALUE || FInput == nullptr) FState->Ended = true;
  }

  void Write(const std::string& text) override {
    if (FOutput == INVALID_HANDLE_VALUE || FOutput == nullptr) return;
    // A console is given UTF-16, so that it shows every character whatever its code
    // page; a pipe or a file gets the UTF-8 bytes.
    DWORD mode = 0;
    if (GetConsoleMode(FOutput, &mode)) {
      const std::wstring wide = platform::win32::Wide(text);
      DWORD written = 0;
      if (WriteConsoleW(FOutput, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
        return;
    }
    std::size_t done = 0;
    while (done < text.size()) {
      DWORD written = 0;
      if (!WriteFile(FOutput, text.data() + done, static_cast<DWORD>(text.size() - done), &written,
                     nullptr) ||
          written == 0)
        return;  // the transcript is lost, the launcher goes on
      done += written;
    }
  }

  // A console's input is a character device; a pipe or a file is not.
  bool InputIsTerminal() const override {
    return FInput != INVALID_HANDLE_VALUE && FInput != nullptr &&
           GetFileType(FInput) == FILE_TYPE_CHAR;
  }

  Event Next(std::string& line, bool waitAfterEnd) override {
    StartReader();
    std::unique_lock<std::mutex> guard(FState->Lock);
    for (;;) {
      if (FState->Woken) {
        FState->Woken = false;
        return Event::Wake;
      }
      if (FState->Lines.TakeLine(line, FState->Ended)) return Event::Line;
      if (FState->Ended && !waitAfterEnd) return Event::EndOfInput;
      FState->Changed.wait(guard);
    }
  }

  void Wake() override {
    {
      std::lock_guard<std::mutex> guard(FState->Lock);
      FState->Woken = true;
    }
    FState->Changed.notify_all();
  }

 private:
  // The reader starts with the first wait, so that nothing is read before the launcher
  // asks for input. It is never joined: a blocked ReadFile cannot be interrupted, and
  // the thread ends with the input or with the process.
  void StartReader() {
    if (FReaderStarted) return;
    FReaderStarted = true;
    {
      std::lock_guard<std::mutex> guard(FState->Lock);
      if (FState->Ended) return;
    }
    std::thread(ReadInput, FInput, FState).detach();
  }

  std::shared_ptr<SharedState> FState;
  HANDLE FInput;   // not owned: the process's standard input
  HANDLE FOutput;  // not owned
  bool FReaderStarted = false;
};

}  // namespace

std::unique_ptr<ConsoleIo> CreateConsoleIo(int inputFd, int outputFd) {
  return std::make_unique<Win32ConsoleIo>(inputFd, outputFd);
}

}  // namespace ui::console
