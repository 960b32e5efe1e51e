// The launcher's icon in the notification area: its image, its tip, its popup menu and
// its double click, shown by the backend while the icon is active.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Icon.h"

namespace ui {

class TPopupMenu;
class TrayIconPeer;

class TLMDTrayIcon {
 public:
  // The longest tip the notification area shows; a longer hint shows its first 63
  // (counted as platform::TextLength counts them).
  static constexpr std::size_t MaxTipChars = 63;

  TLMDTrayIcon();
  ~TLMDTrayIcon();  // removes the icon from the notification area

  // The image shown; set before activation for the built-in image.
  void SetIcon(const platform::TIcon& icon);
  // Loads the image from a file (TIcon::LoadFromFile, with its errors) and shows it.
  void LoadIconFromFile(const std::string& path);
  const platform::TIcon& Icon() const { return FIcon; }

  // The tip, kept whole; the notification area shows its first 63 characters.
  void SetHint(const std::string& hint);
  const std::string& Hint() const { return FHint; }

  // Lets the tray take the icon as it now is, before this thread goes into a long call
  // (the hosted main) that keeps the events from being handled; once for each change of
  // the image loaded from a file.
  void FinishShowing();

  // Becoming active shows the icon with its current image and tip; the main form and
  // the taskbar button stay hidden.
  void SetActive(bool active);
  bool Active() const { return FPeer != nullptr; }

  TPopupMenu* PopupMenu = nullptr;   // opened on the right-button press
  std::function<void()> OnDblClick;  // a double click with any button

 private:
  platform::TIcon FIcon;
  std::string FIconFile;
  std::string FHint;
  std::unique_ptr<TrayIconPeer> FPeer;
};

}  // namespace ui
