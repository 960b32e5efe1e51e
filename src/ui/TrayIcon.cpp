/*
 * Keeps the image, its file name and the whole hint, and passes changes on to a peer that exists
 * only while the icon is active. Changes made while inactive are just stored, and activation hands
 * over the image and the shortened tip.
 */
#include "ui/TrayIcon.h"

#include "platform/StartupTrace.h"
#include "platform/TextLength.h"
#include "ui/Application.h"
#include "ui/Backend.h"

namespace ui {

namespace {

std::string ShownTip(const std::string& hint) {
  return std::string(platform::CutText(hint, TLMDTrayIcon::MaxTipChars));
}

}  // namespace

TLMDTrayIcon::TLMDTrayIcon() = default;

TLMDTrayIcon::~TLMDTrayIcon() {
  FPeer.reset();
}

void TLMDTrayIcon::SetIcon(const platform::TIcon& icon) {
  FIcon = icon;
  // An empty name marks an image from no file; the console backend then writes no line.
  FIconFile.clear();
  if (FPeer) FPeer->SetIcon(FIcon, FIconFile);
}

void TLMDTrayIcon::LoadIconFromFile(const std::string& path) {
  platform::TIcon loaded;
  loaded.LoadFromFile(path);  // raises on failure; the shown image stays
  FIcon = std::move(loaded);
  FIconFile = path;
  if (FPeer) FPeer->SetIcon(FIcon, FIconFile);
}

void TLMDTrayIcon::FinishShowing() {
  if (FPeer) FPeer->FinishShowing();
}

void TLMDTrayIcon::SetHint(const std::string& hint) {
  FHint = hint;
  if (FPeer) FPeer->SetTip(ShownTip(FHint));
}

void TLMDTrayIcon::SetActive(bool active) {
  // A repeated activation keeps the peer it has.
  if (active && !FPeer) {
    FPeer = Application.GetBackend().CreateTrayIcon(*this, FIcon, ShownTip(FHint));
    platform::TraceStartup("tray icon");
  } else if (!active)
    FPeer.reset();
}

}  // namespace ui
