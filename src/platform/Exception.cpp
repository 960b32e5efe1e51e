/*
 * Splices the argument in literally, so percent signs inside it stay untouched.
 */
#include "platform/Exception.h"

std::string FormatMessage1(const std::string& pattern, const std::string& arg) {
  const auto at = pattern.find("%s");
  if (at == std::string::npos) return pattern;
  std::string text = pattern;
  text.replace(at, 2, arg);
  return text;
}
