// Text in the system's ANSI code page, the encoding of Windows files written without a
// byte-order mark before UTF-8 was common.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` in the ANSI code page as UTF-8.
//   Windows: read in the system's ANSI code page (its locale's; the process's own,
//   GetACP, is UTF-8 where the manifest makes it so); a byte the code page does not
//   define becomes what the system maps it to.
//   POSIX: there is no ANSI code page; the bytes are returned as they are.
std::string AnsiToUtf8(std::string_view text);

}  // namespace platform
