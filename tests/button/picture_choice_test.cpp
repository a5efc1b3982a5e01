/*
 * Table tests for how a button picks what it draws. One gives ChoosePicture a button state and the
 * set of pictures held, and checks which picture it answers; the other puts files in a temporary
 * folder and checks the names and resolutions ChooseButtonSources returns for a given screen
 * resolution.
 */
#include "button/picture_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kolomir::button {
namespace {

using P = ButtonPicture;

TEST(ChoosePicture, FollowsTheStateTableWithIdleStandingIn) {
  // The flags stand in the order idle, down, up, disabled, and the states below in the order
  // enabled, inside, pressed. Both are filled by position, so reordering the fields of either
  // struct changes what the rows mean.
  const PicturesHeld all{true, true, true, true};
  const PicturesHeld idleOnly{true, false, false, false};
  const PicturesHeld idleAndUp{true, false, true, false};  // a dressed button
  const PicturesHeld none{};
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

// Which files a button is drawn from: the "@2x" pictures from 150 % on, when both are there, and
// their mask only when it is there too.
TEST(ChooseButtonSources, TwiceSizeFilesFrom150PercentWhenBothPicturesAreThere) {
  // The files column lists only the "@2x" files to create. The plain files are never written, so
  // the rows that expect them also show that the fallback names come back without a check that
  // they exist. Picture and mask have separate resolutions because a 192 picture can go with a 96
  // mask.
  struct Case {
    int dpi;
    std::vector<const char*> files;
    const char* idle;
    const char* mask;
    int pictureDpi, maskDpi;
  } cases[] = {
      {96, {"b@2x_0.bmp", "b@2x_1.bmp", "b@2x_1.msk"}, "b_0.bmp", "b_1.msk", 96, 96},
      {120, {"b@2x_0.bmp", "b@2x_1.bmp", "b@2x_1.msk"}, "b_0.bmp", "b_1.msk", 96, 96},
      {144, {"b@2x_0.bmp", "b@2x_1.bmp", "b@2x_1.msk"}, "b@2x_0.bmp", "b@2x_1.msk", 192, 192},
      {192, {"b@2x_0.bmp", "b@2x_1.bmp"}, "b@2x_0.bmp", "b_1.msk", 192, 96},
      {192, {"b@2x_0.bmp", "b@2x_1.msk"}, "b_0.bmp", "b_1.msk", 96, 96},  // no lit 2x picture
      {192, {}, "b_0.bmp", "b_1.msk", 96, 96},
  };
  for (const Case& c : cases) {
    test::TempDir disc;
    // The content is no real bitmap, as the choice rests on the file names present.
    for (const char* name : c.files) disc.Write(name, "x");
    const std::string base = disc.dir() + "b";
    const ButtonSources s = ChooseButtonSources(base, c.dpi);
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.files.size()) + " 2x files");
    EXPECT_EQ(s.idle, disc.dir() + c.idle);
    EXPECT_EQ(s.up.substr(s.up.size() - 6), "_1.bmp");
    EXPECT_EQ(s.up.substr(0, s.up.size() - 6), s.idle.substr(0, s.idle.size() - 6));
    EXPECT_EQ(s.mask, disc.dir() + c.mask);
    EXPECT_EQ(s.pictureDpi, c.pictureDpi);
    EXPECT_EQ(s.maskDpi, c.maskDpi);
  }
}

}  // namespace
}  // namespace kolomir::button
