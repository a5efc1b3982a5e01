// Which of its four pictures a button shows, from its state and from which pictures hold a graphic.
#pragma once

namespace kolomir::button {

enum class ButtonPicture { None, PicIdle, PicDown, PicUp, PicDsbld };

struct ButtonState {
  bool enabled = true;
  bool mouseInside = false;
  bool pressed = false;
};

// Which pictures hold a graphic.
struct PicturesHeld {
  bool idle = false;
  bool down = false;
  bool up = false;
  bool disabled = false;
};

// The picture to draw; None when the choice falls on an empty picture, so nothing is drawn and the
// button keeps its size.
ButtonPicture ChoosePicture(const ButtonState& state, const PicturesHeld& held);

}  // namespace kolomir::button
