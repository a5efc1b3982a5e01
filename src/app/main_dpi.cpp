// The menu on screens set above 100 %: the background resampled and the buttons dressed for the
// monitor's DPI, and all of it again when the window moves to a monitor with another DPI.
#include "app/main.h"
#include "base/scale.h"
#include "info/info.h"
#include "ui/dpi_win32.h"

namespace kolomir {

void TfrmMain::ScaleBackground(int dpi) {
  backgroundDpi_ = dpi;
  if (dpi == kDefaultDpi || imgBody.Picture.Empty()) return;
  imgBody.SetPicture(ui::ScaledPicture(imgBody.Picture, dpi, kDefaultDpi));
}

// FormCreate runs before the window is made and scales for the screen's DPI; a window made on a
// monitor of another DPI (the primary one's scale changed since the user signed in) is scaled
// again, as on a move between monitors.
void TfrmMain::CreateControls() {
  const int dpi = ui::WindowDpi(handle());
  if (dpi == backgroundDpi_) return;
  RECT now;
  GetWindowRect(handle(), &now);
  Rescale(dpi, now);
}

// The background comes again from its file (when it loaded at start-up), so that no quality is
// lost going back and forth between monitors.
void TfrmMain::Rescale(int dpi, const RECT& suggested) {
  if (!imgBody.Picture.Empty()) {
    ui::RescaleQuietly([&] {
      ui::TPicture fresh;
      fresh.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackImage);
      imgBody.SetPicture(fresh);
      ScaleBackground(dpi);
    });
    SetBounds(suggested.left, suggested.top, imgBody.Width(), imgBody.Height());
  } else {
    SetBounds(suggested.left, suggested.top, suggested.right - suggested.left,
              suggested.bottom - suggested.top);
  }
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    const MenuEntry& entry = MenuConfig.Entries[i];
    if (auto* made = static_cast<button::TEzRgnBtn*>(entry.Button))
      button::DressForDpi(*made, entry.X, entry.Y, entry.PicName, dpi);
  }
  if (frmInfo) frmInfo->Rescale(dpi);
}

}  // namespace kolomir
