// Which trays are there: a StatusNotifierWatcher with a host on the session bus, an
// XEmbed tray manager on the X display; and news of one that starts later, again or
// stops. The watcher is a program of the session, which may be slow, hung or gone: it
// is asked without waiting for it, and its answer is waited for at most a second.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#if __has_include(<xcb/xcb.h>)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define TARVEL_HAVE_XCB 1
#endif

#include "platform/Environment.h"
#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

#if defined(TARVEL_HAVE_XCB)
// The X connection Qt uses, or null on another platform.
xcb_connection_t* XConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The screen number of DISPLAY (":0.1" is screen 1), as Qt's primary screen.
int ScreenNumber() {
  const std::string text = platform::ReadEnvironment("DISPLAY").value_or(std::string());
  const std::size_t colon = text.rfind(':');
  const std::size_t dot = text.find('.', colon == std::string::npos ? 0 : colon);
  return dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
}

// The atoms of `names`, asked for together: one round trip to the X server.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* c, const std::vector<std::string>& names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const std::string& name : names)
    cookies.push_back(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()));
  std::vector<xcb_atom_t> atoms;
  for (const xcb_intern_atom_cookie_t& cookie : cookies) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    atoms.push_back(reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    std::free(reply);
  }
  return atoms;
}
#endif

