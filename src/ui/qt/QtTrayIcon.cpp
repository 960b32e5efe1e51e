// The tray icon as a QSystemTrayIcon, on whichever tray the desktop has: an XEmbed tray
// manager on X11, or a StatusNotifierItem host (KDE Plasma, the GNOME extension, most
// panels, every Wayland session) on the session bus, which Qt takes when a watcher with
// a host is there.
//
// Qt decides between the two once per process, when it first makes a tray icon, and it
// looks for an XEmbed tray only when the icon is shown. So the icon is made only once a
// tray is there; until then the launcher says so once and, started from a terminal,
// takes the menu's commands from it. A StatusNotifierWatcher that starts again (a panel
// restarted) gets the icon again: Qt registers its item with a watcher that has a host,
// and the icon is made anew for one whose host registers later and for one that took the
// name over from another; an XEmbed tray that restarts gets it back from Qt itself. The
// watcher is a program of the session that may not answer: the icon is made only once
// it has answered (Qt asks it the same, waiting up to 25 s, when it makes the icon).
//
// What the two kinds of tray report: on X11 the context menu opens on the right-button
// press, a left double click is reported as a double click, and a middle double click
// is seen through an event filter: a middle double click on a widget inside the icon's
// place on the screen (QSystemTrayIcon::geometry). A right double click cannot be had:
// the first press opens the menu, which takes the second. A
// StatusNotifierItem host sends only its primary action (a left click; two for a double
// click), its secondary action and a request for the context menu, which it then shows
// itself from the menu exported on the bus: there the primary action is the double click.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>

#include "ui/ConsoleCommands.h"
#include "ui/Menus.h"
#include "ui/Transcript.h"
#include "ui/TrayIcon.h"
#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

// Whether Qt's tray icons are StatusNotifierItems in this process: fixed when the first
// is made (Qt asks the bus once, then keeps its answer).
std::optional<bool> QtUsesStatusNotifier;

bool TrayIsThere() {
  TrayHosts& hosts = TrayHosts::Instance();
  const TrayHosts::Watcher watcher = hosts.StatusNotifier();
  if (QtUsesStatusNotifier.has_value())
    return *QtUsesStatusNotifier ? watcher == TrayHosts::Watcher::Ready : hosts.XEmbedReady();
  // Qt's first tray icon asks the watcher the same, synchronously and with D-Bus's 25 s
  // timeout, whichever tray it then takes: while the watcher does not answer, no icon is
  // made at all, as if no tray were there.
  if (watcher == TrayHosts::Watcher::Silent) return false;
  return watcher == TrayHosts::Watcher::Ready || hosts.XEmbedReady();
}

// A piece of the trays' news and the watcher's answer with it, for the trace.
std::string NewsText(TrayHosts::Event event, TrayHosts::Watcher watcher) {
  std::string text;
  switch (event) {
    case TrayHosts::Event::WatcherStarted:
      text = "a StatusNotifierWatcher started";
      break;
    case TrayHosts::Event::WatcherStopped:
      text = "the StatusNotifierWatcher stopped";
      break;
    case TrayHosts::Event::WatcherReplaced:
      text = "another StatusNotifierWatcher took over";
      break;
    case TrayHosts::Event::HostRegistered:
      text = "a StatusNotifierHost registered";
      break;
    case TrayHosts::Event::XEmbedStarted:
      text = "an XEmbed tray started";
      break;
  }
  switch (watcher) {
    case TrayHosts::Watcher::None:
      return text + " (no watcher)";
    case TrayHosts::Watcher::NoHost:
      return text + " (watcher without a host)";
    case TrayHosts::Watcher::Ready:
      return text + " (watcher with a host)";
    case TrayHosts::Watcher::Silent:
      return text + " (watcher not answering)";
  }
  return text;
}

