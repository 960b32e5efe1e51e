#include "launcher/BuiltinIcon.h"

namespace launcher {

namespace {

constexpr unsigned char BuiltinIcon[] = {
#include "launcher/BuiltinIconBytes.inc"
};

}  // namespace

const std::string& BuiltinIconBytes() {
  // Made on first use and kept for the life of the process.
  static const std::string bytes(reinterpret_cast<const char*>(BuiltinIcon), sizeof BuiltinIcon);
  return bytes;
}

}  // namespace launcher
