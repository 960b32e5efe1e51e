// The command line's answers on Windows: a desktop program has no standard output, so
// the text is shown as the plain message.
#include "ui/Dialogs.h"

namespace ui {

void ShowCommandLineAnswer(const std::string& text) {
  std::string shown = text;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  ShowMessage(shown);
}

}  // namespace ui
