// The benchmark's minimal Qt tray program: what Qt itself costs to start and put an icon
// in the tray, the first half of Qt mode's floor (the minimal embedder is the second).
// It makes the application and a tray icon of one 32-pixel picture, handles events until
// the tray has taken the icon (drawn it in its XEmbed window, or read its pixmaps as a
// StatusNotifierItem host), at most two seconds, and ends the process at once, as the
// launcher leaves Qt to the process end. Exits 0 when the tray took the icon, 1 when it
// did not.
//
//   bench_qt_tray
#include <QApplication>
#include <QElapsedTimer>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cstdlib>
#include <utility>

namespace {

bool Taken = false;

// The picture, noting when it is drawn or its pixmaps are made.
class NotingEngine : public QIconEngine {
 public:
  explicit NotingEngine(QPixmap picture) : FPicture(std::move(picture)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    Taken = true;
    painter->drawPixmap(rect, FPicture);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    Taken = true;
    return FPicture.scaled(size);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {FPicture.size()}; }
  QIconEngine* clone() const override { return new NotingEngine(FPicture); }

 private:
  QPixmap FPicture;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPixmap picture(32, 32);
  picture.fill(Qt::darkGreen);
  QSystemTrayIcon tray(QIcon(new NotingEngine(picture)));
  tray.show();
  QElapsedTimer elapsed;
  elapsed.start();
  while (!Taken && elapsed.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  // What the tray's reading asked for is answered before the end.
  QCoreApplication::processEvents();
  std::_Exit(Taken ? 0 : 1);
}
