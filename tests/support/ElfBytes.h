// The bytes of a small ELF shared library as the launcher's checks see one: a header of
// the given target and one loadable segment that covers the file. Not loadable for
// real (no dynamic section), so the tests that only look for a runtime library can use
// it where a file must pass the check; `edit` may damage it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ElfImage.h"

namespace testsupport {

inline std::string ElfBytes(const platform::ElfTarget& target = platform::OwnElfTarget(),
                            std::uint16_t type = 3 /* ET_DYN */) {
  const bool wide = target.Is64Bit;
  const std::size_t header = wide ? 64 : 52, entry = wide ? 56 : 32, size = header + entry + 64;
  std::string bytes(size, '\0');
  const auto put = [&](std::size_t at, std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t index = target.LittleEndian ? at + i : at + count - 1 - i;
      bytes[index] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
  };
  bytes.replace(0, 4,
                "\x7F"
                "ELF");
  bytes[4] = wide ? 2 : 1;
  bytes[5] = target.LittleEndian ? 1 : 2;
  bytes[6] = 1;
  put(16, type, 2);
  put(18, target.Machine, 2);
  put(20, 1, 4);
  put(wide ? 32 : 28, header, wide ? 8 : 4);           // e_phoff: right after the header
  put(wide ? 52 : 40, header, 2);                      // e_ehsize
  put(wide ? 54 : 42, entry, 2);                       // e_phentsize
  put(wide ? 56 : 44, 1, 2);                           // e_phnum
  put(header, 1, 4);                                   // PT_LOAD
  put(header + (wide ? 8 : 4), 0, wide ? 8 : 4);       // p_offset
  put(header + (wide ? 32 : 16), size, wide ? 8 : 4);  // p_filesz: the whole file
  put(header + (wide ? 40 : 20), size, wide ? 8 : 4);  // p_memsz
  return bytes;
}

}  // namespace testsupport
