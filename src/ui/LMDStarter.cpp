/*
 * Hands the command to the backend, which decides whether an editor starts.
 */
#include "ui/LMDStarter.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

void TLMDStarter::Execute() {
  Application.GetBackend().Start(Command, Parameters, DefaultDir);
}

}  // namespace ui
