// A page wider than the view: the horizontal scroll bar, the keys and the wheel that move it, and
// painting, links and selection at a sideways offset.
#include <gtest/gtest.h>

#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

bool HasHorzBar(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_HSCROLL) != 0;
}

// A preformatted line far wider than the view, ending in a link.
std::string WidePage() {
  return "<body bgcolor=#ffffff text=#000000 link=#0000ff><pre>" + std::string(120, 'x') +
         "<a href=\"far.htm\">far</a></pre><p>below</p>";
}

int BluePixels(const Bitmap32& shot, int left, int right, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      uint32_t c = shot.At(x, y);
      count += (c & 0xFF) > 150 && (c >> 16) < 100;
    }
  }
  return count;
}

TEST_F(ViewTest, APageWiderThanTheViewScrollsSidewaysByBarKeysAndShiftWheel) {
  view_->LoadPage(Write("narrow.htm", "<p>short"));
  EXPECT_FALSE(HasHorzBar(view_->handle()));
  view_->LoadPage(Write("wide.htm", WidePage()));
  ASSERT_TRUE(HasHorzBar(view_->handle()));
  RECT client;
  GetClientRect(view_->handle(), &client);
  EXPECT_EQ(client.bottom, kHeight - 2 - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(client.right, kWidth - 2);  // the page is short: no vertical bar
  Key(VK_RIGHT);
  EXPECT_EQ(view_->HorzScrollPosition(), 20);
  Key(VK_LEFT);
  EXPECT_EQ(view_->HorzScrollPosition(), 0);
  EXPECT_EQ(view_->ScrollPosition(), 0);
  SendMessageW(view_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), 0);
  EXPECT_GT(view_->HorzScrollPosition(), 0);
  EXPECT_EQ(view_->ScrollPosition(), 0);
  SendMessageW(view_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), 0);
  EXPECT_EQ(view_->HorzScrollPosition(), 0);
  SendMessageW(view_->handle(), WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(view_->HorzScrollPosition(), client.right - 20);
  SendMessageW(view_->handle(), WM_HSCROLL, SB_RIGHT, 0);
  int end = view_->HorzScrollPosition();
  EXPECT_GT(end, 400);
  EXPECT_EQ(GetScrollPos(view_->handle(), SB_HORZ), end);
  Key(VK_RIGHT);
  EXPECT_EQ(view_->HorzScrollPosition(), end);
  view_->LoadPage(Write("wide2.htm", WidePage()));  // another page starts at its left edge
  EXPECT_EQ(view_->HorzScrollPosition(), 0);
}

// The link at the end of the long line is reached by scrolling: it is drawn, pointed at and
// selected where it shows.
TEST_F(ViewTest, LinksSelectionAndPaintingFollowTheSidewaysScroll) {
  view_->LoadPage(Write("wide.htm", WidePage()));
  std::string clicked;
  view_->OnHotSpotClick = [&](html::ThtmlLite*, const std::string& src, bool& handled) {
    clicked = src;
    handled = true;
  };
  RECT client;
  GetClientRect(view_->handle(), &client);
  int x = client.right - 6, y = 16;  // the line's last characters, below the body's margin
  // Shot() holds the frame: client x, y is at x + 1, y + 1.
  EXPECT_EQ(BluePixels(Shot(), client.right - 30, client.right, 2, 60), 0);
  Click(x, y);
  EXPECT_EQ(clicked, "");
  SendMessageW(view_->handle(), WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_GT(BluePixels(Shot(), client.right - 30, client.right, 2, 60), 10);
  Click(x, y);
  EXPECT_EQ(clicked, "far.htm");
  Press(client.right - 60, y);
  Move(x + 5, y);
  Release(x + 5, y);
  std::string selected = view_->SelectedText();
  EXPECT_GE(selected.size(), 4u);
  EXPECT_EQ(selected.substr(selected.size() - 4), "xfar");
}

// A word wider than the view, a web address as readmes write them: drawn whole on a line of its
// own, its end reached by the sideways scroll, the words around it wrapped to the view.
TEST_F(ViewTest, AWordWiderThanTheViewIsDrawnWholeAndScrolledTo) {
  view_->LoadPage(Write("word.htm",
                        "<body bgcolor=#ffffff text=#000000 link=#0000ff>Get it from "
                        "http://www.example.com/pub/drivers/windows/setup_2_14_full_<a "
                        "href=\"far.htm\">end</a> and run it, as the other words wrap."));
  ASSERT_TRUE(HasHorzBar(view_->handle()));
  RECT client;
  GetClientRect(view_->handle(), &client);
  const int end = view_->HorzScrollPosition();
  SendMessageW(view_->handle(), WM_HSCROLL, SB_RIGHT, 0);
  const int scrolled = view_->HorzScrollPosition();
  EXPECT_GT(scrolled, end + 100) << "the word reaches far beyond the view";
  // The word's last letters, a link, show at the right once scrolled there, on its own line.
  EXPECT_GT(BluePixels(Shot(), client.right - 60, client.right, 2, 80), 10);
  EXPECT_EQ(BluePixels(Shot(), client.right - 60, client.right, 80, client.bottom), 0);
  SendMessageW(view_->handle(), WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(BluePixels(Shot(), 0, client.right, 2, client.bottom), 0) << "not cut to the view";
}

}  // namespace
}  // namespace kolomir::test
