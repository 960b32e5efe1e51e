// How the Qt backend shows the launcher's texts. Pure functions of the text.
#pragma once

#include <string>

#include <QString>

namespace ui::qt {

// Launcher texts are UTF-8 bytes; a lone CR (the plain message's line break) or CR LF
// becomes a line feed for display.
QString DisplayText(const std::string& text);

// The tray tip as Qt shows it: text that Qt would take for markup (a label such as
// "<b>x</b>") is turned into markup of the plain text, so the tip shows it literally.
QString TipText(const std::string& tip);

}  // namespace ui::qt
