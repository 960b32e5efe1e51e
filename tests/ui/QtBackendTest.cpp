// The Qt backend's windows on Qt's offscreen platform, through the module as it is
// built (libtarvel_ui_qt.so, loaded by its one entry point with this program's
// application object as its host): the three message boxes (icon, buttons, default and
// escape answers, caption) and the About window as the launcher's TAboutForm lays it out
// (client area, memo, button, frame) and as Ok, the close box and the keyboard hide it
// or leave it.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "launcher/AboutUnit.h"
#include "platform/DynamicLibrary.h"
#include "platform/Exception.h"
#include "ui/Application.h"
#include "ui/DesktopModule.h"
#include "ui/Dialogs.h"

namespace {

class QtBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char program[] = "TarvelLauncher";
    static char* argv[] = {program, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance() == nullptr) {
      // This program's own Qt application; the module's backend serves it as it is. It
      // and the module live until the process ends (the backend, destroyed with the
      // application object at exit, needs both), so neither is ever released.
      new QApplication(argc, argv);
      QApplication::setQuitOnLastWindowClosed(false);
      auto* module = new platform::DynamicLibrary;
      ASSERT_TRUE(module->Load(TARVEL_QT_MODULE)) << platform::DynamicLibrary::LastError();
      const auto create = reinterpret_cast<ui::CreateDesktopModuleBackendFunc>(
          module->Symbol(ui::DesktopModuleEntry));
      ASSERT_NE(create, nullptr);
      ui::Application.Initialize(1, argv, [create](ui::BackendHost& host) {
        int count = 1;
        return std::unique_ptr<ui::Backend>(create(host, count, argv));
      });
      ASSERT_STREQ(ui::Application.GetBackend().Name(), "qt");
    }
    ui::Application.SetTitle("TarvelLauncher");
  }

  // Runs `inspect` on the message box once it is open; `inspect` must answer it. A box
  // that does not open within about five seconds fails the test.
  static void WhenBoxOpens(std::function<void(QMessageBox&)> inspect) {
    auto tries = std::make_shared<int>(500);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [inspect, tries, poll] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible()) {
          inspect(*box);
          return;
        }
      }
      if (--*tries == 0) {
        ADD_FAILURE() << "no message box opened";
        return;
      }
      QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
  }

  static void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
  }

  static QDialog* VisibleDialog() {
    QDialog* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog != nullptr && qobject_cast<QMessageBox*>(w) == nullptr && dialog->isVisible())
        found = dialog;
    }
    return found;
  }
};

TEST_F(QtBackendTest, PlainMessageHasNoIconAndOneOkButton) {
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "TarvelLauncher");
    EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    ASSERT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.buttons().front()->text().remove('&'), "OK");
    // Each lone carriage return is a line break.
    EXPECT_EQ(box.text(), "Please do not run this application directly.\nUse:\n/opt/t/");
    box.button(QMessageBox::Ok)->click();
  });
  ui::ShowMessage("Please do not run this application directly.\rUse:\r/opt/t/");
}

TEST_F(QtBackendTest, ExceptionReportHasTheErrorIconAndTheFullStop) {
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "TarvelLauncher");
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.text(), "MS Java runtime not found.");
    box.button(QMessageBox::Ok)->click();
  });
  ui::Application.ShowException(Exception("MS Java runtime not found"));
}

TEST_F(QtBackendTest, ConfirmationGoesOnOnlyWithOk) {
  const std::string text = "If you modify this file, please restart this application";
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool ok;
  };
  const Case cases[] = {
      {"OK button", [](QMessageBox& b) { b.button(QMessageBox::Ok)->click(); }, true},
      {"Return takes the default", [](QMessageBox& b) { PressKey(b, Qt::Key_Return); }, true},
      {"Cancel button", [](QMessageBox& b) { b.button(QMessageBox::Cancel)->click(); }, false},
      {"Escape", [](QMessageBox& b) { PressKey(b, Qt::Key_Escape); }, false},
      {"close box", [](QMessageBox& b) { b.close(); }, false},
  };
  for (const Case& c : cases) {
    WhenBoxOpens([&c](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle(), "Information") << c.name;
      EXPECT_EQ(box.icon(), QMessageBox::Information) << c.name;
      EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel) << c.name;
      EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok)) << c.name;
      EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel)) << c.name;
      c.answer(box);
    });
    EXPECT_EQ(ui::ConfirmInformation(text), c.ok) << c.name;
  }
}

