#include "javahost/VMEnd.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/ProcessExit.h"

namespace vmend {

namespace {

std::function<void(const std::string&)>& CreationEndReport() {
  static auto* report = new std::function<void(const std::string&)>;  // never destroyed
  return *report;
}

// The creation in progress: its thread and the output it keeps.
struct Creation {
  std::thread::id Thread = std::this_thread::get_id();
  platform::OutputCapture Output;
};

std::atomic<Creation*> ActiveCreation{nullptr};

// The creation in progress when the calling thread is the creating one, else null.
Creation* CreationOnThisThread() {
  Creation* creation = ActiveCreation.load();
  return creation != nullptr && creation->Thread == std::this_thread::get_id() ? creation : nullptr;
}

}  // namespace

std::string CreationFailureMessage(const std::string& vmText) {
  std::string explanation;
  for (const char c : vmText) {
    if (c == '\r') continue;
    explanation += c == '\n' ? '\r' : c;
  }
  while (!explanation.empty() && explanation.back() == '\r') explanation.pop_back();
  // The last lines only: the runtime's explanation ends its output.
  std::size_t from = explanation.size();
  for (std::size_t lines = 0; from > 0;) {
    --from;
    if (explanation[from] == '\r' && ++lines == CreationFailureLines) {
      ++from;
      break;
    }
  }
  if (explanation.size() - from > CreationFailureBytes) {
    from = explanation.size() - CreationFailureBytes;
    // Not inside a character of UTF-8.
    while (from < explanation.size() &&
           (static_cast<unsigned char>(explanation[from]) & 0xC0) == 0x80)
      ++from;
  }
  std::string message = "Could not create JVM";
  if (from > 0) {
    // What is left out is marked: on a line of its own when whole lines are.
    message += explanation[from - 1] == '\r' ? "\r\xE2\x80\xA6\r" : "\r\xE2\x80\xA6";
    message += explanation.substr(from);
  } else if (!explanation.empty()) {
    message += "\r" + explanation;
  }
  return message;
}

namespace {

// The runtime is ending the process during the creation on this thread: the output
// goes back to where it belongs, the failure is reported, and the process ends with 1.
[[noreturn]] void EndDuringCreation(Creation& creation) {
  ActiveCreation.store(nullptr);
  creation.Output.Release();
  const std::string message = CreationFailureMessage(creation.Output.Text());
  try {
    if (CreationEndReport())
      CreationEndReport()(message);
    else
      std::fprintf(stderr, "%s\n", message.c_str());
  } catch (...) {
    // Nothing is left to report with; the process ends all the same.
  }
  platform::EndProcessNow(1);
}

}  // namespace

void SetCreationEndReport(std::function<void(const std::string& message)> report) {
  CreationEndReport() = std::move(report);
}

CreationGuard::CreationGuard() {
  ActiveCreation.store(new Creation);
  // The C library's exit, for runtimes that end the process through it.
  static platform::ExitWatch* watch = nullptr;
  if (watch == nullptr) {
    watch = new platform::ExitWatch([](int) {  // kept for the whole process
      if (Creation* creation = CreationOnThisThread()) EndDuringCreation(*creation);
    });
  }
}

std::string CreationGuard::ReleaseText() {
  Creation* creation = ActiveCreation.load();
  if (creation == nullptr) return {};
  creation->Output.Release();
  return creation->Output.Text();
}

CreationGuard::~CreationGuard() {
  delete ActiveCreation.exchange(nullptr);  // passes the kept output on
}

void JNICALL ExitHook(jint status) {
  if (Creation* creation = CreationOnThisThread()) EndDuringCreation(*creation);
  platform::EndProcessNow(status);
}

void JNICALL AbortHook() {
  if (Creation* creation = CreationOnThisThread()) EndDuringCreation(*creation);
}

}  // namespace vmend
