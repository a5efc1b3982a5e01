// Scrolling, focus, the pointer's shape, selection and copying, with messages and real input.
#include <gtest/gtest.h>

#include <functional>

#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

// Gives an empty string when the clipboard cannot be opened, holds no Unicode text or cannot be
// locked. The characters are copied before the unlock, because the clipboard keeps ownership of
// the handle and the pointer is good only while it is locked.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Windows sets and clears this style bit as the bar is shown and hidden, so it tells the present
// state.
bool HasScrollBar(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

TEST_F(ViewTest, TheScrollBarShowsOnlyForTallPagesAndKeysAndWheelScroll) {
  view_->LoadPage(Write("short.htm", "<p>short"));
  EXPECT_FALSE(HasScrollBar(view_->handle()));
  view_->LoadPage(Write("long.htm", LongPage(100)));
  EXPECT_TRUE(HasScrollBar(view_->handle()));
  RECT client;
  GetClientRect(view_->handle(), &client);
  // The frame takes one pixel on each side, hence the 2; the bar narrows the width and leaves the
  // height alone.
  EXPECT_EQ(client.right, kWidth - 2 - GetSystemMetrics(SM_CXVSCROLL));  // inside the frame
  EXPECT_EQ(client.bottom, kHeight - 2);
  Key(VK_DOWN);
  EXPECT_EQ(view_->ScrollPosition(), 20);
  Key(VK_NEXT);
  // A page is the client height less one 20-pixel line, so one line stays in sight: from 20 the
  // view lands on exactly client.bottom.
  EXPECT_EQ(view_->ScrollPosition(), 20 + client.bottom - 20);
  Key(VK_UP);
  EXPECT_EQ(view_->ScrollPosition(), client.bottom - 20);
  Key(VK_END);
  int end = view_->ScrollPosition();
  // Already at the end, a further line down must be clamped, and the bar's own position must agree
  // with the view's.
  Key(VK_DOWN);
  EXPECT_EQ(view_->ScrollPosition(), end);
  EXPECT_EQ(GetScrollPos(view_->handle(), SB_VERT), end);
  Key(VK_HOME);
  EXPECT_EQ(view_->ScrollPosition(), 0);
  // The wheel's turn is the high word, negative towards the user. Its distance depends on a system
  // setting, so only the direction is checked here.
  SendMessageW(view_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(view_->ScrollPosition(), 0);
  SendMessageW(view_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(view_->ScrollPosition(), 0);
  SendMessageW(view_->handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(view_->ScrollPosition(), client.bottom - 20);
}

// On a 150 % screen a line of scrolling is 1.5 times longer, as the page's lines are.
TEST_F(ViewTest, AtHighDpiALineOfScrollingGrowsWithThePage) {
  view_->SetDpi(144);
  view_->LoadPage(Write("long.htm", LongPage(100)));
  // Stays 3 if the query fails. A notch moves that many lines, so 3 lines of 30 pixels make 90.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  struct Case {
    const char* name;
    std::function<void()> scroll;
    int moved;
  } cases[] = {
      {"arrow key", [&] { Key(VK_DOWN); }, 30},
      {"scroll bar arrow", [&] { SendMessageW(view_->handle(), WM_VSCROLL, SB_LINEDOWN, 0); }, 30},
      {"wheel notch",
       [&] { SendMessageW(view_->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); },
       30 * static_cast<int>(lines)},
  };
  for (const Case& c : cases) {
    // Starting from the top makes the position afterwards equal to the distance moved.
    view_->SetScrollPosition(0);
    c.scroll();
    EXPECT_EQ(view_->ScrollPosition(), c.moved) << c.name;
  }
}

TEST_F(ViewTest, AMousePressTakesTheFocusAndCharacterKeysReachOnKeyPress) {
  view_->LoadPage(Write("page.htm", "<p>text"));
  std::string keys;
  view_->OnKeyPress = [&](html::ThtmlLite*, char& key) { keys += key; };
  // The focus starts on the form, so finding it on the view later proves that the press moved it.
  SetFocus(form_->handle());
  // Real pointer input: the press arrives through the system's queue.
  POINT p = Screen(100, 200);
  SetCursorPos(p.x, p.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  // SendInput only queues the events; the focus cannot move until the messages are pumped.
  Pump(100);
  EXPECT_EQ(GetFocus(), view_->handle());
  Char(L'R');
  Key(VK_DOWN);     // scrolls, types nothing
  Char(L'\x017C');  // z with dot above
  // The handler gets one Windows-1250 byte per character, so U+017C arrives as BF.
  EXPECT_EQ(keys, "R\xBF");
}

TEST_F(ViewTest, DraggingSelectsAndControlCOrInsertCopiesUnicodeText) {
  view_->LoadPage(
      Write("page.htm", "<p>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1</p><p>Second line</p>"));
  Press(2, 14);
  Move(30, 30);
  Move(290, 60);  // past the end of the second paragraph
  Release(290, 60);
  // Paragraphs are joined by a carriage return and line feed, and the text keeps the page's
  // Windows-1250 bytes.
  EXPECT_EQ(view_->SelectedText(), "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\nSecond line");
  // Emptied first, so text found afterwards can only come from the key press.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  Key('C', true);
  EXPECT_EQ(ClipboardText(),
            L"Za\x017C\x00F3\x0142\x0107 g\x0119\x015Bl\x0105 ja\x017A\x0144\r\nSecond line");
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  Key('C');  // without Control: no copy
  EXPECT_EQ(ClipboardText(), L"");
  Key(VK_INSERT, true);
  EXPECT_FALSE(ClipboardText().empty());
  Click(100, 200);  // a click clears the selection
  EXPECT_EQ(view_->SelectedText(), "");
  // The drag that selected text above must now select nothing.
  view_->NoSelect = true;
  Press(2, 14);
  Move(290, 60);
  Release(290, 60);
  EXPECT_EQ(view_->SelectedText(), "");
}

TEST_F(ViewTest, ThePointerIsAHandOverLinksAndATextCursorOverText) {
  view_->LoadPage(Write("page.htm", "<a href=x.htm>link</a><p>some text</p>"));
  struct Case {
    int x, y;
    LPCWSTR cursor;
  };
  for (Case c : {Case{14, 16, IDC_HAND}, Case{14, 50, IDC_IBEAM}, Case{200, 300, IDC_ARROW}}) {
    POINT p = Screen(c.x, c.y);
    // WM_SETCURSOR carries no coordinates, so the real pointer has to be at the point before the
    // message is sent.
    SetCursorPos(p.x, p.y);
    SendMessageW(view_->handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(view_->handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kolomir::test
