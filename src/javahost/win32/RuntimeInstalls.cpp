// Installed runtimes on Windows: found through the registry only; a library fits when
// its PE machine type is the launcher's own.
#include "javahost/RuntimeInstalls.h"

#include "platform/PeImage.h"
#include "platform/win32/Win32.h"

namespace javahost {

const char* const DefaultRuntimeName = "";

std::vector<std::string> RuntimeInstallDirs() {
  return {};
}

namespace {

// The machine type of this build of the launcher.
constexpr std::uint16_t OwnMachine =
#if defined(_M_ARM64) || defined(__aarch64__)
    platform::pemachine::Arm64;
#elif defined(_WIN64)
    platform::pemachine::Amd64;
#else
    platform::pemachine::I386;
#endif

}  // namespace

bool LibraryFitsProcess(const std::string& path) {
  platform::win32::KernelHandle file(
      CreateFileW(platform::win32::Wide(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  std::string head(platform::PeHeadBytes, '\0');
  DWORD got = 0;
  if (!ReadFile(file.Get(), head.data(), static_cast<DWORD>(head.size()), &got, nullptr))
    return false;
  head.resize(got);
  const std::optional<std::uint16_t> machine = platform::PeMachineType(head);
  return machine && *machine == OwnMachine;
}

}  // namespace javahost
