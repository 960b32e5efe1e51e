#include "platform/Trace.h"

#include <atomic>

#include "platform/Environment.h"
#include "platform/TraceOutput.h"

namespace platform {

namespace {

bool IsOne(const char* name) {
  return ReadEnvironment(name) == "1";
}

// Said once: a trace file that cannot be written.
std::atomic<bool> FileRefusalSaid{false};

}  // namespace

bool TraceOn() {
  return IsOne("TARVEL_TRACE");
}

bool TraceOn(const char* partVariable) {
  return TraceOn() || (partVariable != nullptr && IsOne(partVariable));
}

std::string EscapeLineText(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  const auto hex = [](std::string& out, unsigned char byte) {
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  };
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      hex(escaped, c);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      // A control character of the C1 set in UTF-8, which a terminal may obey too.
      hex(escaped, c);
      hex(escaped, next);
      ++i;
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

void WriteTrace(const std::string& lines) {
  const std::string file = ReadEnvironment("TARVEL_TRACE_FILE").value_or(std::string());
  if (file.empty()) return WriteToStandardError(lines);
  if (AppendToTraceFile(file, lines)) return;
  if (!FileRefusalSaid.exchange(true))
    WriteToStandardError("TarvelLauncher: trace: the trace file " + EscapeLineText(file) +
                         " cannot be written; the trace goes to standard error\n");
  WriteToStandardError(lines);
}

void PrepareTraceOutput() {
  const bool anyTrace = TraceOn("TARVEL_TRACE_STARTUP") || TraceOn("TARVEL_UI_TRACE");
  if (anyTrace && ReadEnvironment("TARVEL_TRACE_FILE").value_or(std::string()).empty())
    AttachTraceConsole();
}

void Trace(const std::string& area, const std::string& text) {
  if (!TraceOn()) return;
  // One write per line, so that lines of other threads (the VM's) do not cut into it.
  WriteTrace("TarvelLauncher: trace: " + area + ": " + EscapeLineText(text) + "\n");
}

}  // namespace platform
