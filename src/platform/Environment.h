// Environment variables.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The whole value of the environment variable `name`, however long; nothing when unset.
std::optional<std::string> ReadEnvironment(const std::string& name);

// True when the environment variable `name` is set to text that is not empty.
inline bool IsEnvironmentSet(const std::string& name) {
  return !ReadEnvironment(name).value_or(std::string()).empty();
}

}  // namespace platform
