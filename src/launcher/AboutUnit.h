// The About window: nine lines of credits and an Ok button. Created hidden at start-up,
// shown without being modal by the main form's About command, hidden again by Ok or the
// close box, and destroyed only at exit.
#pragma once

#include "ui/Forms.h"

class TAboutForm : public ui::TForm {
 public:
  TAboutForm();

  ui::TMemo AboutMemo;
  ui::TButton Ok;

  // Hides the window.
  void OkClick(void* Sender);
};
