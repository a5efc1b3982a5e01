// Which of its four pictures a button shows, from its state and from which pictures hold a graphic.
#pragma once

#include <string>

#include "base/scale.h"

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

// The files a button of base name N (AppDir included) is drawn from on a screen of `dpi`, and
// the DPI each was drawn for. From 150 % on, "@2x" pictures beside the originals are the better
// source (drawn for 200 %); their mask only when it is there too.
struct ButtonSources {
  std::string idle, up, mask;
  int pictureDpi = kDefaultDpi;
  int maskDpi = kDefaultDpi;
};
ButtonSources ChooseButtonSources(const std::string& base, int dpi);

}  // namespace kolomir::button
