// Random bytes as a jar: the entries' reader and the inflater must answer without reading
// outside the bytes (libFuzzer hands them over in a heap block of exactly that size) and
// never give more than they were asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const platform::ZipEntry& entry : platform::ReadZipEntries(bytes, 64)) {
    const auto start = platform::ReadZipEntryStart(bytes, entry, 8);
    if (start && start->size() > 8) std::abort();
  }
  // The same bytes as a raw deflate stream.
  const auto inflated = platform::InflateStart(bytes, 4096);
  if (inflated && inflated->size() > 4096) std::abort();
  return 0;
}
