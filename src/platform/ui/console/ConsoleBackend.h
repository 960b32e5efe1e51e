// The console backend on given descriptors (the tests hand it pipes); the plain
// CreateConsoleBackend of Backend.h uses standard input and standard error.
#pragma once

#include <memory>

#include "platform/ui/Backend.h"

namespace ui {

std::unique_ptr<Backend> CreateConsoleBackend(int inputFd, int outputFd);

}  // namespace ui
