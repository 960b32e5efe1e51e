// The pieces of the Qt 6 Widgets backend (only the files of this folder include this).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <QIcon>
#include <QImage>
#include <QList>

#include "ui/Backend.h"
#include "ui/qt/QtText.h"

namespace ui::qt {

// With TARVEL_TRACE=1 (or TARVEL_UI_TRACE=1) the Qt backend also writes the console
// transcript's lines to standard error, and "menu: <captions>" when the tray menu opens,
// so that a user (or a test under a virtual display) can follow what it did. Off by
// default.
void Trace(const BackendHost& host, const std::string& event, const std::string& text);

// Runs `handler` through the host's Dispatch from the event loop, after the event being
// handled. The launcher's handlers are served by its message loop only: one asked for
// before the loop runs (while the first start runs, or in the pass that finishes showing
// the icon before it) waits until the loop starts.
void Serve(BackendHost& host, std::function<void()> handler);
// Called by the message loop when it starts: from then on handlers are served.
void StartServing();

// Destroys a window of the backend, except one still shown once the application has been
// told to terminate: the process ends right after (main ends it without running
// destructors), and such a window is left to that end. Hiding or destroying a shown
// window on Wayland destroys its surface and the frame callback it may be waiting for,
// and Qt 6.4's Wayland client does that without the lock its event thread takes to
// deliver that callback: when the compositor's frame comes at that moment, both threads
// destroy the callback and libwayland-client aborts the process (an assertion in
// wl_proxy_unref) instead of the ordered end with status 0.
template <typename Window>
void DestroyWindow(const BackendHost& host, std::unique_ptr<Window>& window) {
  if (window && host.Terminated() && window->isVisible()) (void)window.release();
  window.reset();
}

// The images of an ICO file's bytes (those platform::IconEntries finds), decoded here:
// bitmaps of 1, 4, 8, 24 or 32 bits a pixel with their masks, and PNG images. An image
// that cannot be decoded is left out; of images of one size only the one of the most
// colours is kept (the first of them when they have as many).
QList<QImage> DecodeIconImages(const platform::TIcon& icon);

// One of those images, kept as the tray icon needs it: its size is known at once, its
// pixels are decoded when first asked for if they are a PNG stream (the large sizes a
// tray seldom asks for: decoding a 256-pixel one takes milliseconds), at once if they
// are a bitmap (little work, and the way to know its size).
class IconImage {
 public:
  QSize Size() const { return FSize; }
  bool Decoded() const { return FPng.isEmpty(); }
  // The pixels (decoded once); a null image when they cannot be decoded.
  QImage Image();

 private:
  friend QList<IconImage> IconImages(const platform::TIcon& icon);
  QSize FSize;
  QImage FImage;    // the bitmap, or the PNG stream's pixels once decoded
  QByteArray FPng;  // a PNG stream not decoded yet
};

// The images DecodeIconImages keeps, one of each size, each of the size its header
// gives; a PNG stream that then does not decode to that size gives the best bitmap of
// that size instead, or a null image.
QList<IconImage> IconImages(const platform::TIcon& icon);

// The icon of `icon`'s images (a generic one when none can be decoded), which notes in
// `taken` each time it is drawn or its pixmaps are read: how the tray icon knows that the
// tray has taken it (an XEmbed tray's window painted, a StatusNotifierItem host's read
// of the item's pixmaps). Copies of the icon note in the same flag.
QIcon WatchedIcon(const platform::TIcon& icon, std::shared_ptr<std::atomic<bool>> taken);

// The trays of the desktop, as the tray icon needs to know them: whether one of each
// protocol is there now, and news when one may have come or gone.
class TrayHosts {
 public:
  enum class Event {
    WatcherStarted,   // a StatusNotifierWatcher took its name on the session bus
    WatcherStopped,   // the StatusNotifierWatcher left the session bus
    WatcherReplaced,  // another StatusNotifierWatcher took the name over from the one there
    HostRegistered,   // a host registered with the watcher
    XEmbedStarted,    // an XEmbed tray manager announced itself on the X display
  };
  // What the StatusNotifierWatcher of the session bus answered when asked whether a host
  // is registered with it (its IsStatusNotifierHostRegistered property, what Qt checks
  // before it shows a tray icon as a StatusNotifierItem).
  enum class Watcher {
    None,    // no watcher on the bus, or no session bus
    NoHost,  // it answered that no host is registered, or answered with an error
    Ready,   // a host is registered with it
    Silent,  // it did not answer within AnswerTimeoutMs
  };
  static constexpr int AnswerTimeoutMs = 1000;

  static TrayHosts& Instance();
  virtual ~TrayHosts() = default;
  // The watcher's answer to the question asked last. The question is one direct call,
  // asked when the hosts are made (with the toolkit, so that the answer comes while the
  // launcher goes on), on each piece of the watcher's news and on AskAgain; news is told
  // only once its answer has come. Waits for an answer that has not come yet, at most
  // AnswerTimeoutMs: the event loop never waits here, start-up at most that long.
  virtual Watcher StatusNotifier() = 0;
  bool StatusNotifierReady() { return StatusNotifier() == Watcher::Ready; }
  // The unique bus name of the watcher that gave that answer (empty when none did): a
  // watcher's news may come after an icon was made for it.
  virtual QString WatcherName() = 0;
  // Asks the watcher again, for a look before the hosted application starts (the news of
  // a watcher that has started since reaches only the event loop).
  virtual void AskAgain() = 0;
  // An XEmbed tray manager owns the tray selection of the X display's screen.
  virtual bool XEmbedReady() = 0;
  // Sends the X display server what Qt has queued for it, such as the tray icon's last
  // drawing, now: Qt sends it only when it handles events, and the thread may be given to
  // the hosted application next. Does nothing on another platform.
  virtual void FlushDisplay() = 0;
  // Makes `drawn` (the window's drawing, from its top left; where it is missing, what X
  // window `window` shows now) the window's background, which the display server
  // itself draws where the window is exposed again (a tray that maps it anew or resizes
  // it) while the thread that would draw it is away. False, and nothing done, for a
  // window that cannot be seen now (not mapped, or a parent not mapped); true on another
  // platform.
  virtual bool KeepPicture(WId window, const QImage& drawn) = 0;
  // `listener` is called from the event loop with each piece of news, for the process's
  // life.
  virtual void Subscribe(std::function<void(Event)> listener) = 0;
  // `listener` is called, for the process's life, when an XEmbed tray manager's
  // announcement arrives, before Qt handles it: Qt then makes the window of each tray icon
  // anew and docks it, even with the manager it already docked it in.
  virtual void SubscribeAnnouncement(std::function<void()> listener) = 0;
};

// The peers of the backend over `host`, which outlives them.
std::unique_ptr<TrayIconPeer> CreateQtTrayIcon(BackendHost& host, TLMDTrayIcon& owner,
                                               const platform::TIcon& icon, const std::string& tip);
std::unique_ptr<FormPeer> CreateQtForm(BackendHost& host, TForm& owner);

}  // namespace ui::qt
