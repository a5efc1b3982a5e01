/*
 * Maps a button's state to the picture it draws and a button's base name to the files it loads.
 * ChoosePicture takes the picture that belongs to the state and falls back to the idle one, or to
 * None when that is empty too. ChooseButtonSources probes the disk on each call and records the
 * DPI beside the names.
 */
#include "button/picture_choice.h"

#include "base/file.h"

namespace kolomir::button {
namespace {

ButtonPicture OwnPicture(const ButtonState& state) {
  if (!state.enabled) return ButtonPicture::PicDsbld;
  // Order matters: disabled beats everything, and a pressed button shows PicIdle while the mouse
  // is outside it.
  if (!state.mouseInside) return ButtonPicture::PicIdle;
  return state.pressed ? ButtonPicture::PicDown : ButtonPicture::PicUp;
}

bool Holds(const PicturesHeld& held, ButtonPicture picture) {
  switch (picture) {
    case ButtonPicture::PicIdle:
      return held.idle;
    case ButtonPicture::PicDown:
      return held.down;
    case ButtonPicture::PicUp:
      return held.up;
    case ButtonPicture::PicDsbld:
      return held.disabled;
    case ButtonPicture::None:
      break;
  }
  return false;
}

}  // namespace

ButtonPicture ChoosePicture(const ButtonState& state, const PicturesHeld& held) {
  // The idle picture stands in for every state whose own picture is empty.
  const ButtonPicture own = OwnPicture(state);
  if (Holds(held, own)) return own;
  return held.idle ? ButtonPicture::PicIdle : ButtonPicture::None;
}

ButtonSources ChooseButtonSources(const std::string& base, int dpi) {
  constexpr int kDoubleDpi = 2 * kDefaultDpi;
  // Both doubled pictures must exist, because one pictureDpi describes the pair.
  const bool doubled = dpi >= 3 * kDefaultDpi / 2 && FileExists(base + "@2x_0.bmp") &&
                       FileExists(base + "@2x_1.bmp");
  const std::string pictures = doubled ? base + "@2x" : base;
  ButtonSources sources{pictures + "_0.bmp", pictures + "_1.bmp", base + "_1.msk"};
  sources.pictureDpi = doubled ? kDoubleDpi : kDefaultDpi;
  if (doubled && FileExists(base + "@2x_1.msk")) {
    sources.mask = base + "@2x_1.msk";
    sources.maskDpi = kDoubleDpi;
  }
  return sources;
}

}  // namespace kolomir::button
