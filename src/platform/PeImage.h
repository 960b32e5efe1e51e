// The machine type in the header of a PE image (a Windows executable or DLL). A pure
// function over the file's first bytes, the same on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The machine types the launcher is built for.
namespace pemachine {
constexpr std::uint16_t I386 = 0x014C;   // IMAGE_FILE_MACHINE_I386
constexpr std::uint16_t Amd64 = 0x8664;  // IMAGE_FILE_MACHINE_AMD64
constexpr std::uint16_t Arm64 = 0xAA64;  // IMAGE_FILE_MACHINE_ARM64
}  // namespace pemachine

// How many bytes from the start of a file PeMachineType needs at most to find the
// machine type of any image whose header lies in the first 4 KiB.
constexpr std::size_t PeHeadBytes = 4096;

// The machine type of the image whose first bytes are `head`: "MZ" at the start, the
// offset of the "PE\0\0" signature at 0x3C, the machine type right after it. Nothing
// when `head` is no PE image or ends before the machine type.
std::optional<std::uint16_t> PeMachineType(std::string_view head);

}  // namespace platform
