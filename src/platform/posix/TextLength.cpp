// POSIX counts text in bytes.
#include "platform/TextLength.h"

namespace platform {

std::size_t TextLength(std::string_view text) {
  return text.size();
}

std::string_view CutText(std::string_view text, std::size_t max) {
  return text.substr(0, max);
}

}  // namespace platform
