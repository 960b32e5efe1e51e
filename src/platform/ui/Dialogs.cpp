/*
 * Passes messages and questions to the current backend; messages carry the application's title,
 * questions a fixed caption.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace ui {

void ShowMessage(const std::string& text) {
  Application.GetBackend().ShowMessage(Application.Title(), text);
}

bool ConfirmInformation(const std::string& text) {
  return Application.GetBackend().ConfirmInformation("Information", text);
}

}  // namespace ui
