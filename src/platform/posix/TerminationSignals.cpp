#include "platform/TerminationSignals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace platform {

namespace {

// Only _exit is safe here; the launcher's own output is written unbuffered.
extern "C" void EndWithSignalStatus(int sig) {
  ::_exit(128 + sig);
}

}  // namespace

void EndOnTerminationSignals() {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = EndWithSignalStatus;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

}  // namespace platform
