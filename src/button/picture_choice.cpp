/*
 * Turns the button's flags into one wanted picture, then checks that wish against the pictures
 * that hold a graphic. The result depends on the arguments alone.
 */
#include "button/picture_choice.h"

namespace kolomir::button {
namespace {

// Disabled outranks the other flags, and pressed counts only while the mouse is inside: pressed
// with the mouse outside gives PicIdle.
ButtonPicture OwnPicture(const ButtonState& state) {
  if (!state.enabled) return ButtonPicture::PicDsbld;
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

}  // namespace kolomir::button
