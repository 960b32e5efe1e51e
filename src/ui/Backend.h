// The interface a toolkit backend implements (console, qt, win32), and the host
// interface through which a backend reaches the application object that made it. Only
// the toolkit layer includes this header; the launcher uses Application, Dialogs, Menus,
// TrayIcon, LMDStarter and Forms.
//
// The dependency points one way: the application object creates the backend and hands
// it a BackendHost; the backend hands that host on to the peers it makes. No backend
// reaches the application object itself, so a backend built as a module of its own
// needs nothing from the executable that loads it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Icon.h"
#include "platform/Trace.h"
#include "ui/Forms.h"

namespace ui {

class TLMDTrayIcon;

// What a backend may ask of the application object. It outlives the backend.
class BackendHost {
 public:
  // The application title: the caption of the plain message and of the exception
  // report, and the first word of a transcript line.
  virtual const std::string& Title() const = 0;
  // True once the application was told to terminate: the message loop then returns.
  virtual bool Terminated() const = 0;
  // Tells the application to terminate, as the tray's Exit does (a termination signal
  // caught by the message loop).
  virtual void Terminate() = 0;
  // Runs an event handler (a menu item's OnClick, a double click, a button); an
  // exception that escapes it reaches the standard exception report.
  virtual void Dispatch(const std::function<void()>& handler) = 0;
  // Starts the editor for a file (the platform's starter, see platform/Starter.h): not
  // waited for; a start that fails is said in a plain message naming the file.
  virtual void StartEditor(const std::string& command, const std::string& parameters,
                           const std::string& defaultDir) = 0;
  // Opens an address with the desktop's handler for it (platform/Starter.h); a failure
  // is said in a plain message naming the address.
  virtual void OpenAddress(const std::string& address) = 0;

 protected:
  ~BackendHost() = default;
};

// A shown notification-area icon. It reads its owner's PopupMenu and OnDblClick when
// the user acts, and runs handlers through its host's Dispatch.
class TrayIconPeer {
 public:
  virtual ~TrayIconPeer() = default;  // removes the icon
  // `tip` is already cut to 63 characters.
  virtual void SetTip(const std::string& tip) = 0;
  // `fileName` is the file the image was loaded from (empty for the built-in image).
  virtual void SetIcon(const platform::TIcon& icon, const std::string& fileName) = 0;
  // See TLMDTrayIcon::FinishShowing; a tray that shows the icon at once needs nothing.
  virtual void FinishShowing() {}
};

// The window of a form.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Show() = 0;  // shows it, or brings it to the front
  virtual void Hide() = 0;

 protected:
  // For a close box that hides the form.
  static void MarkHidden(TForm& form) { form.FVisible = false; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  virtual void ShowErrorReport(const std::string& caption, const std::string& text) = 0;
  virtual bool ConfirmInformation(const std::string& caption, const std::string& text) = 0;
  // What a user needs to act on the message just shown. A desktop backend writes it to
  // the trace (TARVEL_TRACE=1) as area "note"; the console writes its note: line.
  virtual void ShowNote(const std::string& text) { platform::Trace("note", text); }

  // Adds the icon to the notification area with `icon` and `tip`.
  virtual std::unique_ptr<TrayIconPeer> CreateTrayIcon(TLMDTrayIcon& owner,
                                                       const platform::TIcon& icon,
                                                       const std::string& tip) = 0;
  virtual std::unique_ptr<FormPeer> CreateForm(TForm& owner) = 0;

  // The starter's command: the console backend writes its transcript line; a desktop
  // backend starts the editor.
  virtual void Start(const std::string& command, const std::string& parameters,
                     const std::string& defaultDir) = 0;

  // Opens an http:// or https:// address for the user: the console backend writes its
  // transcript line; a desktop backend hands it to the desktop's handler.
  virtual void OpenAddress(const std::string& address) = 0;

  // Runs until the host is Terminated(); Wake is called by Terminate.
  virtual void RunMessageLoop() = 0;
  virtual void Wake() = 0;
};

// The console backend on standard input and standard error: the transcript on standard
// error, commands on standard input.
std::unique_ptr<Backend> CreateConsoleBackend(BackendHost& host);

}  // namespace ui
