/*
 * Turns UTF-8 launcher text into display strings; tips get line breaks normalised before the
 * markup check.
 */
#include "ui/qt/QtText.h"

#include <QTextDocument>

namespace ui::qt {

QString DisplayText(const std::string& text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Pairs go first: replacing lone CRs earlier would turn one CR LF into two line feeds.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString TipText(const std::string& tip) {
  const QString shown = DisplayText(tip);
  // Plain text passes unconverted.
  return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal) : shown;
}

}  // namespace ui::qt
