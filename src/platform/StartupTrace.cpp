#include "platform/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/Trace.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The zero of the trace: taken while the program's static objects are made.
const Clock::time_point ProgramStart = Clock::now();

double Milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

void TraceStartup(const char* event) {
  const Clock::time_point now = Clock::now();
  if (!TraceOn("TARVEL_TRACE_STARTUP")) return;
  char figures[96];
  std::snprintf(figures, sizeof figures, ": %.3f ms (clock %.3f ms)\n",
                Milliseconds(now - ProgramStart), Milliseconds(now.time_since_epoch()));
  WriteTrace(std::string("TarvelLauncher: startup: ") + event + figures);
}

}  // namespace platform
