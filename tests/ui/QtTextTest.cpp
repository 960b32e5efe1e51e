// How the Qt backend shows the launcher's texts: the tray tip of a label that Qt would
// take for markup shows the label literally.
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

#include "ui/qt/QtText.h"

namespace {

TEST(QtText, TrayTipShowsALabelThatLooksLikeMarkupLiterally) {
  for (const std::string label : {"Tarvel Demo", "<b>bold</b> & <i>more</i>", "a < b"}) {
    const QString tip = ui::qt::TipText(label);
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
      shown.setHtml(tip);
    else
      shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText().toStdString(), label);
  }
}

TEST(QtText, LoneCarriageReturnsAndCrLfBecomeLineFeeds) {
  EXPECT_EQ(ui::qt::DisplayText("a\rb\r\nc\nd"), QString("a\nb\nc\nd"));
  EXPECT_EQ(ui::qt::DisplayText("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
}

}  // namespace
