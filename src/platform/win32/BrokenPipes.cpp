// A write to a closed pipe fails on Windows anyway.
#include "platform/BrokenPipes.h"

namespace platform {

void IgnoreBrokenPipes() {}

}  // namespace platform
