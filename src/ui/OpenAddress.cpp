/*
 * Forwards the address to the backend the application is running on.
 */
#include "ui/OpenAddress.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

void OpenAddress(const std::string& address) {
  Application.GetBackend().OpenAddress(address);
}

}  // namespace ui
