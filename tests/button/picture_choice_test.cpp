/*
 * Checks which picture a button shows for a given state and set of pictures held. Each row of one
 * table pairs the two with the expected choice, first with every picture present, then with some
 * missing.
 */
#include "button/picture_choice.h"

#include <gtest/gtest.h>

namespace kolomir::button {
namespace {

using P = ButtonPicture;

TEST(ChoosePicture, FollowsTheStateTableWithIdleStandingIn) {
  const PicturesHeld all{true, true, true, true};
  const PicturesHeld idleOnly{true, false, false, false};
  const PicturesHeld idleAndUp{true, false, true, false};  // a dressed button
  const PicturesHeld none{};
  // States read enabled, inside, pressed; pictures read idle, down, up, disabled. A disabled
  // button ignores the other two flags. A missing picture falls back to idle alone, so without
  // idle the answer is None even when others are held, as the last row shows.
  struct Case {
    ButtonState state;
    PicturesHeld held;
    ButtonPicture expected;
  } cases[] = {
      {{true, true, true}, all, P::PicDown},
      {{true, true, false}, all, P::PicUp},
      {{true, false, true}, all, P::PicIdle},  // held down, pointer off the shape
      {{true, false, false}, all, P::PicIdle},
      {{false, true, true}, all, P::PicDsbld},
      {{false, false, false}, all, P::PicDsbld},
      {{true, true, true}, idleAndUp, P::PicIdle},  // no PicDown: idle, not the hover picture
      {{true, true, false}, idleAndUp, P::PicUp},
      {{false, true, false}, idleAndUp, P::PicIdle},
      {{true, true, false}, idleOnly, P::PicIdle},
      {{true, true, false}, none, P::None},
      {{false, false, false}, {false, false, false, true}, P::PicDsbld},
      {{true, true, false}, {false, true, false, true}, P::None},  // idle empty, up empty
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePicture(c.state, c.held), c.expected)
        << "enabled " << c.state.enabled << " inside " << c.state.mouseInside << " pressed "
        << c.state.pressed;
  }
}

}  // namespace
}  // namespace kolomir::button
