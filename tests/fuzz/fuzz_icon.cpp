// Random bytes as an icon file: the check must answer without reading outside the bytes
// (libFuzzer hands them over in a heap block of exactly that size), and a buffer it
// accepts must hold the header and the directory it describes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (platform::IsIconImage(bytes)) {
    if (size < 6) std::abort();
    const std::size_t count = data[4] | static_cast<std::size_t>(data[5]) << 8;
    if (count == 0 || size < 6 + 16 * count) std::abort();
  }
  return 0;
}
