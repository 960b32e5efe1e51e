#include "platform/Trace.h"

#include <cstdio>

#include "platform/Environment.h"

namespace platform {

namespace {

bool IsOne(const char* name) {
  return ReadEnvironment(name) == "1";
}

}  // namespace

bool TraceOn() {
  return IsOne("TARVEL_TRACE");
}

bool TraceOn(const char* partVariable) {
  return TraceOn() || (partVariable != nullptr && IsOne(partVariable));
}

void Trace(const std::string& area, const std::string& text) {
  if (!TraceOn()) return;
  // One write per line, so that lines of other threads (the VM's) do not cut into it.
  const std::string line = "TarvelLauncher: trace: " + area + ": " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
