/*
 * Builds the credits window in its constructor: sizes and texts first, then the click handler,
 * then registration of the two controls in the form's lists. A click on the button only hides the
 * form, so the same object can be shown again.
 */
#include "launcher/AboutUnit.h"

TAboutForm::TAboutForm() {
  SetCaption("About");
  ClientWidth = 494;
  ClientHeight = 182;
  FontName = "MS Sans Serif";
  FontHeight = 11;

  AboutMemo.Left = 8;
  AboutMemo.Top = 8;
  AboutMemo.Width = 480;
  AboutMemo.Height = 137;
  AboutMemo.Centered = true;
  AboutMemo.ReadOnly = true;
  AboutMemo.Enabled = false;
  AboutMemo.Lines = {
      "TarvelLauncher - Copyright (c) 2026 Mira Tarvel and Jonas Lehto",
      "e-mail : authors@tarvel.example.org",
      "Web page : https://tarvel.example.org/authors",
      "https://tarvel.example.org/launcher",
      "",
      "With thanks to everyone who tried the early builds and sent their notes.",
      "TarvelLauncher 1.0",
      "Copyright (c) 2026 The Tarvel Project, https://www.example.org/tarvel",
      "All rights reserved.",
  };

  Ok.Left = 414;
  Ok.Top = 152;
  Ok.Width = 75;
  Ok.Height = 25;
  Ok.Caption = "Ok";
  Ok.ModalResult = 1;  // the OK result; without effect, the window is never modal
  Ok.OnClick = [this] { OkClick(this); };

  // The lists take the addresses of this form's own members, and the handler above captures this,
  // so the form must stay where it was built.
  Memos.push_back(&AboutMemo);
  Buttons.push_back(&Ok);
}

void TAboutForm::OkClick(void* /*Sender*/) {
  Hide();
}