// The menu of a StatusNotifierItem host is drawn by the host, so it can be used while a
// box is open: a further box asked for then never opens inside the open one's loop
// (hundreds of them ran out of stack). A confirmation is answered Cancel at once, a
// message waits until the open box is closed and is shown once however often it came.
TEST_F(QtBackendTest, NoBoxOpensWhileOneIsOpen) {
  const std::string first = "If you modify this file, please restart this application";
  const std::string message = "Cannot open \"x\" in the editor: why";
  // Every box that shows is noted and answered OK, each once; while the first is open,
  // the menu's commands come again and again.
  std::vector<std::string> shown;
  std::vector<QPointer<QMessageBox>> seen;
  auto stop = std::make_shared<bool>(false);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&, poll, stop] {
    if (*stop) return;
    // Again first: a box opened inside this one is answered too.
    QTimer::singleShot(10, *poll);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr || !box->isVisible() ||
          std::find(seen.begin(), seen.end(), box) != seen.end())
        continue;
      seen.emplace_back(box);
      shown.push_back(box->text().toStdString());
      if (shown.size() == 1) {
        for (int i = 0; i < 3; ++i) {
          EXPECT_FALSE(ui::ConfirmInformation(first)) << "asked again while it is open";
          ui::ShowMessage(message);
        }
      }
      box->button(QMessageBox::Ok)->click();
    }
  };
  QTimer::singleShot(0, *poll);
  EXPECT_TRUE(ui::ConfirmInformation(first));
  *stop = true;
  EXPECT_EQ(shown, (std::vector<std::string>{first, message}));
}

// The contrast ratio of two colours after their relative luminance (sRGB).
double Contrast(const QColor& a, const QColor& b) {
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

TEST_F(QtBackendTest, AboutWindowLayoutAndHiding) {
  TAboutForm about;
  about.SetCaption("About - Demo");
  about.Show();
  QDialog* window = VisibleDialog();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "About - Demo");
  EXPECT_FALSE(window->isModal());
  // A fixed frame with a close box only, around a client area of 494 x 182.
  EXPECT_EQ(window->size(), QSize(494, 182));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->font().pixelSize(), 11);

  const auto memos = window->findChildren<QTextEdit*>();
  ASSERT_EQ(memos.size(), 1);
  const QTextEdit& memo = *memos.front();
  EXPECT_EQ(memo.geometry(), QRect(8, 8, 480, 137));
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_FALSE(memo.isEnabled());
  ASSERT_EQ(memo.document()->blockCount(), 9);
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
    EXPECT_TRUE(block.blockFormat().alignment().testFlag(Qt::AlignHCenter)) << block.blockNumber();
  const QStringList lines = memo.toPlainText().split('\n');
  EXPECT_TRUE(lines[1].startsWith("e-mail : ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("Web page : ")) << lines[2].toStdString();
  EXPECT_TRUE(lines[4].isEmpty());

  // The memo's text is greyed, as a disabled memo's, yet legible: drawn, its darkest
  // text pixel against the background has a contrast of at least 4.5:1 (but less than
  // the enabled text's).
  {
    const QImage picture = memos.front()->viewport()->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    const QColor background(
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first);
    double strongest = 1.0;
    for (const auto& [rgb, n] : counts)
      strongest = std::max(strongest, Contrast(QColor(rgb), background));
    EXPECT_GE(strongest, 4.5) << "background " << background.name().toStdString();
    EXPECT_LT(strongest,
              Contrast(memo.palette().color(QPalette::Active, QPalette::Text), background))
        << "the text is not greyed";
  }

  const auto buttons = window->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  QPushButton& ok = *buttons.front();
  EXPECT_EQ(ok.geometry(), QRect(414, 152, 75, 25));
  EXPECT_EQ(ok.text(), "Ok");

  // Ok hides it.
  ok.click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(about.Visible());

  // Shown again: the same window, the new caption. Escape leaves it open (the form has
  // no Cancel button); the close box hides it.
  about.SetCaption("About - Again");
  about.Show();
  EXPECT_EQ(VisibleDialog(), window);
  EXPECT_EQ(window->windowTitle(), "About - Again");
  PressKey(*window, Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible()) << "Escape hid the About window";
  EXPECT_TRUE(about.Visible());
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(about.Visible());

  // Showing it while it is shown sets the caption again and keeps the one window.
  about.Show();
  about.SetCaption("About - Third");
  about.Show();
  EXPECT_EQ(VisibleDialog(), window);
  EXPECT_EQ(window->windowTitle(), "About - Third");
}

}  // namespace
