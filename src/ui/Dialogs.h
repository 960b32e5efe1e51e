// Message boxes.
#pragma once

#include <string>

namespace ui {

// The plain message: a modal box centred on the screen, captioned with the application
// title, holding `text` and one "OK" button, with no icon.
void ShowMessage(const std::string& text);

// Text the command line asked for (--help, --version): written to standard output on
// POSIX; on Windows, whose desktop programs have no standard output, shown as the plain
// message.
void ShowCommandLineAnswer(const std::string& text);

// A note after a message: the one line that tells the user what to do about it, found
// from the files (see Backend::ShowNote).
void ShowNote(const std::string& text);

// The confirmation: a modal information box captioned "Information" with the buttons
// OK (the default) and Cancel (also Escape and the close box). True only on OK.
bool ConfirmInformation(const std::string& text);

}  // namespace ui
