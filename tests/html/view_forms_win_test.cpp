// Form controls as the view draws them: in the system's classic look, each piece where the
// layout put it, on a page colour no control uses.
#include <gtest/gtest.h>

#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

constexpr uint32_t kPage = 0xFFFF00;

uint32_t Rgb(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool Dark(uint32_t c) {
  return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 200;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// The box of everything not the page's colour in the shot's top left corner.
Box Drawn(const Bitmap32& shot, int width = 250, int height = 80) {
  Box box{width, height, 0, 0};
  for (int y = 1; y < height; ++y) {
    for (int x = 1; x < width; ++x) {
      if (shot.At(x, y) == kPage) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

int DarkIn(const Bitmap32& shot, Box b) {
  int dark = 0;
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) dark += Dark(shot.At(x, y));
  return dark;
}

class FormsViewTest : public ViewTest {
 protected:
  Bitmap32 Show(const std::string& body) {
    view_->LoadPage(Write("f.htm", "<body bgcolor=#ffff00 leftmargin=0 topmargin=0>" + body));
    return Shot();
  }
};

TEST_F(FormsViewTest, AFieldIsSunkenAndWhiteWithItsTextInside) {
  Bitmap32 shot = Show("<input style=\"width:100px\" value=\"WW\">");
  Box b = Drawn(shot);
  EXPECT_EQ(b.right - b.left, 108);
  EXPECT_GT(b.bottom - b.top, 16);
  EXPECT_EQ(shot.At(b.left, b.top), Rgb(GetSysColor(COLOR_BTNSHADOW)));  // light from above
  EXPECT_EQ(shot.At(b.right - 1, b.bottom - 1), Rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));
  const int middle = (b.top + b.bottom) / 2;
  EXPECT_EQ(shot.At(b.right - 10, middle), Rgb(GetSysColor(COLOR_WINDOW)));
  EXPECT_GT(DarkIn(shot, {b.left + 3, b.top + 3, b.left + 40, b.bottom - 3}), 10);  // "WW"
  EXPECT_EQ(DarkIn(shot, {b.left + 40, b.top + 3, b.right - 3, b.bottom - 3}), 0);
}

TEST_F(FormsViewTest, ACheckedBoxShowsItsMarkAndAnUncheckedOneDoesNot) {
  Bitmap32 checked = Show("<input type=checkbox checked>");
  Bitmap32 unchecked = Show("<input type=checkbox>");
  Box b = Drawn(checked);
  EXPECT_EQ(b.right - b.left, 13);
  EXPECT_EQ(b.bottom - b.top, 13);
  Box inside{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
  EXPECT_GT(DarkIn(checked, inside), 5);
  EXPECT_EQ(DarkIn(unchecked, inside), 0);
  EXPECT_EQ(unchecked.At(b.left + 6, b.top + 6), Rgb(GetSysColor(COLOR_WINDOW)));
  Bitmap32 radio = Show("<input type=radio checked>");
  Bitmap32 empty = Show("<input type=radio>");
  Box r = Drawn(radio);
  EXPECT_GT(DarkIn(radio, {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}), 3);
  EXPECT_EQ(DarkIn(empty, {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}), 0);
}

TEST_F(FormsViewTest, AButtonIsRaisedInTheButtonColourAndADropDownHasItsArrow) {
  Bitmap32 shot = Show("<input type=submit value=\"OK\">");
  Box b = Drawn(shot);
  EXPECT_EQ(shot.At(b.left, b.top), Rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));  // raised
  EXPECT_EQ(shot.At(b.right - 1, b.bottom - 1), Rgb(GetSysColor(COLOR_3DDKSHADOW)));
  EXPECT_EQ(shot.At(b.left + 3, (b.top + b.bottom) / 2), Rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_GT(DarkIn(shot, {b.left + 3, b.top + 3, b.right - 3, b.bottom - 3}), 10);  // "OK"
  shot = Show("<select><option>Abc</select>");
  b = Drawn(shot);
  // The arrow button: the button colour with a dark arrow in its middle.
  Box arrow{b.right - 16, b.top + 2, b.right - 2, b.bottom - 2};
  EXPECT_EQ(shot.At(arrow.left + 2, arrow.top + 2), Rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_GT(DarkIn(shot, arrow), 5);
  EXPECT_EQ(shot.At(b.left + 3, b.top + 3), Rgb(GetSysColor(COLOR_WINDOW)));
}

TEST_F(FormsViewTest, AFieldSetIsFramedInAnEtchedLineAroundItsContent) {
  Bitmap32 shot = Show("<fieldset><legend>Legend</legend>x</fieldset>");
  Box b = Drawn(shot, 250, 120);
  EXPECT_EQ(b.left, 1 + 2);  // the view's frame, then the set's margin
  EXPECT_EQ(b.right, 250);   // across the page
  // Etched: a shadow line with a highlight line inside it, on every side.
  const int middle = (b.top + b.bottom) / 2, centre = (b.left + b.right) / 2;
  const uint32_t shadow = Rgb(GetSysColor(COLOR_BTNSHADOW));
  const uint32_t light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(shot.At(centre, b.top), shadow);
  EXPECT_EQ(shot.At(centre, b.top + 1), light);
  EXPECT_EQ(shot.At(b.left, middle), shadow);
  EXPECT_EQ(shot.At(b.left + 1, middle), light);
  EXPECT_EQ(shot.At(centre, b.bottom - 1), light);
  // The legend and the content inside, past the 12 px padding.
  EXPECT_GT(DarkIn(shot, {b.left + 14, b.top + 2, b.left + 80, b.bottom - 2}), 20);
  EXPECT_EQ(DarkIn(shot, {b.left + 2, b.top + 2, b.left + 13, b.bottom - 2}), 0);
}

}  // namespace
}  // namespace kolomir::test
