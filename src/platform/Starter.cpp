/*
 * Builds the two failure messages, each from what could not be opened and the reason the caller
 * passes.
 */
#include "platform/Starter.h"

namespace platform {

std::string EditorNotStartedMessage(const std::string& file, const std::string& why) {
  return "Cannot open \"" + file + "\" in the editor: " + why;
}

std::string AddressNotOpenedMessage(const std::string& address, const std::string& why) {
  return "Cannot open " + address + ": " + why;
}

}  // namespace platform
