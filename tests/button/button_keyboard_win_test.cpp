// The button and the keyboard, in process with real key input: the focused button's hover picture
// and its outline along the shape (in the high-contrast colours when that theme is on), Enter and
// Space clicking.
#include <gtest/gtest.h>

#include "button_fixture_win32.h"
#include "ui/keyboard_win32.h"

namespace kolomir::test {
namespace {

using button::Rect;
using button::TEzRgnBtn;

constexpr uint32_t kIdle = 0xC02020, kUp = 0x20C020;

void Type(WORD vk) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = vk;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  Pump(60);
}

// A 40 x 40 button shaped as an L: the top half, and the left half of the bottom half.
class KeyboardButton : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    ui::KeyPressed();  // the cues of the keyboard user; before it nothing shows (end-to-end test)
    button = NewButton();
    MaskFileOf mask(std::vector<Rect>{{0, 0, 40, 20}, {0, 20, 20, 40}});
    button->LoadRegionFile(mask.path());
    button->SetPicIdle(Solid(40, 40, kIdle));
    button->SetPicUp(Solid(40, 40, kUp));
    button->OnClick = [this](TEzRgnBtn*) { ++clicks; };
    SetForegroundWindow(FormHandle());
    Pump(50);
  }

  TEzRgnBtn* button = nullptr;
  int clicks = 0;
};

TEST_F(KeyboardButton, TheFocusedButtonShowsItsHoverPictureAndAnOutlineAlongItsShape) {
  EXPECT_EQ(Shown(button, 10, 10), Colour(kIdle));
  SetFocus(button->handle());
  EXPECT_TRUE(button->ShowsFocus());
  struct Pixel {
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {10, 10, Colour(kUp)},
      {0, 10, RGB(0, 0, 0)},
      {1, 10, RGB(255, 255, 255)},
      {39, 5, RGB(0, 0, 0)},
      {38, 5, RGB(255, 255, 255)},
      {30, 19, RGB(0, 0, 0)},  // the top half's lower edge, right of the notch
      {19, 30, RGB(0, 0, 0)},  // the bottom half's right edge
      {18, 30, RGB(255, 255, 255)},
      {10, 39, RGB(0, 0, 0)},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(Shown(button, p.x, p.y), p.colour) << p.x << "," << p.y;

  SetFocus(FormHandle());
  EXPECT_FALSE(button->ShowsFocus());
  for (POINT p : {POINT{10, 10}, POINT{0, 10}, POINT{39, 5}, POINT{19, 30}})
    EXPECT_EQ(Shown(button, p.x, p.y), Colour(kIdle)) << p.x << "," << p.y;
}

TEST_F(KeyboardButton, EnterClicksAtOnceSpaceOnItsReleaseOtherKeysNeverADisabledButton) {
  SetFocus(button->handle());
  Type(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  Type(VK_SPACE);
  EXPECT_EQ(clicks, 2);
  for (WORD key : {WORD('A'), WORD(VK_TAB), WORD(VK_ESCAPE), WORD(VK_DOWN)}) Type(key);
  EXPECT_EQ(clicks, 2);
  button->SetEnabled(false);
  Type(VK_RETURN);
  Type(VK_SPACE);
  EXPECT_EQ(clicks, 2);
}

TEST_F(KeyboardButton, SpaceReleasedAfterTheFocusLeftDoesNotClick) {
  SetFocus(button->handle());
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_SPACE;
  SendInput(1, &key, sizeof key);
  Pump(60);
  SetFocus(FormHandle());
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
  Pump(60);
  EXPECT_EQ(clicks, 0);
}

// A high-contrast theme sets the system colours; the outline takes them (Wine has no such theme
// to switch on, so the colours are set as one would).
TEST_F(KeyboardButton, TheOutlineTakesTheSystemColoursAsAHighContrastThemeSetsThem) {
  const INT elements[] = {COLOR_WINDOWTEXT, COLOR_WINDOW};
  const COLORREF before[] = {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
  const COLORREF theme[] = {RGB(255, 255, 0), RGB(0, 0, 128)};
  ASSERT_TRUE(SetSysColors(2, elements, theme));
  SetFocus(button->handle());
  const COLORREF outer = Shown(button, 0, 10), inner = Shown(button, 1, 10);
  SetSysColors(2, elements, before);
  EXPECT_EQ(outer, theme[0]);
  EXPECT_EQ(inner, theme[1]);
}

}  // namespace
}  // namespace kolomir::test