void WriteLine(const BackendHost& host, const std::string& event, const std::string& text) {
  const std::string line = TranscriptLine(host.Title(), event, text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Lets the tray take the icon before this thread is given to the hosted application:
// the events now pending and those that follow, until the tray has drawn it (XEmbed: its
// window embedded, mapped, exposed and painted) or its host has read its pixmaps
// (StatusNotifierItem), which `taken` tells; then a grace for a tray that resizes the
// icon right after its first paint: the events that come within 1 ms of the last, at
// most 3 ms. A tray that never takes it gets the events that come within 20 ms of the
// last, at most one second. A take that is lost again (`taken` cleared: the icon's
// window made anew) is waited for once more, without the quiet rule, as long as the
// second lasts. No user input is handled.
void FinishShowing(const std::atomic<bool>& taken) {
  using Clock = std::chrono::steady_clock;
  constexpr auto GraceQuiet = std::chrono::milliseconds(1);
  constexpr auto Grace = std::chrono::milliseconds(3);
  constexpr auto Quiet = std::chrono::milliseconds(20);
  constexpr auto Limit = std::chrono::milliseconds(1000);
  const Clock::time_point start = Clock::now();
  std::optional<Clock::time_point> takenAt;
  QTimer quiet;
  quiet.setSingleShot(true);
  quiet.setTimerType(Qt::PreciseTimer);
  bool quietPassed = false;
  bool lost = false;  // the tray had taken the icon and lost it again
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Clock::time_point now = Clock::now();
    const bool isTaken = taken.load(std::memory_order_relaxed);
    if (!takenAt.has_value() && isTaken) {
      takenAt = now;
      quietPassed = false;  // the grace begins
    } else if (takenAt.has_value() && !isTaken) {
      takenAt.reset();
      lost = true;
    }
    // Nothing else came within the quiet time: the grace is over, or a tray that has
    // not drawn the icon at all is taken to be one that does not.
    if (quietPassed && (takenAt.has_value() || !lost)) return;
    const Clock::time_point end = takenAt.has_value() ? *takenAt + Grace : start + Limit;
    if (now >= end) return;
    const auto wait =
        std::min<Clock::duration>(takenAt.has_value() ? GraceQuiet : Quiet, end - now);
    quiet.start(
        std::max(1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count())));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
    quietPassed = !quiet.isActive();
  }
}

// The menu's commands typed on the launcher's terminal, one a line, while no tray shows
// the icon: the visible captions and DblClick, matched without regard to case and
// surrounding blanks.
class TerminalCommands {
 public:
  TerminalCommands(BackendHost& host, TLMDTrayIcon& owner) : FHost(host), FOwner(owner) {}

  static bool Available() { return ::isatty(STDIN_FILENO) == 1; }

  void Start() {
    if (FNotifier) return;
    FNotifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(),
                     [this] { Read(); });
  }
  void Stop() { FNotifier.reset(); }

 private:
  void Read() {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      // The end of input (or an error) ends nothing but the reading.
      if (n == 0 || errno != EINTR) FNotifier->setEnabled(false);
      return;
    }
    FPending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = FPending.find('\n')) != std::string::npos;) {
      std::string line = FPending.substr(0, end);
      FPending.erase(0, end + 1);
      Run(line);
    }
  }

  void Run(const std::string& line) {
    const ConsoleCommand command = MatchConsoleCommand(line, FOwner);
    if (command.Handler)
      Serve(FHost, command.Handler);
    else if (!command.Known)
      WriteLine(FHost, "console: ", UnknownCommandText(command.Text));
  }

  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  std::unique_ptr<QSocketNotifier> FNotifier;
  std::string FPending;
};

// A middle-button double click on the tray icon (Qt reports only the left one), known by
// where it is: inside the icon's geometry on the screen.
class MiddleDoubleClickFilter : public QObject {
 public:
  MiddleDoubleClickFilter(BackendHost& host, TLMDTrayIcon& owner) : FHost(host), FOwner(owner) {}

  // The icon whose place on the screen is watched (null: none shown).
  void Watch(const QSystemTrayIcon* tray) { FTray = tray; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A widget only: the event reaches the widget's window object first, and is one click.
    if (event->type() != QEvent::MouseButtonDblClick || !watched->isWidgetType() ||
        FTray == nullptr)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::MiddleButton &&
        FTray->geometry().contains(mouse->globalPosition().toPoint())) {
      TLMDTrayIcon& owner = FOwner;
      Serve(FHost, [&owner] {
        if (owner.OnDblClick) owner.OnDblClick();
      });
    }
    return false;
  }

 private:
  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  const QSystemTrayIcon* FTray = nullptr;
};

