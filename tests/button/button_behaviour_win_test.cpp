// The button under real pointer input: pictures per state, clicks, events, auto-repeat.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "button_fixture_win32.h"
#include "support/failing_allocations.h"
#include "support/message_boxes_win32.h"

namespace kolomir::test {
namespace {

using button::Rect;
using button::TEzRgnBtn;
using button::TWMMouse;

constexpr uint32_t kIdle = 0xC02020, kUp = 0x20C020, kDown = 0x2020C0, kDsbld = 0x808080;

struct Counts {
  int clicks = 0, downs = 0, ups = 0, enters = 0, leaves = 0;
};

// A 60 x 40 button at (20, 20) whose shape is its left half: (30..60, y) is in its rectangle
// but not over it.
class ShapedButton : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    button = NewButton();
    MaskFileOf mask(std::vector<Rect>{{0, 0, 30, 40}});
    button->LoadRegionFile(mask.path());
    button->SetPicIdle(Solid(60, 40, kIdle));
    button->SetPicUp(Solid(60, 40, kUp));
    button->OnClick = [this](TEzRgnBtn*) { ++counts.clicks; };
    button->OnMouseDown = [this](TWMMouse&) { ++counts.downs; };
    button->OnMouseUp = [this](TWMMouse&) { ++counts.ups; };
    button->OnMouseEnter = [this](TWMMouse&) { ++counts.enters; };
    button->OnMouseLeave = [this](TWMMouse&) { ++counts.leaves; };
  }
  void PointAt(int x, int y) { MoveTo(Screen(button, x, y)); }
  COLORREF Face() const { return Shown(button, 10, 20); }

  TEzRgnBtn* button = nullptr;
  Counts counts;
};

TEST_F(ShapedButton, ShowsThePictureOfItsState) {
  EXPECT_EQ(Face(), Colour(kIdle));
  PointAt(10, 20);
  EXPECT_TRUE(button->MouseInside());
  EXPECT_EQ(Face(), Colour(kUp));
  PressLeft();  // no PicDown: the idle picture while held down
  EXPECT_EQ(Face(), Colour(kIdle));
  button->SetPicDown(Solid(60, 40, kDown));
  EXPECT_EQ(Face(), Colour(kDown));
  PointAt(45, 20);  // off the shape, still captured
  EXPECT_FALSE(button->MouseInside());
  EXPECT_EQ(Face(), Colour(kIdle));
  PointAt(10, 20);
  EXPECT_EQ(Face(), Colour(kDown));
  ReleaseLeft();
  EXPECT_EQ(Face(), Colour(kUp));
  PointAt(-10, 20);
  EXPECT_EQ(Face(), Colour(kIdle));
  EXPECT_EQ(counts.enters, 2);
  EXPECT_EQ(counts.leaves, 2);
}

TEST_F(ShapedButton, AReleaseInsideTheRectangleClicksOutsideItDoesNot) {
  struct Case {
    int releaseX, releaseY;
    int clicks;
  } cases[] = {{10, 20, 1}, {45, 20, 1}, {59, 39, 1}, {60, 20, 0}, {10, -1, 0}, {-30, 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.releaseX) + "," + std::to_string(c.releaseY));
    counts = {};
    PointAt(10, 20);
    PressLeft();
    PointAt(c.releaseX, c.releaseY);
    ReleaseLeft();
    EXPECT_EQ(counts.clicks, c.clicks);
    EXPECT_EQ(counts.downs, 1);
    EXPECT_EQ(counts.ups, 1);
    EXPECT_FALSE(button->Pressed());
    Pump(GetDoubleClickTime() + 50);  // the next press is not the second of a double click
  }
}

TEST_F(ShapedButton, ADoubleClickGivesOneClickOneDownAndTwoUps) {
  PointAt(10, 20);
  PressLeft();
  ReleaseLeft();
  PressLeft();  // within the double-click time: WM_LBUTTONDBLCLK
  ReleaseLeft();
  EXPECT_EQ(counts.clicks, 1);
  EXPECT_EQ(counts.downs, 1);
  EXPECT_EQ(counts.ups, 2);
}

TEST_F(ShapedButton, ADisabledButtonRaisesMouseEventsButDoesNotClick) {
  button->SetEnabled(false);
  EXPECT_TRUE(button->Disabled());
  PointAt(10, 20);
  EXPECT_EQ(Face(), Colour(kIdle));  // no PicDsbld: the idle picture, hovered or not
  PressLeft();
  ReleaseLeft();
  EXPECT_EQ(counts.clicks, 0);
  EXPECT_EQ(counts.downs, 1);
  EXPECT_EQ(counts.ups, 1);
  EXPECT_EQ(counts.enters, 1);
  button->SetPicDsbld(Solid(60, 40, kDsbld));
  EXPECT_EQ(Face(), Colour(kDsbld));
  button->SetEnabled(true);
  EXPECT_EQ(Face(), Colour(kUp));
}

