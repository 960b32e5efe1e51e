// The tray icon's picture as an icon engine over the icon's images, which notes when a
// tray takes it: Qt's XEmbed tray icon draws it with paint() in its window's paint event,
// and Qt's StatusNotifierItem hands a host its pixmaps, made with pixmap() or
// scaledPixmap(), when the host reads the item's properties. An image that is a PNG
// stream is decoded only when a size that needs it is asked for.
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <utility>

#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

// The icon's images: those decoded in a QIcon, the others decoded once a size that needs
// them is asked for. Shared by an engine and its copies (icons live on the GUI thread).
class Images {
 public:
  explicit Images(const platform::TIcon& icon) : FImages(IconImages(icon)) {
    FAdded.fill(false, FImages.size());
    for (qsizetype i = 0; i < FImages.size(); ++i)
      if (FImages[i].Decoded()) Add(i);
    Settle();
  }

  // The icon, with the image decoded that QIcon takes for `size`: the one of that size,
  // else the smallest larger one, else the largest.
  const QIcon& For(const QSize& size) {
    for (;;) {
      const qsizetype best = Best(size);
      if (best < 0 || FAdded[best]) break;
      Add(best);
    }
    Settle();
    return FIcon;
  }

  QList<QSize> Sizes() const {
    if (FFallback) return FIcon.availableSizes();
    QList<QSize> sizes;
    for (qsizetype i = 0; i < FImages.size(); ++i)
      if (!FFailed.contains(i)) sizes.push_back(FImages[i].Size());
    return sizes;
  }

 private:
  qsizetype Best(const QSize& size) const {
    qsizetype larger = -1;
    qsizetype largest = -1;
    for (qsizetype i = 0; i < FImages.size(); ++i) {
      if (FFailed.contains(i)) continue;
      const QSize s = FImages[i].Size();
      const auto area = static_cast<qint64>(s.width()) * s.height();
      auto areaOf = [&](qsizetype j) {
        return static_cast<qint64>(FImages[j].Size().width()) * FImages[j].Size().height();
      };
      if (s.width() >= size.width() && s.height() >= size.height() &&
          (larger < 0 || area < areaOf(larger)))
        larger = i;
      if (largest < 0 || area > areaOf(largest)) largest = i;
    }
    return larger >= 0 ? larger : largest;
  }

  void Add(qsizetype i) {
    FAdded[i] = true;
    const QImage pixels = FImages[i].Image();
    if (pixels.isNull())
      FFailed.push_back(i);
    else
      FIcon.addPixmap(QPixmap::fromImage(pixels));
  }

  // An icon with no image that decodes is the generic one.
  void Settle() {
    if (!FIcon.isNull() || FFallback) return;
    for (qsizetype i = 0; i < FImages.size(); ++i)
      if (!FAdded[i]) return;  // one may still decode
    FIcon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    FFallback = true;
  }

  QList<IconImage> FImages;
  QList<bool> FAdded;        // tried: decoded into FIcon, or failed
  QList<qsizetype> FFailed;  // that did not decode
  QIcon FIcon;
  bool FFallback = false;
};

class WatchedEngine : public QIconEngine {
 public:
  WatchedEngine(std::shared_ptr<Images> images, std::shared_ptr<std::atomic<bool>> taken)
      : FImages(std::move(images)), FTaken(std::move(taken)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Note();
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1;
    FImages->For(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    Note();
    return FImages->For(size).pixmap(size, mode, state);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    Note();
    // `size` is in device pixels here; QIcon::pixmap takes it in device-independent ones.
    const QSize logical = scale > 0 ? size / scale : size;
    return FImages->For(size).pixmap(logical, scale, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return FImages->For(size).actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return FImages->Sizes(); }

  bool isNull() override { return false; }  // at worst the generic icon

  QString key() const override { return QStringLiteral("tarvel-watched"); }

  QIconEngine* clone() const override { return new WatchedEngine(FImages, FTaken); }

 private:
  void Note() { FTaken->store(true, std::memory_order_relaxed); }

  std::shared_ptr<Images> FImages;
  std::shared_ptr<std::atomic<bool>> FTaken;
};

}  // namespace

QIcon WatchedIcon(const platform::TIcon& icon, std::shared_ptr<std::atomic<bool>> taken) {
  return QIcon(new WatchedEngine(std::make_shared<Images>(icon), std::move(taken)));
}

}  // namespace ui::qt