class QtTrayIcon : public TrayIconPeer {
 public:
  QtTrayIcon(BackendHost& host, TLMDTrayIcon& owner, const platform::TIcon& icon,
             const std::string& tip)
      : FHost(host),
        FOwner(owner),
        FIcon(WatchedIcon(icon, FTaken)),
        FTip(TipText(tip)),
        FMenu(std::make_unique<QMenu>()),
        FMiddle(host, owner),
        FTerminal(host, owner) {
    QObject::connect(FMenu.get(), &QMenu::aboutToShow, FMenu.get(), [this] {
      BuildMenu();
      Trace(FHost, "menu: ", FShownMenu);
    });
    QCoreApplication::instance()->installEventFilter(&FMiddle);
    BuildMenu();
    TrayHosts::Instance().Subscribe([this, alive = FAlive](TrayHosts::Event event) {
      if (*alive) OnTrayNews(event);
    });
    TrayHosts::Instance().SubscribeAnnouncement([this, alive = FAlive] {
      // The window that drew the icon is about to be replaced by one that has not yet.
      if (*alive && FTray && !*QtUsesStatusNotifier) FTaken->store(false);
    });
    if (TrayIsThere()) {
      Show();
      return;
    }
    static bool told = false;
    const bool terminal = TerminalCommands::Available();
    if (!told) {
      told = true;
      WriteLine(FHost, "",
                terminal ? "no system tray yet; the icon appears when one starts. Until "
                           "then, type the menu's commands here: Edit Logs, Edit "
                           "Configuration, About, Exit"
                         : "no system tray yet; the icon appears when one starts");
    }
    if (terminal) FTerminal.Start();
  }

  ~QtTrayIcon() override {
    *FAlive = false;
    QCoreApplication::instance()->removeEventFilter(&FMiddle);
    FMiddle.Watch(nullptr);
    if (FTray) FTray->hide();
  }

  void SetTip(const std::string& tip) override {
    Trace(FHost, "tray: hint: ", tip);
    FTip = TipText(tip);
    if (FTray) FTray->setToolTip(FTip);
  }

