// Whether an ELF shared library can be mapped whole: its header names the machine and
// word size wanted, and every loadable segment lies within the file. A pure function
// over the file's first bytes and its size, the same on every platform (the POSIX
// loader asks it before dlopen: a truncated library would end the process with SIGBUS
// when the loader touches a page past the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What an image must be to fit a process.
struct ElfTarget {
  bool Is64Bit = true;        // ELFCLASS64, else ELFCLASS32
  bool LittleEndian = true;   // ELFDATA2LSB, else ELFDATA2MSB
  std::uint16_t Machine = 0;  // e_machine (62 for x86-64, 183 for AArch64, ...)
};

// The target of this build of the launcher, from the compiler's own target. Machine is
// 0 for a machine not listed here: then any machine is taken, and the loader judges.
ElfTarget OwnElfTarget();

// How many bytes from the start of a file ElfImageProblem reads at most: the header
// and the program headers of every real library lie well within them.
constexpr std::size_t ElfHeadBytes = 65536;

// Why the image whose first bytes are `head` (at most ElfHeadBytes, all of the file
// when it is shorter) and whose file holds `fileSize` bytes cannot be loaded by a
// process of `target`; empty text when it can. The reasons: no ELF header; another
// word size, byte order or machine; no shared library; program headers missing or past
// the end; no loadable segment; a loadable segment past the end of the file.
std::string ElfImageProblem(std::string_view head, std::uint64_t fileSize, const ElfTarget& target);

}  // namespace platform
