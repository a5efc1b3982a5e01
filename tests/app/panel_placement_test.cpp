/*
 * Checks the two steps that place the panel as pure arithmetic, with no window or screen:
 * PanelPlacement picks a half of the menu from the pointer, and KeepInside then shifts a position
 * to fit a work area.
 */
#include "app/panel_placement.h"

#include <gtest/gtest.h>

namespace kolomir {
namespace {

// A menu at 100, 40, 678 wide: its middle is 339 pixels in, at screen x 439.
TEST(PanelPlacement, OppositeThePointerOrAlwaysRight) {
  const MenuBounds menu{100, 40, 678};
  struct Case {
    // The middle column counts as the right half, so 438 gives 439 but 439 gives 100; 90 and 900
    // lie outside the menu and still pick a side.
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
  // 679 / 2 rounds down to 339, so pointer 338 is still in the left half and 339 is not.
  EXPECT_EQ(PanelPlacement({0, 0, 679}, 338, true).left, 339);
  EXPECT_EQ(PanelPlacement({0, 0, 679}, 339, true).left, 0);
  // The middle is -200 + 150 = -50, which is both the split and the right half's left edge.
  EXPECT_EQ(PanelPlacement({-200, -5, 300}, -51, true), (PanelPosition{-50, -5}));
  EXPECT_EQ(PanelPlacement({-200, -5, 300}, -50, true), (PanelPosition{-200, -5}));
}

// A 1024 x 768 screen whose taskbar takes the bottom 40 pixels, and one to its left at negative
// coordinates; the panel is 320 x 450.
TEST(PanelPlacement, KeepsThePanelInsideTheWorkAreaMovedInByTheLeastNeeded) {
  // Edges are left, top, right, bottom, with right and bottom exclusive: the furthest position on
  // the first is 1024 - 320 = 704, 728 - 450 = 278. When the panel is larger than the area, the
  // left and top edges win over the right and bottom ones.
  const ScreenArea screen{0, 0, 1024, 728}, left{-1280, -100, 0, 924};
  struct Case {
    const char* name;
    ScreenArea area;
    PanelPosition at, expected;
  } cases[] = {
      {"inside: stays", screen, {100, 40}, {100, 40}},
      {"touching the right edge: stays", screen, {704, 278}, {704, 278}},
      {"one pixel over the right edge", screen, {705, 0}, {704, 0}},
      {"far over the right edge", screen, {1500, 10}, {704, 10}},
      {"over the left edge", screen, {-30, 10}, {0, 10}},
      {"over the bottom, into the taskbar", screen, {10, 300}, {10, 278}},
      {"over the top", screen, {10, -5}, {10, 0}},
      {"over the right and the bottom", screen, {900, 700}, {704, 278}},
      {"the monitor to the left", left, {-100, -200}, {-320, -100}},
      {"an area smaller than the panel", {0, 0, 300, 400}, {50, 50}, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeepInside(c.at, kPanelWidth, kPanelHeight, c.area), c.expected) << c.name;
}

}  // namespace
}  // namespace kolomir
