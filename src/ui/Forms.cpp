/*
 * The form keeps its caption and visibility itself and passes changes to its peer once there is
 * one.
 */
#include "ui/Forms.h"

#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

TForm::TForm() = default;

TForm::~TForm() {
  FPeer.reset();
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  // Before the first Show the caption is only stored.
  if (FPeer) FPeer->SetCaption(FCaption);
}

void TForm::Show() {
  if (!FPeer) FPeer = Application.GetBackend().CreateForm(*this);
  FVisible = true;
  FPeer->Show();
}

void TForm::Hide() {
  FVisible = false;
  if (FPeer) FPeer->Hide();
}

}  // namespace ui
