// The info panel on screens set above 100 %: its size, background, page view and buttons scaled
// by the DPI of the menu's monitor.
#include "base/scale.h"
#include "info/info.h"
#include "ui/dpi_win32.h"

namespace kolomir {

void TfrmInfo::ScaleBackground(int dpi) {
  if (dpi == kDefaultDpi || imgBody.Picture.Empty()) return;
  imgBody.SetPicture(ui::ScaledPicture(imgBody.Picture, dpi, kDefaultDpi));
}

// Only what FormCreate made is laid out again; a panel still without its window gets it first.
void TfrmInfo::Rescale(int dpi) {
  HandleNeeded();
  SetBounds(Left(), Top(), ScaleToDpi(320, dpi), ScaleToDpi(450, dpi));
  if (htmlInfo) {
    SetWindowPos(htmlInfo->handle(), nullptr, ScaleToDpi(9, dpi), ScaleToDpi(12, dpi),
                 ScaleToDpi(302, dpi), ScaleToDpi(387, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    ui::RescaleQuietly([&] { htmlInfo->SetDpi(dpi); });
  }
  if (!imgBody.Picture.Empty()) {
    ui::RescaleQuietly([&] {
      ui::TPicture fresh;
      fresh.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
      imgBody.SetPicture(fresh);
      ScaleBackground(dpi);
    });
  }
  const struct {
    button::TEzRgnBtn* button;
    const ButtonPlacement& placement;
  } buttons[] = {{CloseButton, MenuConfig.Interface.InfoCloseImage},
                 {InstallButton, MenuConfig.Interface.InfoInstallImage},
                 {RunButton, MenuConfig.Interface.InfoRunImage}};
  for (const auto& b : buttons)
    if (b.button)
      button::DressForDpi(*b.button, b.placement.X, b.placement.Y, b.placement.Name, dpi);
}

}  // namespace kolomir
