// The tray icon's picture as an icon engine over the decoded images, which notes when a
// tray takes it: Qt's XEmbed tray icon draws it with paint() in its window's paint event,
// and Qt's StatusNotifierItem hands a host its pixmaps, made with pixmap() or
// scaledPixmap(), when the host reads the item's properties.
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <utility>

#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

class WatchedEngine : public QIconEngine {
 public:
  WatchedEngine(QIcon icon, std::shared_ptr<std::atomic<bool>> taken)
      : FIcon(std::move(icon)), FTaken(std::move(taken)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Note();
    FIcon.paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    Note();
    return FIcon.pixmap(size, mode, state);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    Note();
    // `size` is in device pixels here; QIcon::pixmap takes it in device-independent ones.
    return FIcon.pixmap(scale > 0 ? size / scale : size, scale, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return FIcon.actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return FIcon.availableSizes(mode, state);
  }

  bool isNull() override { return FIcon.isNull(); }

  QString key() const override { return QStringLiteral("tarvel-watched"); }

  QIconEngine* clone() const override { return new WatchedEngine(FIcon, FTaken); }

 private:
  void Note() { FTaken->store(true, std::memory_order_relaxed); }

  QIcon FIcon;
  std::shared_ptr<std::atomic<bool>> FTaken;
};

}  // namespace

QIcon WatchedIcon(const platform::TIcon& icon, std::shared_ptr<std::atomic<bool>> taken) {
  QIcon images;
  for (const QImage& image : DecodeIconImages(icon)) images.addPixmap(QPixmap::fromImage(image));
  if (images.isNull()) images = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
  return QIcon(new WatchedEngine(std::move(images), std::move(taken)));
}

}  // namespace ui::qt
