// The menu's commands typed as lines of text: the console backend's input, and the Qt
// backend's terminal while no tray shows the icon. A line names a visible menu caption
// or "DblClick" (a double click on the icon), matched without regard to ASCII case and
// to the blanks and tabs around it.
#pragma once

#include <string>

#include "platform/AsciiCase.h"
#include "ui/Menus.h"
#include "ui/TrayIcon.h"

namespace ui {

// `text` without the blanks and tabs around it.
inline std::string TrimmedCommand(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// What a line asks of `tray`: the handler to run (none for an empty line or one that
// names nothing; `known` then tells which of the two).
struct ConsoleCommand {
  std::function<void()> Handler;
  bool Known = false;
  std::string Text;  // the line without its surrounding blanks
};

inline ConsoleCommand MatchConsoleCommand(const std::string& line, const TLMDTrayIcon& tray) {
  ConsoleCommand command;
  command.Text = TrimmedCommand(line);
  if (command.Text.empty()) {
    command.Known = true;  // ignored
    return command;
  }
  if (platform::SameIgnoringAsciiCase(command.Text, "DblClick")) {
    command.Handler = tray.OnDblClick;
    command.Known = true;
    return command;
  }
  if (tray.PopupMenu != nullptr) {
    for (TMenuItem* item : tray.PopupMenu->Items) {
      if (item != nullptr && item->Visible && !item->IsSeparator() &&
          platform::SameIgnoringAsciiCase(command.Text, item->Caption)) {
        command.Handler = item->OnClick;
        command.Known = true;
        return command;
      }
    }
  }
  return command;
}

// The answer to a line that names no command (`command` without its blanks).
inline std::string UnknownCommandText(const std::string& command) {
  return "unknown command \"" + command +
         "\"; commands: Edit Logs, Edit Configuration, About, DblClick, Exit";
}

}  // namespace ui
