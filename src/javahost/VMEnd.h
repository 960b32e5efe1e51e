// Ends of the process that the Java VM starts. A runtime ends the process itself for
// some failures while the VM is being created (a heap it cannot reserve, an agent that
// fails to start: its text on the output, then exit or _exit), and for System.exit.
// Those ends come through the C library's exit or through the runtime's exit and abort
// hooks (the Java 2 record's "exit" and "abort" options); these functions turn them
// into the launcher's own:
//   - during the creation, on the creating thread: the report "Could not create JVM",
//     followed by CR and the end of the runtime's text when it wrote one, and status 1;
//   - afterwards, the exit hook (System.exit, Runtime.halt, the VM's end after a
//     termination signal): the C streams are written out and the process ends at once
//     with the VM's status, without the static destructors of this program and of the
//     toolkit, which other threads are still using.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "javahost/jni.h"

namespace vmend {

// Where the creation's report goes; standard error until one is set.
void SetCreationEndReport(std::function<void(const std::string& message)> report);

// Lives around JNI_CreateJavaVM on the creating thread. Meanwhile the standard output
// and error pass through a capture that keeps their last bytes (platform::
// OutputCapture), so that the report can carry the runtime's explanation, and an exit()
// on this thread is reported.
class CreationGuard {
 public:
  CreationGuard();
  ~CreationGuard();
  CreationGuard(const CreationGuard&) = delete;
  CreationGuard& operator=(const CreationGuard&) = delete;

  // Ends the capture (what is still in it is passed on) and gives the end of the
  // runtime's text so far.
  std::string ReleaseText();
};

// The message of a creation that failed: "Could not create JVM", followed by CR and
// the end of `vmText` (the runtime's explanation, its lines separated by CR) when there
// is one: at most its last CreationFailureLines lines and CreationFailureBytes bytes.
// When some of the text is left out, "…" stands in front of the rest, on a line of its
// own when whole lines are left out.
constexpr std::size_t CreationFailureLines = 20;
constexpr std::size_t CreationFailureBytes = 4096;
std::string CreationFailureMessage(const std::string& vmText);

// The runtime's hooks. The abort hook acts only during the creation; afterwards it
// returns and the runtime ends the process as it means to (with its crash report).
void JNICALL ExitHook(jint status);
void JNICALL AbortHook();

}  // namespace vmend
