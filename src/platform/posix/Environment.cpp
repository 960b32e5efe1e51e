// Environment variables on POSIX: getenv gives the whole value, however long.
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> ReadEnvironment(const std::string& name) {
  // A name with '=' or a NUL can name no variable (getenv would match a prefix).
  if (name.empty() || name.find_first_of(std::string("=\0", 2)) != std::string::npos)
    return std::nullopt;
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
