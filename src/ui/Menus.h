// Popup menus and their items.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TMenuItem {
 public:
  std::string Caption;  // "-" makes a separator line
  bool Visible = true;
  std::function<void()> OnClick;

  bool IsSeparator() const { return Caption == "-"; }
  // Runs OnClick through the application's handler dispatch.
  void Click();
};

class TPopupMenu {
 public:
  // The items top to bottom; the menu does not own them.
  std::vector<TMenuItem*> Items;
};

}  // namespace ui
