/*
 * Turns dotted names into slashed ones and wraps the platform's path search and environment reads,
 * settling what over-long or empty results become.
 */
#include "javahost/JUtils.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/PathRules.h"
#include "platform/SystemPaths.h"
#include "platform/TextLength.h"

std::string DotsToSlashes(const std::string& s) {
  std::string result = s;
  std::replace(result.begin(), result.end(), '.', '/');
  return result;
}

std::string FindOnSearchPath(const std::string& name) {
  std::string path = platform::SearchOnPath(name);
  // A path of exactly MaxPathChars still passes; a longer one is dropped whole, not truncated, so
  // FindJava11 treats it as not found.
  if (platform::TextLength(path) > platform::MaxPathChars) return std::string();
  return path;
}

void ReadEnvVar(const std::string& name, std::string& value) {
  // The whole value is taken, however long: a long CLASSPATH is not cut short.
  std::optional<std::string> text = platform::ReadEnvironment(name);
  // `text` is tested first because an unset variable leaves no string to examine.
  if (text && !text->empty()) value = std::move(*text);
}
