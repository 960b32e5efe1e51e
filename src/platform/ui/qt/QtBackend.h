// The pieces of the Qt 6 Widgets backend (only the files of this folder include this).
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "platform/ui/Backend.h"

class QApplication;

namespace ui::qt {

// The backend over `app`, which it keeps until the process ends. The module's export
// makes one once it has found a desktop; the tests make one on the offscreen platform.
std::unique_ptr<Backend> CreateQtBackend(std::unique_ptr<QApplication> app);

// With TARVEL_UI_TRACE=1 the Qt backend also writes the console transcript's lines to
// standard error (and "menu: ..." when the tray menu opens), so that tests under a
// virtual display can follow it; and "menu: hover: <caption>" when an item of the open
// menu is highlighted. Off by default.
void Trace(const std::string& event, const std::string& text);

// Launcher texts are UTF-8 bytes; a lone CR (the plain message's line break) or CR LF
// becomes a line feed for display.
QString DisplayText(const std::string& text);

// The tray tip as Qt shows it: text that Qt would take for markup (a label such as
// "<b>x</b>") is turned into markup of the plain text, so the tip shows it literally.
QString TipText(const std::string& tip);

std::unique_ptr<TrayIconPeer> CreateQtTrayIcon(TLMDTrayIcon& owner, const platform::TIcon& icon,
                                               const std::string& tip);
std::unique_ptr<FormPeer> CreateQtForm(TForm& owner);

}  // namespace ui::qt
