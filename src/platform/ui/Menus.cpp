/*
 * Runs a click through Dispatch, so a handler's exception gets reported.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/Application.h"

namespace ui {

void TMenuItem::Click() {
  Application.Dispatch(OnClick);
}

}  // namespace ui
