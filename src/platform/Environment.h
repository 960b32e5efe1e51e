// Environment variables.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The whole value of the environment variable `name`, however long; nothing when unset.
std::optional<std::string> ReadEnvironment(const std::string& name);

}  // namespace platform
