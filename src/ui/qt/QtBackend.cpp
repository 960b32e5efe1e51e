// The Qt 6 Widgets backend: message boxes, the starter and the message loop, and the
// choice whether a desktop is there at all (a display Qt can use; a tray may come later).
#include "ui/qt/QtBackend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Environment.h"
#include "platform/Trace.h"
#include "ui/DesktopModule.h"
#include "ui/OneBoxAtATime.h"
#include "ui/Transcript.h"

namespace ui {

namespace qt {

void Trace(const BackendHost& host, const std::string& event, const std::string& text) {
  // TARVEL_TRACE=1, the launcher's one switch for its diagnostics, or this part alone.
  static const bool enabled = platform::TraceOn("TARVEL_UI_TRACE");
  if (!enabled) return;
  platform::WriteTrace(TranscriptLine(host.Title(), event, text));
}

namespace {

// Handlers asked for before the message loop started, in order; and whether it has.
bool Serving = false;
std::vector<std::function<void()>>& Waiting() {
  static auto* waiting = new std::vector<std::function<void()>>;
  return *waiting;
}

void Post(std::function<void()> run) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(run), Qt::QueuedConnection);
}

}  // namespace

void Serve(BackendHost& host, std::function<void()> handler) {
  auto run = [&host, handler = std::move(handler)] { host.Dispatch(handler); };
  if (Serving)
    Post(std::move(run));
  else
    Waiting().push_back(std::move(run));
}

void StartServing() {
  if (Serving) return;
  Serving = true;
  for (auto& run : Waiting()) Post(std::move(run));
  Waiting().clear();
}

namespace {

// A message box centred on the screen: a parentless dialog is placed at the centre of
// the screen it opens on. Exit while it waits ends its loop and leaves it shown.
int RunBox(const BackendHost& host, std::unique_ptr<QMessageBox> box, const std::string& caption,
           const std::string& text) {
  box->setWindowTitle(DisplayText(caption));
  box->setTextFormat(Qt::PlainText);
  box->setText(DisplayText(text));
  const int answer = box->exec();
  DestroyWindow(host, box);
  return answer;
}

class QtBackend : public Backend {
 public:
  QtBackend(BackendHost& host, std::unique_ptr<QApplication> app)
      : FHost(host), FApp(std::move(app)) {}

  ~QtBackend() override {
    // The backend is destroyed with the application object, after main has returned,
    // when Qt's own process-wide data may already be gone: deleting the QApplication
    // then could crash the ending process. It is left to the process end on purpose.
    (void)FApp.release();
  }

  const char* Name() const override { return "qt"; }

  // One box at a time (OneBoxAtATime.h): while one is open, the open one is raised.
  void ShowMessage(const std::string& caption, const std::string& text) override {
    Trace(FHost, "message: ", text);
    Show({PlainBox, caption, text});
  }

  void ShowErrorReport(const std::string& caption, const std::string& text) override {
    Trace(FHost, "error: ", text);
    Show({ErrorBox, caption, text});
  }

  bool ConfirmInformation(const std::string& caption, const std::string& text) override {
    Trace(FHost, "confirm: ", text);
    if (RaiseOpenBox()) {
      Trace(FHost, "confirm: answer: ", "Cancel (a box is open)");
      return false;
    }
    const bool ok = Show({ConfirmBox, caption, text}) == QMessageBox::Ok;
    Trace(FHost, "confirm: answer: ", ok ? "OK" : "Cancel");
    return ok;
  }

  std::unique_ptr<TrayIconPeer> CreateTrayIcon(TLMDTrayIcon& owner, const platform::TIcon& icon,
                                               const std::string& tip) override {
    return CreateQtTrayIcon(FHost, owner, icon, tip);
  }

  std::unique_ptr<FormPeer> CreateForm(TForm& owner) override { return CreateQtForm(FHost, owner); }

  void Start(const std::string& command, const std::string& parameters,
             const std::string& defaultDir) override {
    Trace(FHost, "start: ", command + " " + parameters);
    FHost.StartEditor(command, parameters, defaultDir);
  }