TEST_F(ShapedButton, AutoRepeatHeldForOneSecondClicksThreeTimesAndOnceOnRelease) {
  button->AutoRepeat = true;
  PointAt(10, 20);
  PressLeft();
  Pump(960);  // with PressLeft's pumping: about 1000 ms held
  EXPECT_EQ(counts.clicks, 3);
  ReleaseLeft();
  EXPECT_EQ(counts.clicks, 4);
  Pump(400);  // the timer stopped with the release
  EXPECT_EQ(counts.clicks, 4);
}

TEST_F(ShapedButton, AutoRepeatPausesWhileThePointerIsOffTheShape) {
  button->AutoRepeat = true;
  PointAt(10, 20);
  PressLeft();
  PointAt(45, 20);
  Pump(700);
  EXPECT_EQ(counts.clicks, 0);
  ReleaseLeft();  // inside the rectangle: the ordinary click
  EXPECT_EQ(counts.clicks, 1);
}

TEST_F(ShapedButton, OnClickRunsWhileTheButtonStillShowsPressed) {
  button->SetPicDown(Solid(60, 40, kDown));
  bool pressedInClick = false;
  COLORREF faceInClick = 0;
  button->OnClick = [&](TEzRgnBtn* sender) {
    EXPECT_EQ(sender, button);
    pressedInClick = button->Pressed();
    faceInClick = Face();
  };
  PointAt(10, 20);
  PressLeft();
  ReleaseLeft();
  EXPECT_TRUE(pressedInClick);
  EXPECT_EQ(faceInClick, Colour(kDown));
  EXPECT_EQ(Face(), Colour(kUp));
}

// A click handler that raises (a missing page, say) is reported, and the button lets go: it is
// no longer pressed and lights up again under the pointer.
TEST_F(ShapedButton, AClickHandlerThatRaisesStillReleasesTheButton) {
  button->SetPicDown(Solid(60, 40, kDown));
  button->AutoRepeat = true;
  button->OnClick = [this](TEzRgnBtn*) {
    ++counts.clicks;
    throw Exception("Can't locate file: gone.htm");
  };
  BoxWatcher boxes;
  PointAt(10, 20);
  PressLeft();
  ReleaseLeft();
  ASSERT_TRUE(boxes.WaitFor(1));
  Pump(100);
  EXPECT_EQ(boxes.Boxes()[0].text, L"Can't locate file: gone.htm.");
  EXPECT_FALSE(button->Pressed());
  PointAt(12, 20);  // the box may have covered the button: the pointer moves on over it
  EXPECT_EQ(Face(), Colour(kUp));
  Pump(700);  // nor does auto-repeat go on clicking
  EXPECT_EQ(counts.clicks, 1);
}

// Moves the pointer and handles only the mouse messages that follow, no timer: what the button
// does then comes with the move itself, not with its pointer poll.
void MoveHandlingOnlyInput(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.dx =
      (screen.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy =
      (screen.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  SendInput(1, &input, sizeof input);
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE) ||
           PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
      DispatchMessageW(&msg);
    Sleep(2);
  } while (GetTickCount() - start < 80);
}

