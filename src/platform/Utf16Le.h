// UTF-16LE text (what the registry of a version 5 registry file and the Windows API
// store) as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16LE bytes as UTF-8 text; an odd last byte is dropped and an unpaired surrogate
// becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace platform
