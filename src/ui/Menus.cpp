/*
 * Hands a clicked item's OnClick to the application's Dispatch, not calling it directly.
 */
#include "ui/Menus.h"

#include "ui/Application.h"

namespace ui {

void TMenuItem::Click() {
  Application.Dispatch(OnClick);
}

}  // namespace ui
