// A form as a non-modal QDialog with a fixed client area and a close box only, centred
// on the screen, holding the form's memos (read-only text) and buttons at their places.
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/Forms.h"
#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

// The window; its close box hides it (the form lives on) and tells the peer.
class FormWindow : public QDialog {
 public:
  explicit FormWindow(std::function<void()> onClosed)
      : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::MSWindowsFixedSizeDialogHint),
        FOnClosed(std::move(onClosed)) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    QDialog::closeEvent(event);  // accepted: the window is hidden, not destroyed
    FOnClosed();
  }
  // Escape does nothing: a form hides on Escape only through a Cancel button, and the
  // About form has none (its Ok button and the close box hide it).
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QDialog::keyPressEvent(event);
  }
  // The close box rejects the dialog; that hides it and tells the peer.
  void reject() override {
    hide();
    FOnClosed();
  }

 private:
  std::function<void()> FOnClosed;
};

class QtForm : public FormPeer {
 public:
  QtForm(BackendHost& host, TForm& owner)
      : FHost(host),
        FOwner(owner),
        FWindow(std::make_unique<FormWindow>([this] { MarkHidden(FOwner); })) {
    FWindow->setModal(false);
    FWindow->setFixedSize(FOwner.ClientWidth, FOwner.ClientHeight);
    if (!FOwner.FontName.empty() || FOwner.FontHeight > 0) {
      QFont font = FWindow->font();
      if (!FOwner.FontName.empty()) font.setFamily(DisplayText(FOwner.FontName));
      if (FOwner.FontHeight > 0) font.setPixelSize(FOwner.FontHeight);
      FWindow->setFont(font);
    }
    for (const TMemo* memo : FOwner.Memos) AddMemo(*memo);
    for (TButton* button : FOwner.Buttons) AddButton(*button);
    FWindow->setWindowTitle(DisplayText(FOwner.Caption()));
  }

  ~QtForm() override { DestroyWindow(FHost, FWindow); }

  void SetCaption(const std::string& caption) override {
    FWindow->setWindowTitle(DisplayText(caption));
  }

  void Show() override {
    Trace(FHost, "about: ", FOwner.Caption());
    if (!FWindow->isVisible()) {
      if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        FWindow->move(area.center() - QPoint(FWindow->width() / 2, FWindow->height() / 2));
      }
      FWindow->show();
    }
    FWindow->raise();
    FWindow->activateWindow();
  }

  void Hide() override { FWindow->hide(); }

 private:
  void AddMemo(const TMemo& memo) {
    auto* edit = new QTextEdit(FWindow.get());  // owned by the window
    edit->setGeometry(memo.Left, memo.Top, memo.Width, memo.Height);
    QString text;
    for (std::size_t i = 0; i < memo.Lines.size(); ++i) {
      if (i > 0) text += QLatin1Char('\n');
      text += DisplayText(memo.Lines[i]);
    }
    edit->setPlainText(text);
    if (memo.Centered) {
      QTextCursor cursor(edit->document());
      cursor.select(QTextCursor::Document);
      QTextBlockFormat format;
      format.setAlignment(Qt::AlignHCenter);
      cursor.mergeBlockFormat(format);
    }
    edit->setReadOnly(memo.ReadOnly);
    edit->setEnabled(memo.Enabled);
    if (!memo.Enabled) GreyLegibly(*edit);
  }

  // A disabled memo keeps its window background and shows its text greyed, as Windows
  // draws one: the text colour moves toward the background only as far as keeps a
  // contrast of at least 4.5:1 (the styles' own disabled text is often near the
  // background, about 1.6:1).
  static void GreyLegibly(QTextEdit& edit) {
    QPalette palette = edit.palette();
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    QColor greyed = text;
    for (double toward = 0.6; toward > 0.0; toward -= 0.05) {
      const QColor mixed = Mix(text, base, toward);
      if (Contrast(mixed, base) >= 4.6) {
        greyed = mixed;
        break;
      }
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Text, greyed);
    edit.setPalette(palette);
  }

  static QColor Mix(const QColor& from, const QColor& to, double toward) {
    auto channel = [toward](int a, int b) { return static_cast<int>(a + (b - a) * toward + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
  }

  // The contrast ratio of two colours after their relative luminance (sRGB).
  static double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
      auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }

  void AddButton(TButton& button) {
    auto* push =
        new QPushButton(DisplayText(button.Caption), FWindow.get());  // owned by the window
    push->setGeometry(button.Left, button.Top, button.Width, button.Height);
    TButton* source = &button;
    BackendHost& host = FHost;
    QObject::connect(push, &QPushButton::clicked, push,
                     [&host, source] { host.Dispatch(source->OnClick); });
  }

  BackendHost& FHost;
  TForm& FOwner;
  std::unique_ptr<FormWindow> FWindow;
};

}  // namespace

std::unique_ptr<FormPeer> CreateQtForm(BackendHost& host, TForm& owner) {
  return std::make_unique<QtForm>(host, owner);
}

}  // namespace ui::qt