class Hosts : public TrayHosts, public QAbstractNativeEventFilter {
 public:
  Hosts() : FBus(QDBusConnection::sessionBus()) {
    if (FBus.isConnected()) {
      // A watcher that starts, stops or is replaced by another.
      FWatcher = new QDBusServiceWatcher(WatcherService, FBus,
                                         QDBusServiceWatcher::WatchForOwnerChange, &FContext);
      QObject::connect(FWatcher, &QDBusServiceWatcher::serviceOwnerChanged, &FContext,
                       [this](const QString&, const QString& before, const QString& now) {
                         Ask(now.isEmpty()      ? Event::WatcherStopped
                             : before.isEmpty() ? Event::WatcherStarted
                                                : Event::WatcherReplaced);
                       });
      // A host that registers with a watcher already there. The bus calls a slot by
      // name: a zero-time timer's start, whose timeout asks the watcher. The signal is
      // taken from any sender: naming the watcher's service would cost a call to the bus
      // (its owner) now, and the signal only makes the launcher ask the watcher itself.
      FHostTimer.setSingleShot(true);
      FHostTimer.setInterval(0);
      QObject::connect(&FHostTimer, &QTimer::timeout, &FContext,
                       [this] { Ask(Event::HostRegistered); });
      FBus.connect(QString(), WatcherPath, WatcherService,
                   QStringLiteral("StatusNotifierHostRegistered"), &FHostTimer, SLOT(start()));
    }
    Ask(std::nullopt);
#if defined(TARVEL_HAVE_XCB)
    if (xcb_connection_t* c = XConnection()) {
      const std::vector<xcb_atom_t> atoms =
          Atoms(c, {"_NET_SYSTEM_TRAY_S" + std::to_string(ScreenNumber()), "MANAGER"});
      FSelection = atoms[0];
      FManager = atoms[1];
      // Qt listens on the root window for the manager's announcement; so do we.
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
  }

  Watcher StatusNotifier() override {
    if (FWaiting) {
      // At most the call's timeout: the bus ends an unanswered call with an error then.
      FCall.waitForFinished();
      Take();
    }
    return FAnswer;
  }

  void AskAgain() override {
    Ask(std::nullopt);
  }

  QString WatcherName() override {
    (void)StatusNotifier();
    return FAnswerFrom;
  }

  bool XEmbedReady() override {
#if defined(TARVEL_HAVE_XCB)
    xcb_connection_t* c = XConnection();
    if (c == nullptr || FSelection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, FSelection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
#else
    return false;
#endif
  }

  void FlushDisplay() override {
#if defined(TARVEL_HAVE_XCB)
    if (xcb_connection_t* c = XConnection()) xcb_flush(c);
#endif
  }

  bool KeepPicture(WId window, const QImage& drawn) override {
#if defined(TARVEL_HAVE_XCB)
    xcb_connection_t* c = XConnection();
    if (c == nullptr || window == 0) return true;
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(c, id);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, id);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryCookie, nullptr);
    const bool seen = attributes != nullptr && geometry != nullptr &&
                      attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry->width > 0 &&
                      geometry->height > 0;
    if (seen) {
      const xcb_pixmap_t picture = xcb_generate_id(c);
      xcb_create_pixmap(c, geometry->depth, picture, id, geometry->width, geometry->height);
      const xcb_gcontext_t gc = xcb_generate_id(c);
      const std::uint32_t noExposures = 0;
      xcb_create_gc(c, gc, picture, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
      // The window as drawn, where the display takes 32-bit pixels in this machine's
      // order; what the screen shows of it otherwise.
      const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
      const xcb_setup_t* setup = xcb_get_setup(c);
      const bool direct = geometry->depth == 24 && !image.isNull() &&
                          setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
                          QSysInfo::ByteOrder == QSysInfo::LittleEndian;
      xcb_copy_area(c, id, picture, gc, 0, 0, 0, 0, geometry->width, geometry->height);
      if (direct) {
        const int width = std::min<int>(image.width(), geometry->width);
        const int height = std::min<int>(image.height(), geometry->height);
        const QImage part = image.copy(0, 0, width, height);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, gc, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, 0, 0, 24,
                      static_cast<std::uint32_t>(part.sizeInBytes()), part.constBits());
      }
      const std::uint32_t background = picture;
      xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXMAP, &background);
      // The window holds the picture now.
      xcb_free_gc(c, gc);
      xcb_free_pixmap(c, picture);
    }
    std::free(attributes);
    std::free(geometry);
    xcb_flush(c);
    return seen;
#else
    (void)window;
    (void)drawn;
    return true;
#endif
  }

  void Subscribe(std::function<void(Event)> listener) override {
    FListeners.push_back(std::move(listener));
  }

  void SubscribeAnnouncement(std::function<void()> listener) override {
    FAnnouncementListeners.push_back(std::move(listener));
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#if defined(TARVEL_HAVE_XCB)
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type == FManager && client->format == 32 && client->data.data32[1] == FSelection) {
      const auto listeners = FAnnouncementListeners;
      for (const auto& listener : listeners) listener();
      // Told after Qt has handled the announcement itself.
      QTimer::singleShot(0, &FContext, [this] { Tell(Event::XEmbedStarted); });
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
  }

 private:
  // Asks the watcher, with one call, whether a host is registered; `news` is told once
  // the answer has come. A question asked while another is open takes its place: the
  // answer to the last one counts, and the news waiting is told with it, each kind once
  // (a watcher that comes and goes thousands of times is told as a few pieces of news).
  void Ask(std::optional<Event> news) {
    if (news.has_value() && std::find(FNews.begin(), FNews.end(), *news) == FNews.end())
      FNews.push_back(*news);
    if (!FBus.isConnected()) {
      FAnswer = Watcher::None;
      TellNews();
      return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // A watcher that is not running is not started for the question.
    get.setAutoStartService(false);
    FCall = FBus.asyncCall(get, AnswerTimeoutMs);
    FWaiting = true;
    const unsigned question = ++FQuestions;
    auto* watcher = new QDBusPendingCallWatcher(FCall, &FContext);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &FContext,
                     [this, watcher, question] {
                       watcher->deleteLater();
                       if (question != FQuestions) return;  // a later question is open
                       if (FWaiting) Take();
                       TellNews();
                     });
  }

  // The answer of the open question, which has come.
  void Take() {
    FWaiting = false;
    const QDBusMessage reply = FCall.reply();
    FAnswerFrom = reply.type() == QDBusMessage::ReplyMessage ? reply.service() : QString();
    if (reply.type() == QDBusMessage::ReplyMessage) {
      const QList<QVariant> arguments = reply.arguments();
      const bool host =
          !arguments.isEmpty() && qvariant_cast<QDBusVariant>(arguments.first()).variant().toBool();
      FAnswer = host ? Watcher::Ready : Watcher::NoHost;
      return;
    }
    // A call to a name without an owner that may not start one gets NameHasNoOwner.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
      FAnswer = Watcher::None;
      return;
    }
    switch (QDBusError(reply).type()) {
      case QDBusError::ServiceUnknown:
        FAnswer = Watcher::None;
        break;
      case QDBusError::NoReply:  // no answer in time, or the watcher left without one
      case QDBusError::Timeout:
      case QDBusError::TimedOut:
        FAnswer = Watcher::Silent;
        break;
      default:
        FAnswer = Watcher::NoHost;
        break;
    }
  }

  void TellNews() {
    const std::vector<Event> news = std::move(FNews);
    FNews.clear();
    for (Event event : news) Tell(event);
  }

  void Tell(Event event) {
    const auto listeners = FListeners;
    for (const auto& listener : listeners) listener(event);
  }

  QObject FContext;
  QDBusConnection FBus;
  QDBusServiceWatcher* FWatcher = nullptr;  // owned by FContext
  QTimer FHostTimer;
  QDBusPendingCall FCall = QDBusPendingCall::fromError(QDBusError());
  bool FWaiting = false;    // FCall is open
  unsigned FQuestions = 0;  // questions asked so far; the last one is FCall
  Watcher FAnswer = Watcher::None;
  QString FAnswerFrom;       // the unique name of the watcher that answered
  std::vector<Event> FNews;  // told when the open question has its answer
  std::vector<std::function<void(Event)>> FListeners;
  std::vector<std::function<void()>> FAnnouncementListeners;
#if defined(TARVEL_HAVE_XCB)
  xcb_atom_t FSelection = XCB_ATOM_NONE;
  xcb_atom_t FManager = XCB_ATOM_NONE;
#endif
};

}  // namespace

TrayHosts& TrayHosts::Instance() {
  // Lives until the process ends, like the application object it listens to.
  static auto* hosts = new Hosts;
  return *hosts;
}

}  // namespace ui::qt
