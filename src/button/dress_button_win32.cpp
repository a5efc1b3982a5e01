// DressButton: how both windows make their buttons from a base name.
#include <utility>

#include "base/file.h"
#include "base/scale.h"
#include "button/actBtn.h"
#include "menu/menu_config.h"
#include "ui/dpi_win32.h"

namespace kolomir::button {
namespace {

constexpr int kDoubleDpi = 2 * kDefaultDpi;

// The picture file, resampled for the screen. From 150 % on an "@2x" picture beside it is the
// better source: it is drawn for 200 % and needs less enlarging or none.
ui::TPicture LoadForDpi(const std::string& base, const std::string& suffix, int dpi, bool doubled) {
  ui::TPicture picture;
  picture.LoadFromFile(base + (doubled ? "@2x" : "") + suffix);
  if (dpi == kDefaultDpi) return picture;
  return ui::ScaledPicture(picture, dpi, doubled ? kDoubleDpi : kDefaultDpi);
}

}  // namespace

// The region comes while the button is still 15 x 15; the idle picture then gives it its size and
// the region, in the picture's coordinates, shows in full.
TEzRgnBtn* DressButton(ui::Window& W, int x, int y, const std::string& N) {
  const int dpi = ui::WindowDpi(W.handle());
  TEzRgnBtn* button = TEzRgnBtn::Create(W.handle(), ScaleToDpi(x, dpi), ScaleToDpi(y, dpi));
  if (dpi != kDefaultDpi) {
    DressForDpi(*button, x, y, N, dpi);
    return button;
  }
  ui::TPicture picture;
  button->Cursor = crHandPoint;
  const std::string base = MenuConfig.AppDir + N;
  button->LoadRegionFile(base + "_1.msk");
  picture.LoadFromFile(base + "_0.bmp");
  button->SetPicIdle(std::move(picture));
  picture.LoadFromFile(base + "_1.bmp");
  button->SetPicUp(std::move(picture));
  return button;
}

// The same steps in the same order, every length scaled for the screen.
void DressForDpi(TEzRgnBtn& button, int x, int y, const std::string& N, int dpi) {
  button.SetPosition(ScaleToDpi(x, dpi), ScaleToDpi(y, dpi));
  button.Cursor = crHandPoint;
  const std::string base = MenuConfig.AppDir + N;
  const bool doubled = dpi >= 3 * kDefaultDpi / 2 && FileExists(base + "@2x_0.bmp") &&
                       FileExists(base + "@2x_1.bmp");
  const bool doubledMask = doubled && FileExists(base + "@2x_1.msk");
  if (doubledMask)
    button.LoadScaledRegionFile(base + "@2x_1.msk", dpi, kDoubleDpi);
  else
    button.LoadScaledRegionFile(base + "_1.msk", dpi, kDefaultDpi);
  button.SetPicIdle(LoadForDpi(base, "_0.bmp", dpi, doubled));
  button.SetPicUp(LoadForDpi(base, "_1.bmp", dpi, doubled));
}

}  // namespace kolomir::button
