/*
 * Each call goes to the application's current backend; with none chosen yet, GetBackend makes the
 * console's, so these work before Initialize too.
 */
#include "ui/Dialogs.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

void ShowMessage(const std::string& text) {
  Application.GetBackend().ShowMessage(Application.Title(), text);
}

void ShowNote(const std::string& text) {
  Application.GetBackend().ShowNote(text);
}

bool ConfirmInformation(const std::string& text) {
  return Application.GetBackend().ConfirmInformation("Information", text);
}

}  // namespace ui
