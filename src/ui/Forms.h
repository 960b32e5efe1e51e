// Forms and the two controls the About window needs. A form is a top-level window,
// hidden until shown; its backend window is made on the first Show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class FormPeer;

struct TMemo {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Centered = false;  // Alignment = taCenter
  bool ReadOnly = false;
  bool Enabled = true;
  std::vector<std::string> Lines;
};

struct TButton {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  int ModalResult = 0;
  std::function<void()> OnClick;
};

class TForm {
 public:
  TForm();
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Setting the caption of a shown form updates its window.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return FCaption; }

  // Shows the form without making it modal; a shown form comes to the front.
  void Show();
  void Hide();
  bool Visible() const { return FVisible; }

  // Layout, read when the window is made: a fixed single frame with a close box only,
  // centred on the screen.
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string FontName;
  int FontHeight = 0;             // pixels
  std::vector<TMemo*> Memos;      // not owned
  std::vector<TButton*> Buttons;  // not owned

 private:
  friend class FormPeer;
  std::string FCaption;
  bool FVisible = false;
  std::unique_ptr<FormPeer> FPeer;
};

}  // namespace ui
