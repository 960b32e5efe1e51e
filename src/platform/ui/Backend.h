// The interface a toolkit backend implements (console, qt, win32). Only the toolkit
// layer includes this header; the launcher uses Application, Dialogs, Menus, TrayIcon,
// Starter and Forms.
#pragma once

#include <memory>
#include <string>

#include "platform/Icon.h"

namespace ui {

class TLMDTrayIcon;
class TForm;

// A shown notification-area icon. It reads its owner's PopupMenu and OnDblClick when
// the user acts, and runs handlers through Application.Dispatch.
class TrayIconPeer {
 public:
  virtual ~TrayIconPeer() = default;  // removes the icon
  // `tip` is already cut to 63 characters.
  virtual void SetTip(const std::string& tip) = 0;
  // `fileName` is the file the image was loaded from (empty for the built-in image).
  virtual void SetIcon(const platform::TIcon& icon, const std::string& fileName) = 0;
};

// The window of a form.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Show() = 0;  // shows it, or brings it to the front
  virtual void Hide() = 0;

 protected:
  static void MarkHidden(TForm& form);  // for a close box that hides the form
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;

  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  virtual void ShowErrorReport(const std::string& caption, const std::string& text) = 0;
  virtual bool ConfirmInformation(const std::string& caption, const std::string& text) = 0;

  // Adds the icon to the notification area with `icon` and `tip`.
  virtual std::unique_ptr<TrayIconPeer> CreateTrayIcon(TLMDTrayIcon& owner,
                                                       const platform::TIcon& icon,
                                                       const std::string& tip) = 0;
  virtual std::unique_ptr<FormPeer> CreateForm(TForm& owner) = 0;

  virtual void Start(const std::string& command, const std::string& parameters,
                     const std::string& defaultDir) = 0;

  // Runs until Application.Terminated(); Wake is called by Terminate.
  virtual void RunMessageLoop() = 0;
  virtual void Wake() = 0;
};

// The console backend: the transcript on standard error, commands on standard input.
std::unique_ptr<Backend> CreateConsoleBackend();
// The desktop backend of this build, or null when there is none or no desktop is there.
std::unique_ptr<Backend> CreateDesktopBackend(int& argc, char** argv);

}  // namespace ui
