// The pieces of the Qt 6 Widgets backend (only the files of this folder include this).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Backend.h"
#include "platform/ui/qt/QtText.h"

namespace ui::qt {

// With TARVEL_TRACE=1 (or TARVEL_UI_TRACE=1) the Qt backend also writes the console transcript's
// lines to standard error (and "menu: ..." when the tray menu opens), so that tests under a virtual
// display can follow it; and "menu: hover: <caption>" when an item of the open menu is highlighted.
// Off by default.
void Trace(const BackendHost& host, const std::string& event, const std::string& text);

// The peers of the backend over `host`, which outlives them.
std::unique_ptr<TrayIconPeer> CreateQtTrayIcon(BackendHost& host, TLMDTrayIcon& owner,
                                               const platform::TIcon& icon, const std::string& tip);
std::unique_ptr<FormPeer> CreateQtForm(BackendHost& host, TForm& owner);

}  // namespace ui::qt
