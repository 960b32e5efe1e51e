/*
 * Ignores SIGPIPE process-wide, so writing to a readerless pipe fails with EPIPE instead.
 */
#include "platform/BrokenPipes.h"

#include <signal.h>

namespace platform {

void IgnoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace platform
