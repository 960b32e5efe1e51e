#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool IsOne(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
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