  void SetIcon(const platform::TIcon& icon, const std::string& fileName) override {
    if (!fileName.empty()) Trace(FHost, "tray: icon: ", fileName);
    FTaken = std::make_shared<std::atomic<bool>>(false);
    FIcon = WatchedIcon(icon, FTaken);
    FToShow = FToShow || !fileName.empty();
    if (!FTray) return;
    FTray->setIcon(FIcon);
    // What Qt has to send the tray goes out now, so that the tray does its part while
    // this thread goes on.
    if (FToShow) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  void FinishShowing() override {
    // The profile's icon is the last change before the hosted application starts, on
    // this thread, and keeps it until its main returns: let the tray take it first.
    if (!FToShow) return;
    FToShow = false;
    // A tray that started while the launcher started (the VM being made) has sent news
    // that only the event loop would hear: it is looked for once more.
    if (!FTray) {
      // The news itself first: Qt's D-Bus calls go by what it tells of the bus's names.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      TrayHosts::Instance().AskAgain();
      if (!FTray && TrayIsThere()) Show();
    }
    if (!FTray) return;
    // The icon's window on an XEmbed tray may have been drawn while it could not yet be
    // seen (its panel not yet mapped), which loses the drawing, and the tray may map it
    // anew or resize it after the pass, when this thread cannot draw: once it can be
    // seen it is drawn once more, and what it shows becomes the picture the display
    // server draws where it is exposed again. Until then the pass goes on, at most about
    // a second in all.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
    for (;;) {
      qt::FinishShowing(*FTaken);
      bool seen = true;
      if (FTray && !*QtUsesStatusNotifier) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (widget->objectName() != QLatin1String("QSystemTrayIconSys")) continue;
          widget->repaint();
          seen =
              TrayHosts::Instance().KeepPicture(widget->winId(), widget->grab().toImage()) && seen;
        }
      }
      if (seen || Clock::now() >= end) break;
      FTaken->store(false);
    }
    // What the tray's window was drawn with may still wait in Qt's queue for the display.
    TrayHosts::Instance().FlushDisplay();
  }

 private:
  void Show() {
    FTerminal.Stop();
    if (!QtUsesStatusNotifier.has_value())
      QtUsesStatusNotifier = TrayHosts::Instance().StatusNotifierReady();
    FMadeFor = TrayHosts::Instance().WatcherName();
    FTray = std::make_unique<QSystemTrayIcon>();
    FTray->setIcon(FIcon);
    FTray->setToolTip(FTip);
    FTray->setContextMenu(FMenu.get());  // the tray icon does not own the menu
    QObject::connect(FTray.get(), &QSystemTrayIcon::activated, FTray.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       const bool primary = *QtUsesStatusNotifier
                                                ? reason == QSystemTrayIcon::Trigger
                                                : reason == QSystemTrayIcon::DoubleClick;
                       if (!primary) return;
                       TLMDTrayIcon& owner = FOwner;
                       Serve(FHost, [&owner] {
                         if (owner.OnDblClick) owner.OnDblClick();
                       });
                     });
    FTray->show();
    FMiddle.Watch(FTray.get());
  }

  void OnTrayNews(TrayHosts::Event event) {
    TrayHosts& hosts = TrayHosts::Instance();
    Trace(FHost, "tray: news: ", NewsText(event, hosts.StatusNotifier()));
    // The news is told with the answer of the watcher there now; news that reaches an
    // icon made for that same watcher is old.
    if (FTray && *QtUsesStatusNotifier && hosts.WatcherName() != FMadeFor) {
      if (event == TrayHosts::Event::WatcherStarted && hosts.StatusNotifierReady()) {
        // Qt registers its item again with a watcher that starts after another.
        FMadeFor = hosts.WatcherName();
      } else if (event == TrayHosts::Event::WatcherStarted ||
                 event == TrayHosts::Event::WatcherReplaced) {
        // A watcher without a host yet, or one that is not answering, may keep no item,
        // and Qt does not tell one that took the name over from another: the icon is
        // made anew once a watcher with a host is there (now, or when its host
        // registers).
        FMiddle.Watch(nullptr);
        FTray->hide();
        FTray.reset();
        if (TerminalCommands::Available()) FTerminal.Start();
      }
    }
    if (!FTray && TrayIsThere()) Show();
  }

  // The menu as the popup menu is now: rebuilt only when its visible items changed, so
  // that the items a tray has read stay the same.
  void BuildMenu() {
    std::string shown;
    std::vector<TMenuItem*> items;
    if (FOwner.PopupMenu != nullptr) {
      for (TMenuItem* item : FOwner.PopupMenu->Items) {
        if (item == nullptr || !item->Visible) continue;
        if (!shown.empty()) shown += '|';
        shown += item->Caption;
        items.push_back(item);
      }
    }
    if (shown == FShownMenu && items == FShownItems && !FMenu->isEmpty()) return;
    FShownMenu = shown;
    FShownItems = items;
    FMenu->clear();
    for (TMenuItem* item : items) {
      if (item->IsSeparator()) {
        FMenu->addSeparator();
        continue;
      }
      QAction* action = FMenu->addAction(DisplayText(item->Caption));
      QObject::connect(action, &QAction::triggered, action,
                       [this, item] { Serve(FHost, item->OnClick); });
    }
  }

  BackendHost& FHost;
  TLMDTrayIcon& FOwner;
  // Set when the tray has taken the current icon (drawn it or read its pixmaps).
  std::shared_ptr<std::atomic<bool>> FTaken = std::make_shared<std::atomic<bool>>(false);
  QIcon FIcon;
  QString FTip;
  std::unique_ptr<QMenu> FMenu;  // owned here; outlives the tray icon below
  std::string FShownMenu;
  std::vector<TMenuItem*> FShownItems;
  MiddleDoubleClickFilter FMiddle;
  TerminalCommands FTerminal;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  std::unique_ptr<QSystemTrayIcon> FTray;  // while a tray is there
  QString FMadeFor;                        // the watcher that answered when the icon was made
  bool FToShow = false;  // an image loaded from a file, not yet seen taken by the tray
};

}  // namespace

std::unique_ptr<TrayIconPeer> CreateQtTrayIcon(BackendHost& host, TLMDTrayIcon& owner,
                                               const platform::TIcon& icon,
                                               const std::string& tip) {
  return std::make_unique<QtTrayIcon>(host, owner, icon, tip);
}

}  // namespace ui::qt