// Two 60 x 40 buttons side by side; the pointer leaves the first for the form's face or straight
// for its neighbour. The first goes out with that move, and before the neighbour lights.
TEST_F(ButtonTest, ALitButtonGoesOutWithTheMoveThatLeavesIt) {
  struct Case {
    const char* to;
    int x, y;  // in the first button's coordinates
    bool neighbourLit;
  } cases[] = {{"the form's face", 10, 60, false}, {"the neighbour", 70, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    TEzRgnBtn* first = NewButton();
    TEzRgnBtn* neighbour = NewButton();
    neighbour->SetLeft(80);
    for (TEzRgnBtn* b : {first, neighbour}) {
      b->SetPicIdle(Solid(60, 40, kIdle));
      b->SetPicUp(Solid(60, 40, kUp));
    }
    bool firstLitWhenNeighbourLit = false;
    neighbour->OnMouseEnter = [&](TWMMouse&) { firstLitWhenNeighbourLit = first->MouseInside(); };
    MoveTo(Screen(first, 10, 20));
    ASSERT_TRUE(first->MouseInside());
    MoveHandlingOnlyInput(Screen(first, c.x, c.y));
    EXPECT_FALSE(first->MouseInside());
    EXPECT_EQ(neighbour->MouseInside(), c.neighbourLit);
    EXPECT_FALSE(firstLitWhenNeighbourLit);
    MoveTo(Screen(first, 10, 60));
    delete first;
    delete neighbour;
  }
}

// The pointer leaving a lit button while memory runs out: the mouse hook, which Windows calls,
// lets nothing escape and still puts the button out; no box.
TEST_F(ButtonTest, ALitButtonGoesOutWithoutMemoryToSpare) {
  TEzRgnBtn* button = NewButton();
  button->SetPicIdle(Solid(60, 40, kIdle));
  button->SetPicUp(Solid(60, 40, kUp));
  BoxWatcher boxes;
  MoveTo(Screen(button, 10, 20));
  ASSERT_TRUE(button->MouseInside());
  FailAllocation(1);
  MoveHandlingOnlyInput(Screen(button, 10, 60));
  DisarmAllocationFailure();
  EXPECT_FALSE(button->MouseInside());
  Pump(100);
  EXPECT_TRUE(boxes.Boxes().empty());
  delete button;
}

TEST_F(ShapedButton, EnterIsRaisedOnceLeaveEveryTime) {
  SendMessageW(button->handle(), button::CM_MOUSEENTER, 0, 0);
  SendMessageW(button->handle(), button::CM_MOUSEENTER, 0, 0);
  SendMessageW(button->handle(), button::CM_MOUSELEAVE, 0, 0);
  SendMessageW(button->handle(), button::CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(counts.enters, 1);
  EXPECT_EQ(counts.leaves, 2);
}

TEST_F(ButtonTest, TheButtonTakesTheSizeOfThePictureItShows) {
  TEzRgnBtn* button = NewButton();
  EXPECT_EQ(button->Width(), 15);  // nothing to show: it keeps its first size
  EXPECT_EQ(button->Height(), 15);
  button->SetPicIdle(Solid(60, 40, kIdle));
  button->SetPicUp(Solid(90, 20, kUp));
  EXPECT_EQ(button->Width(), 60);
  MoveTo(Screen(button, 10, 10));
  EXPECT_EQ(button->Width(), 90);
  EXPECT_EQ(button->Height(), 20);
  EXPECT_EQ(button->Left(), 20);  // it grows from its top-left corner
  EXPECT_EQ(button->Top(), 20);
}

// A hidden button (itself, or its form) is resized at once but drawn only when it shows again.
TEST_F(ButtonTest, AButtonChangedWhileHiddenShowsItsNewPictureOnceShown) {
  TEzRgnBtn* button = NewButton();
  button->SetPicIdle(Solid(60, 40, kIdle));
  EXPECT_EQ(Shown(button, 10, 10), Colour(kIdle));
  form_->Hide();
  button->SetPicIdle(Solid(80, 30, kUp));
  EXPECT_EQ(button->Width(), 80);
  EXPECT_EQ(button->Height(), 30);
  form_->Show();
  EXPECT_EQ(Shown(button, 10, 10), Colour(kUp));
  EXPECT_EQ(Shown(button, 70, 20), Colour(kUp));
  button->SetVisible(false);
  button->SetPicIdle(Solid(80, 30, kDown));
  button->SetVisible(true);
  EXPECT_EQ(Shown(button, 10, 10), Colour(kDown));
}

TEST_F(ButtonTest, TransparentModeLeavesTheKeyColourShowingWhatWasThere) {
  TEzRgnBtn* button = NewButton();
  Bitmap32 idle(60, 40, kIdle);
  idle.At(0, 0) = 0;  // its key, black, is that one pixel only
  button->SetPicIdle(PictureOf(idle));
  button->SetPaintMode(button::pmTransparent);
  Bitmap32 lit(60, 40, 0xFFFFFF);  // key: white, the colour of pixel (0, 0)
  for (int y = 10; y < 30; ++y)
    for (int x = 0; x < 30; ++x) lit.At(x, y) = kUp;
  button->SetPicUp(PictureOf(lit));
  Pump(50);  // the system's repaint of the grown window: the idle picture over the face colour
  EXPECT_EQ(Shown(button, 0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Shown(button, 45, 20), Colour(kIdle));
  MoveTo(Screen(button, 10, 20));
  EXPECT_EQ(Shown(button, 10, 20), Colour(kUp));
  EXPECT_EQ(Shown(button, 45, 20), Colour(kIdle));  // the idle picture stays under the key
  EXPECT_EQ(Shown(button, 5, 5), Colour(kIdle));
}

TEST_F(ButtonTest, AnImageListSetsTheFirstPicturesOnce) {
  TEzRgnBtn* button = NewButton();
  button->SetPicDown(Solid(5, 5, kDown));
  HIMAGELIST list = ImageList_Create(8, 6, ILC_COLOR32, 2, 0);
  ui::TPicture first = Solid(8, 6, 0x112233), second = Solid(8, 6, 0x445566);
  ImageList_Add(list, first.Handle(), nullptr);
  ImageList_Add(list, second.Handle(), nullptr);
  button->SetImageList(list);
  ASSERT_EQ(button->PicIdle().Width(), 8);
  EXPECT_EQ(button->PicIdle().Pixels()[0], 0x112233u);
  EXPECT_EQ(button->PicUp().Pixels()[0], 0x445566u);
  EXPECT_EQ(button->PicDown().Pixels()[0], kDown);  // the list has no third image
  button->SetPicIdle(Solid(8, 6, 0x010101));
  button->SetImageList(list);  // the same list again copies nothing
  EXPECT_EQ(button->PicIdle().Pixels()[0], 0x010101u);
  button->SetImageList(nullptr);
  ImageList_Destroy(list);
}

}  // namespace
}  // namespace kolomir::test