  void OpenAddress(const std::string& address) override {
    Trace(FHost, "open: ", address);
    FHost.OpenAddress(address);
  }

  void RunMessageLoop() override {
    StartServing();
    while (!FHost.Terminated()) QApplication::exec();
  }

  // Ends exec once the current event is handled. QCoreApplication::exit, not quit: in
  // Qt 6 a quit first asks every window to close and may be refused.
  void Wake() override {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  }

 private:
  enum BoxKind { PlainBox, ErrorBox, ConfirmBox };

  // True when a box is open; it is then brought to the front.
  bool RaiseOpenBox() {
    if (!FBoxes.Open()) return false;
    if (!FOpenBox.isNull()) {
      FOpenBox->raise();
      FOpenBox->activateWindow();
    }
    return true;
  }

  // Shows `box` now, or after the open one when one is open (a message only).
  int Show(const OneBoxAtATime::Box& box) {
    if (RaiseOpenBox()) {
      FBoxes.Defer(box);
      return QMessageBox::Cancel;
    }
    return FBoxes.Run(
        box, [this](const OneBoxAtATime::Box& b) { return RunOneBox(b); },
        [this] { return FHost.Terminated(); });
  }

  int RunOneBox(const OneBoxAtATime::Box& b) {
    auto box = std::make_unique<QMessageBox>();
    if (b.Kind == ConfirmBox) {
      box->setIcon(QMessageBox::Information);
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Ok);
      box->setEscapeButton(QMessageBox::Cancel);  // Escape and the close box
    } else {
      box->setIcon(b.Kind == ErrorBox ? QMessageBox::Critical : QMessageBox::NoIcon);
      box->setStandardButtons(QMessageBox::Ok);
    }
    FOpenBox = box.get();
    const int answer = RunBox(FHost, std::move(box), b.Caption, b.Text);
    FOpenBox.clear();
    return answer;
  }

  BackendHost& FHost;
  std::unique_ptr<QApplication> FApp;  // null when the process had its own
  OneBoxAtATime FBoxes;
  QPointer<QMessageBox> FOpenBox;  // the box open now, if any
};

}  // namespace

}  // namespace qt

// The module's export (see DesktopModule.h). A process that has its Qt application
// already (a program that embeds the backend, such as its tests) gets the backend over
// that application as it is: the choice whether a desktop is there was its own. The
// launcher has none, and the module then looks for a desktop itself.
extern "C" __attribute__((visibility("default"))) Backend* TarvelCreateDesktopBackend(
    BackendHost& host, int& argc, char** argv) {
  if (QApplication::instance() != nullptr) return new qt::QtBackend(host, nullptr);
  if (!platform::IsEnvironmentSet("DISPLAY") && !platform::IsEnvironmentSet("WAYLAND_DISPLAY"))
    return nullptr;

  // Qt gets only the program name: the launcher's parameters are not Qt's options.
  // Qt refers to the count and the texts as long as the QApplication lives, which is
  // until the process ends, so they are kept for the whole process.
  static int qtArgc = 1;
  static std::string programName;
  static std::vector<char*> qtArgv;
  programName = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "TarvelLauncher";
  qtArgv = {programName.data(), nullptr};
  qtArgc = 1;

  // A display that cannot be reached must not abort the process: unless the user chose
  // a platform, the offscreen platform is the last resort, and it counts as no desktop.
  const bool platformChosen = platform::IsEnvironmentSet("QT_QPA_PLATFORM");
  if (!platformChosen)
    setenv(
        "QT_QPA_PLATFORM",
        platform::IsEnvironmentSet("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen",
        1);
  auto app = std::make_unique<QApplication>(qtArgc, qtArgv.data());
  if (!platformChosen) unsetenv("QT_QPA_PLATFORM");  // not handed on to started programs

  // A desktop without a tray yet is a desktop: the tray icon appears when a tray starts.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    return nullptr;
  QApplication::setQuitOnLastWindowClosed(false);
  // The trays are looked for now: the watcher's answer comes while the launcher goes on.
  (void)qt::TrayHosts::Instance();
  return new qt::QtBackend(host, std::move(app));
}

}  // namespace ui
