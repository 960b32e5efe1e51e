// The entries of a zip archive (a jar), read from its bytes: a pure parser, for the
// notes that explain a class that was not found. Only what those notes need: the names
// of the entries and the first bytes of one entry (stored, or compressed with deflate).
// Damaged or cut input gives fewer entries or no bytes, never a read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ZipEntry {
  std::string Name;  // with '/' between folders, as the archive writes it
  std::uint16_t Method = 0;
  std::uint32_t CompressedSize = 0;
  std::uint32_t LocalHeaderOffset = 0;
};

// The entries of the archive's central directory, in its order; empty when `bytes` is
// no zip archive. At most `maxEntries` are read.
std::vector<ZipEntry> ReadZipEntries(std::string_view bytes, std::size_t maxEntries = 1000000);

// The first `count` bytes of `entry`'s content (fewer when it is shorter); nothing when
// the entry is damaged or compressed by a method other than stored (0) or deflate (8).
std::optional<std::string> ReadZipEntryStart(std::string_view bytes, const ZipEntry& entry,
                                             std::size_t count);

// Decompresses a raw deflate stream until `count` bytes have come out or the stream
// ends; nothing when the stream is damaged before that.
std::optional<std::string> InflateStart(std::string_view stream, std::size_t count);

}  // namespace platform
