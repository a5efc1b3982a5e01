// ThtmlLite: scrolling by bars, wheel and keys; the pointer, selection, links and the clipboard.
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "base/text1250.h"
#include "html/view/htmlLite_state_win32.h"

namespace kolomir::html {
namespace {

// Turns scroll bar, wheel, key and mouse messages into scroll positions, a text selection, link
// clicks and clipboard text. The scrolling handlers work out a target from the current offsets and
// hand it to SetScrollPosition or SetHorzScrollPosition, even when it lies outside the page. For
// the mouse, a press sets both ends of the selection, a drag moves the caret end, and a release
// counts as a click if the two ends are still equal. Hit tests use page coordinates, so the scroll
// offsets are added to client positions first.
constexpr int kLineStep = 20;  // page pixels per arrow key or wheel line, scaled with the screen

// Where a scroll bar's request moves `pos` to (unclamped), or nothing for a request that moves
// nothing. The vertical and horizontal codes share values (SB_LINEUP is SB_LINELEFT, SB_TOP is
// SB_LEFT, ...).
std::optional<int> ScrollRequestTarget(HWND hwnd, int bar, WPARAM wParam, int pos, int view,
                                       int max, int line) {
  // One line of the old view stays visible after a page step: with a line of 20, a view of 400
  // moves by 380. A view of 30 still moves by 20, never by less than a line.
  int page = std::max(line, view - line);
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return pos - line;
    case SB_LINEDOWN:
      return pos + line;
    case SB_PAGEUP:
      return pos - page;
    case SB_PAGEDOWN:
      return pos + page;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return max;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit track position: the 16 bits in wParam overflow on long pages.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd, bar, &info);
      return info.nTrackPos;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

void ThtmlLite::OnVScroll(WPARAM wParam) {
  // The test is whether a target exists, not its value, so a target of 0 (SB_TOP) still scrolls.
  if (auto y = ScrollRequestTarget(handle(), SB_VERT, wParam, state_->scrollY, ClientHeight(),
                                   MaxScroll(), ScaleToDpi(kLineStep, state_->dpi)))
    SetScrollPosition(*y);
}

void ThtmlLite::OnHScroll(WPARAM wParam) {
  if (auto x = ScrollRequestTarget(handle(), SB_HORZ, wParam, state_->scrollX, ClientWidth(),
                                   MaxHorzScroll(), ScaleToDpi(kLineStep, state_->dpi)))
    SetHorzScrollPosition(*x);
}

void ThtmlLite::OnWheel(WPARAM wParam, bool sideways) {
  // Three lines per notch stands if the system setting cannot be read.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  int extent = sideways ? ClientWidth() : ClientHeight();
  const int line = ScaleToDpi(kLineStep, state_->dpi);
  // WHEEL_PAGESCROLL is a marker, not a count; it is replaced by the lines that fit in the view,
  // at least one.
  if (lines == WHEEL_PAGESCROLL) lines = std::max(1, extent / line);
  // Fine-grained wheels send less than a notch: keep the rest for the next message.
  State& s = *state_;
  // Deltas of 50, 50 and 50 add up to 150: the third message gives one notch and leaves 30.
  s.wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
  int notches = s.wheelRest / WHEEL_DELTA;
  s.wheelRest -= notches * WHEEL_DELTA;
  // The cast keeps the product signed; with an unsigned factor a negative notch count would wrap
  // to a huge number.
  int step = notches * static_cast<int>(lines) * line;
  if (sideways) {
    SetHorzScrollPosition(s.scrollX - step);
  } else {
    SetScrollPosition(s.scrollY - step);
  }
}

bool ThtmlLite::OnKeyDown(WPARAM key) {
  bool control = GetKeyState(VK_CONTROL) < 0;
  const int line = ScaleToDpi(kLineStep, state_->dpi);
  int page = std::max(line, ClientHeight() - line);
  int y = state_->scrollY;
  int x = state_->scrollX;
  switch (key) {
    case VK_LEFT:
      x -= line;
      break;
    case VK_RIGHT:
      x += line;
      break;
    case VK_UP:
      y -= line;
      break;
    case VK_DOWN:
      y += line;
      break;
    case VK_PRIOR:
      y -= page;
      break;
    case VK_NEXT:
      y += page;
      break;
    case VK_HOME:
      y = 0;
      break;
    case VK_END:
      y = MaxScroll();
      break;
    case 'C':
    case VK_INSERT:
      // Without Ctrl the key is reported as not handled, so a plain C does not copy.
      if (!control) return false;
      CopySelection();
      return true;
    default:
      return false;
  }
  SetScrollPosition(y);
  SetHorzScrollPosition(x);
  // Painting at once shows each step while a key is held down; WM_PAINT would otherwise wait
  // behind the queued key messages.
  UpdateWindow(handle());
  return true;
}

void ThtmlLite::OnChar(WPARAM wParam) {
  if (!OnKeyPress) return;
  wchar_t wide = static_cast<wchar_t>(wParam);
  std::string narrow = Utf16ToCp1250(std::u16string(1, static_cast<char16_t>(wide)));
  char key = narrow.empty() ? '?' : narrow[0];
  OnKeyPress(this, key);
}

Point ThtmlLite::PagePoint(LPARAM lParam) const {
  // The signed macros matter: during a captured drag the pointer can be left of or above the view,
  // giving negative coordinates.
  return Point{GET_X_LPARAM(lParam) + state_->scrollX, GET_Y_LPARAM(lParam) + state_->scrollY};
}

bool ThtmlLite::HasSelection() const {
  // A press alone puts both ends at one place, which is no selection; OnButtonUp relies on this to
  // recognise a click.
  return state_->selAnchor.Valid() && state_->selCaret.Valid() &&
         !(state_->selAnchor == state_->selCaret);
}

void ThtmlLite::OnButtonDown(LPARAM lParam) {
  State& s = *state_;
  SetFocus(handle());
  // With the mouse captured, moves and the release arrive even when the pointer has left the
  // window.
  SetCapture(handle());
  s.pressed = true;
  if (std::exchange(s.focusedLink, -1) >= 0) InvalidateRect(handle(), nullptr, FALSE);
  // Read before the ends are reset below, as it decides whether an old highlight must be painted
  // away.
  bool hadSelection = HasSelection();
  s.selAnchor = s.selCaret = TextPosition{};
  if (s.shown && !NoSelect)
    s.selAnchor = s.selCaret = s.shown->page->PositionAt(PagePoint(lParam), s.fonts);
  if (hadSelection) InvalidateRect(handle(), nullptr, FALSE);
}

void ThtmlLite::OnMouseMove(LPARAM lParam) {
  State& s = *state_;
  if (!s.pressed || NoSelect || !s.shown || !s.selAnchor.Valid()) return;
  // Dragging past the top or bottom edge scrolls the page towards the pointer.
  int y = GET_Y_LPARAM(lParam);
  if (y < 0) SetScrollPosition(s.scrollY + y);
  if (y > ClientHeight()) SetScrollPosition(s.scrollY + y - ClientHeight());
  int x = GET_X_LPARAM(lParam);
  if (x < 0) SetHorzScrollPosition(s.scrollX + x);
  if (x > ClientWidth()) SetHorzScrollPosition(s.scrollX + x - ClientWidth());
  // Taken after the scrolling above, so that PagePoint uses the new offsets and the selection
  // grows with the page.
  TextPosition caret = s.shown->page->PositionAt(PagePoint(lParam), s.fonts);
  if (caret == s.selCaret) return;
  s.selCaret = caret;
  InvalidateRect(handle(), nullptr, FALSE);
}

// A click on a link (a release with no text selected) goes to OnHotSpotClick, then to FollowLink
// unless the handler took it.
void ThtmlLite::OnButtonUp(LPARAM lParam) {
  State& s = *state_;
  // Ignores a release whose press went elsewhere, or whose page was replaced meanwhile, since Show
  // clears the flag.
  if (!s.pressed) return;
  s.pressed = false;
  ReleaseCapture();
  if (!s.shown || HasSelection()) return;
  int link = s.shown->page->LinkAt(PagePoint(lParam));
  // Comes last because following the link can replace the page.
  if (link >= 0) ClickLink(link);
}

bool ThtmlLite::OverText(Point p) const {
  // Needs a page to be shown; OnSetCursor checks that first.
  const Page& page = *state_->shown->page;
  std::vector<int> under = page.ItemsMeeting(Rect{p.x, p.y, p.x + 1, p.y + 1});
  return std::any_of(under.begin(), under.end(),
                     [&](int i) { return page.Items()[i].kind == ItemKind::kText; });
}

bool ThtmlLite::OnSetCursor() {
  if (!state_->shown) return false;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(handle(), &p);
  Point at{p.x + state_->scrollX, p.y + state_->scrollY};
  // Links are tested before text, since a link's own text would otherwise get the text cursor.
  const wchar_t* cursor = state_->shown->page->LinkAt(at) >= 0 ? IDC_HAND
                          : OverText(at)                       ? IDC_IBEAM
                                                               : IDC_ARROW;
  SetCursor(LoadCursorW(nullptr, cursor));
  return true;
}

std::string ThtmlLite::SelectedText() const {
  if (!state_->shown || !HasSelection()) return "";
  return Utf16ToCp1250(state_->shown->page->SelectedText(state_->selAnchor, state_->selCaret));
}

void ThtmlLite::CopySelection() {
  if (!state_->shown || !HasSelection()) return;
  std::u16string text = state_->shown->page->SelectedText(state_->selAnchor, state_->selCaret);
  if (!OpenClipboard(handle())) return;
  EmptyClipboard();
  // CF_UNICODETEXT must end in a null character, hence the extra one: "abc" takes 8 bytes.
  size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (void* target = memory ? GlobalLock(memory) : nullptr) {
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  } else if (memory) {
    GlobalFree(memory);
  }
  // Reached on each path after a successful open; left open, the clipboard would be blocked for
  // other programs.
  CloseClipboard();
}

}  // namespace kolomir::html
