/*
 * Checks where PanelPlacement puts the panel's top left corner, from plain numbers and with no
 * window made. The menu's left, top and width, the pointer's x and the hipHop flag go in, and the
 * panel's top is expected to be the menu's own.
 */
#include "app/panel_placement.h"

#include <gtest/gtest.h>

namespace kolomir {
namespace {

// A menu at 100, 40, 678 wide: its middle is 339 pixels in, at screen x 439.
TEST(PanelPlacement, OppositeThePointerOrAlwaysRight) {
  const MenuBounds menu{100, 40, 678};
  struct Case {
    int32_t pointerX;
    bool hipHop;
    int32_t left;
  } cases[] = {{438, true, 439},  {439, true, 100},  {100, true, 439},
               {777, true, 100},  {90, true, 439},   {900, true, 100},
               {438, false, 439}, {439, false, 439}, {900, false, 439}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointerX << (c.hipHop ? " hip-hop" : ""));
    EXPECT_EQ(PanelPlacement(menu, c.pointerX, c.hipHop), (PanelPosition{c.left, 40}));
  }
}

TEST(PanelPlacement, OddWidthsHalveDownAndNegativeLeftsWork) {
  EXPECT_EQ(PanelPlacement({0, 0, 679}, 338, true).left, 339);
  EXPECT_EQ(PanelPlacement({0, 0, 679}, 339, true).left, 0);
  // The middle is -200 + 300 / 2 = -50. A pointer at -51 is left of it, so the panel starts at
  // -50; one exactly on -50 counts as right of it, so the panel starts at -200.
  EXPECT_EQ(PanelPlacement({-200, -5, 300}, -51, true), (PanelPosition{-50, -5}));
  EXPECT_EQ(PanelPlacement({-200, -5, 300}, -50, true), (PanelPosition{-200, -5}));
}

}  // namespace
}  // namespace kolomir
