// DressButton: how both windows make their buttons from a base name.
#include "button/actBtn.h"
#include "menu/menu_config.h"

namespace kolomir::button {

// The region comes while the button is still 15 x 15; the idle picture then gives it its size and
// the region, in the picture's coordinates, shows in full.
TEzRgnBtn* DressButton(ui::Window& W, int x, int y, const std::string& N) {
  ui::TPicture picture;
  TEzRgnBtn* button = TEzRgnBtn::Create(W.handle());
  button->SetLeft(x);
  button->SetTop(y);
  button->Cursor = crHandPoint;
  const std::string base = MenuConfig.AppDir + N;
  button->LoadRegionFile(base + "_1.msk");
  picture.LoadFromFile(base + "_0.bmp");
  button->SetPicIdle(picture);
  picture.LoadFromFile(base + "_1.bmp");
  button->SetPicUp(picture);
  return button;
}

}  // namespace kolomir::button
