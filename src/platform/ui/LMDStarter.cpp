/*
 * Hands the command, its parameters and directory to the current backend.
 */
#include "platform/ui/LMDStarter.h"

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace ui {

void TLMDStarter::Execute() {
  Application.GetBackend().Start(Command, Parameters, DefaultDir);
}

}  // namespace ui
