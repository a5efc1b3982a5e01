// The form's paint draws the faces of the buttons it covers whole, within their shapes, and those
// buttons then need no paint of their own; a button overlapped by another paints itself.
#include <gtest/gtest.h>

#include "button_fixture_win32.h"

namespace kolomir::test {
namespace {

using button::Rect;
using button::TEzRgnBtn;

constexpr uint32_t kIdle = 0xC02020, kGarbage = 0x00FF00;

TEzRgnBtn* ButtonAt(HWND form, int left, int top) {
  TEzRgnBtn* button = TEzRgnBtn::Create(form, left, top);
  button->SetPicIdle(Solid(60, 40, kIdle));
  return button;
}

bool WaitsForPaint(const TEzRgnBtn* button) {
  return GetUpdateRect(button->handle(), nullptr, FALSE);
}

// Stale pixels where the button's face belongs: only a paint of that face covers them.
void Stain(const TEzRgnBtn* button) {
  HDC dc = GetDC(button->handle());
  RECT all{0, 0, 60, 40};
  HBRUSH garbage = CreateSolidBrush(Colour(kGarbage));
  FillRect(dc, &all, garbage);
  DeleteObject(garbage);
  ReleaseDC(button->handle(), dc);
}

TEST_F(ButtonTest, TheFormsPaintDrawsTheButtonsItCoversWholeWithinTheirShapes) {
  TEzRgnBtn* shaped = ButtonAt(FormHandle(), 20, 20);
  shaped->SetShape(std::vector<Rect>{{0, 0, 30, 40}});  // its left half
  TEzRgnBtn* under = ButtonAt(FormHandle(), 200, 20);
  TEzRgnBtn* over = ButtonAt(FormHandle(), 230, 30);
  Pump(50);
  Stain(shaped);

  RedrawWindow(FormHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(FormHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);  // the form only
  EXPECT_FALSE(WaitsForPaint(shaped));
  EXPECT_TRUE(WaitsForPaint(under));  // overlapped: left to their own paints
  EXPECT_TRUE(WaitsForPaint(over));
  EXPECT_EQ(Shown(shaped, 10, 20), Colour(kIdle));
  EXPECT_EQ(Shown(shaped, 45, 20), GetSysColor(COLOR_BTNFACE));  // the form, beside the shape
  EXPECT_EQ(Shown(under, 10, 20), Colour(kIdle));
  EXPECT_EQ(Shown(over, 50, 30), Colour(kIdle));
}

// When the form's paint has drawn every button, none needs a paint of its own; a button whose
// shape changed is drawn within the shape it has now.
TEST_F(ButtonTest, TheFormsPaintDrawsEveryButtonWithinTheShapeItHasNow) {
  TEzRgnBtn* reshaped = ButtonAt(FormHandle(), 20, 20);
  reshaped->SetShape(std::vector<Rect>{{0, 0, 30, 40}});   // its left half
  reshaped->SetShape(std::vector<Rect>{{30, 0, 60, 40}});  // then its right half
  TEzRgnBtn* plain = ButtonAt(FormHandle(), 120, 20);      // no shape: its rectangle
  Pump(50);
  Stain(reshaped);
  Stain(plain);

  RedrawWindow(FormHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(FormHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);  // the form only
  EXPECT_FALSE(WaitsForPaint(reshaped));
  EXPECT_FALSE(WaitsForPaint(plain));
  EXPECT_EQ(Shown(reshaped, 45, 20), Colour(kIdle));
  EXPECT_EQ(Shown(reshaped, 10, 20), GetSysColor(COLOR_BTNFACE));  // the form, beside the shape
  EXPECT_EQ(Shown(plain, 5, 5), Colour(kIdle));
  EXPECT_EQ(Shown(plain, 55, 35), Colour(kIdle));
}

}  // namespace
}  // namespace kolomir::test
