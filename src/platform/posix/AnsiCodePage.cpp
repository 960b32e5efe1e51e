// POSIX has no ANSI code page: text is handed on as its bytes are.
#include "platform/AnsiCodePage.h"

namespace platform {

std::string AnsiToUtf8(std::string_view text) {
  return std::string(text);
}

}  // namespace platform
