// The tray icon as a QSystemTrayIcon. Its menu is built from the owner's PopupMenu each
// time before it opens, so captions and visibility are always current.
//
// What Qt's tray icon allows: on X11 the context menu opens on the right-button press;
// a left double click is reported as a double click; a middle double click is seen here
// through an event filter on the tray icon's window. A right double click cannot be
// had, because the first press already opens the menu, which takes the second.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QSystemTrayIcon>

#include "platform/ui/Menus.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

// Every image of the ICO bytes; a generic icon when none can be decoded.
QIcon MakeIcon(const platform::TIcon& icon) {
  QIcon result;
  QByteArray bytes(icon.Bytes().data(), static_cast<qsizetype>(icon.Bytes().size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  for (int i = 0; i < 64; ++i) {
    const QImage image = reader.read();
    if (image.isNull()) break;
    result.addPixmap(QPixmap::fromImage(image));
    if (!reader.jumpToNextImage()) break;
  }
  if (result.isNull()) result = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
  return result;
}

// Runs `handler` from the event loop once the current Qt event (a menu click) is done.
void Later(BackendHost& host, std::function<void()> handler) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&host, handler = std::move(handler)] { host.Dispatch(handler); }, Qt::QueuedConnection);
}

// A middle-button double click on the tray icon's window (Qt reports only the left one).
class MiddleDoubleClickFilter : public QObject {
 public:
  MiddleDoubleClickFilter(BackendHost& host, TLMDTrayIcon& owner) : FHost(host), FOwner(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0) {
      TLMDTrayIcon& owner = FOwner;
      Later(FHost, [&owner] {
        if (owner.OnDblClick) owner.OnDblClick();
      });
    }
    return false;
  }

 private:
  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
};

class QtTrayIcon : public TrayIconPeer {
 public:
  QtTrayIcon(BackendHost& host, TLMDTrayIcon& owner, const platform::TIcon& icon,
             const std::string& tip)
      : FHost(host), FOwner(owner), FMenu(std::make_unique<QMenu>()), FMiddle(host, owner) {
    FTray = std::make_unique<QSystemTrayIcon>();
    FTray->setIcon(MakeIcon(icon));
    FTray->setToolTip(TipText(tip));
    FTray->setContextMenu(FMenu.get());  // the tray icon does not own the menu
    QObject::connect(FMenu.get(), &QMenu::aboutToShow, FMenu.get(), [this] { RebuildMenu(); });
    // The highlighted item, by mouse or keyboard, for the trace.
    QObject::connect(FMenu.get(), &QMenu::hovered, FMenu.get(), [this](QAction* action) {
      const QByteArray caption = action->text().toUtf8();
      Trace(FHost, "menu: hover: ", std::string(caption.constData(), caption.size()));
    });
    QObject::connect(FTray.get(), &QSystemTrayIcon::activated, FTray.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       if (reason != QSystemTrayIcon::DoubleClick) return;
                       TLMDTrayIcon& owner = FOwner;
                       Later(FHost, [&owner] {
                         if (owner.OnDblClick) owner.OnDblClick();
                       });
                     });
    QCoreApplication::instance()->installEventFilter(&FMiddle);
    FTray->show();
  }

  ~QtTrayIcon() override {
    QCoreApplication::instance()->removeEventFilter(&FMiddle);
    FTray->hide();
  }

  void SetTip(const std::string& tip) override {
    Trace(FHost, "tray: hint: ", tip);
    FTray->setToolTip(TipText(tip));
  }

  void SetIcon(const platform::TIcon& icon, const std::string& fileName) override {
    if (!fileName.empty()) Trace(FHost, "tray: icon: ", fileName);
    FTray->setIcon(MakeIcon(icon));
  }

 private:
  void RebuildMenu() {
    FMenu->clear();
    std::string shown;
    if (FOwner.PopupMenu != nullptr) {
      for (TMenuItem* item : FOwner.PopupMenu->Items) {
        if (item == nullptr || !item->Visible) continue;
        if (!shown.empty()) shown += '|';
        shown += item->Caption;
        if (item->IsSeparator()) {
          FMenu->addSeparator();
          continue;
        }
        QAction* action = FMenu->addAction(DisplayText(item->Caption));
        QObject::connect(action, &QAction::triggered, action,
                         [this, item] { Later(FHost, item->OnClick); });
      }
    }
    Trace(FHost, "menu: ", shown);
  }

  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  std::unique_ptr<QMenu> FMenu;  // owned here; outlives the tray icon below
  MiddleDoubleClickFilter FMiddle;
  std::unique_ptr<QSystemTrayIcon> FTray;
};

}  // namespace

std::unique_ptr<TrayIconPeer> CreateQtTrayIcon(BackendHost& host, TLMDTrayIcon& owner,
                                               const platform::TIcon& icon,
                                               const std::string& tip) {
  return std::make_unique<QtTrayIcon>(host, owner, icon, tip);
}

}  // namespace ui::qt
