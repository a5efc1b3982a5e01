// ThtmlLite: creation, the message switch, layout and the scroll bar.
#include <windowsx.h>

#include <algorithm>

#include "base/errors.h"
#include "html/view/htmlLite_state_win32.h"

namespace kolomir::html {

ThtmlLite* ThtmlLite::Create(HWND parent, int left, int top, int width, int height) {
  auto* view = new ThtmlLite();
  view->CreateHandle(L"ThtmlLite", nullptr, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, left, top,
                     width, height, parent, CS_DBLCLKS);
  if (!view->handle()) {
    delete view;
    throw Exception("Control 'ThtmlLite' has no parent window");
  }
  view->state_->animation.SetInterval(50);
  view->state_->animation.OnTimer = [view] { view->AnimationTick(); };
  return view;
}

ThtmlLite::ThtmlLite() : state_(std::make_unique<State>()) {}

ThtmlLite::~ThtmlLite() {
  state_->destroying = true;
  state_->animation.SetEnabled(false);
  if (handle()) DestroyWindow(handle());
  FinishWarmUp();  // it uses the program's tables, which go when the program ends
}

void ThtmlLite::OnHandleDestroyed() {
  // The parent window is going: the view goes with it, as a child owned by its window.
  if (state_->destroying) return;
  state_->destroying = true;
  delete this;
}

LRESULT ThtmlLite::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result; HandleAccessibleMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the back buffer covers everything
    case WM_NCCALCSIZE:
      return OnNcCalcSize(wParam, lParam);
    case WM_NCPAINT:
      OnNcPaint(wParam, lParam);
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_VSCROLL:
      OnVScroll(wParam);
      return 0;
    case WM_HSCROLL:
      OnHScroll(wParam);
      return 0;
    case WM_MOUSEWHEEL:
      // Shift turns the wheel sideways, as in the browsers of the time.
      OnWheel(wParam, (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEHWHEEL:
      // A tilt to the right scrolls right: the opposite sign of a turn down.
      OnWheel(MAKEWPARAM(0, -GET_WHEEL_DELTA_WPARAM(wParam)), true);
      return 0;
    case WM_KEYDOWN:
      if (OnLinkKey(wParam) || OnKeyDown(wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(handle(), nullptr, FALSE);  // the focus outline
      return 0;
    case WM_CHAR:
      OnChar(wParam);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(handle());
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(lParam);
      return 0;
    case WM_CAPTURECHANGED:
      state_->pressed = false;
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

int ThtmlLite::ClientWidth() const {
  RECT r;
  GetClientRect(handle(), &r);
  return r.right;
}

int ThtmlLite::ClientHeight() const {
  RECT r;
  GetClientRect(handle(), &r);
  return r.bottom;
}

int ThtmlLite::MaxScroll() const {
  if (!state_->shown) return 0;
  return std::max(0, state_->shown->page->Height() - ClientHeight());
}

int ThtmlLite::MaxHorzScroll() const {
  if (!state_->shown) return 0;
  return std::max(0, state_->shown->page->Width() - ClientWidth());
}

// Whether the page shown needs the horizontal bar in a view `width` wide.
bool ThtmlLite::NeedsHorzBar(int width) const {
  return state_->shown && state_->shown->page->Width() > width;
}

void ThtmlLite::SetDpi(int dpi) {
  FinishWarmUp();
  state_->dpi = dpi;
  state_->fonts.SetDpi(dpi);
  if (!state_->shown) return;
  LayOut();
  InvalidateRect(handle(), nullptr, FALSE);
}

int ThtmlLite::LayoutCount() const {
  return state_->layoutCount;
}

// A page file this large is taller than any view: it is laid out with the scroll bar at once.
constexpr size_t kSurelyTallBytes = 64 * 1024;

// Lays the page out to the client width. The scroll bar takes width away, so the page is laid out
// first for the bar's likely state and once more only when that guess was wrong. A page wider than
// the view gets the horizontal bar, which takes height away from the view.
void ThtmlLite::LayOut() {
  State& s = *state_;
  if (!s.shown || s.inLayout) return;
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  int full = ClientWidth() + (s.scrollBar ? barWidth : 0);
  int fullHeight = ClientHeight() + (s.horzScrollBar ? barHeight : 0);
  PageSettings settings = Settings();
  auto layOut = [&](bool bar) {
    ShownPage& shown = *s.shown;
    shown.page = LayoutPage(ShownDocument(shown), settings, s.fonts, *shown.pictures,
                            std::max(1, full - (bar ? barWidth : 0)));
    ++s.layoutCount;
  };
  auto tall = [&](bool bar) {
    bool horz = NeedsHorzBar(full - (bar ? barWidth : 0));
    return s.shown->page->Height() > fullHeight - (horz ? barHeight : 0);
  };
  bool bar = s.scrollBar || s.shown->source.size() > kSurelyTallBytes;
  s.inLayout = true;
  try {
    layOut(bar);
    if (tall(bar) != bar) {
      bar = !bar;
      layOut(bar);
    }
  } catch (...) {
    s.inLayout = false;  // the page keeps the layout it had; the next change tries again
    throw;
  }
  bool horz = NeedsHorzBar(full - (bar ? barWidth : 0));
  s.layoutWidth = full;
  // Each change sends WM_SIZE, which inLayout keeps quiet.
  if (bar != s.scrollBar) {
    s.scrollBar = bar;
    ShowScrollBar(handle(), SB_VERT, bar);
  }
  if (horz != s.horzScrollBar) {
    s.horzScrollBar = horz;
    ShowScrollBar(handle(), SB_HORZ, horz);
  }
  s.inLayout = false;
  s.shown->doc.reset();  // the page holds all it shows; its bytes give the tree again if needed
  s.shown->animatedItems.clear();
  const auto& items = s.shown->page->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != ItemKind::kPicture || items[i].variant == 1) continue;
    const PagePicture* picture =
        s.shown->pictures->Find(s.shown->page->Pictures()[items[i].picture]);
    if (picture && picture->Animated()) s.shown->animatedItems.push_back(static_cast<int>(i));
  }
  s.animation.SetEnabled(!s.shown->animatedItems.empty());
  UpdateScrollInfo();
}

void ThtmlLite::OnSize() {
  State& s = *state_;
  if (s.inLayout) return;
  int full = ClientWidth() + (s.scrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  int fullHeight = ClientHeight() + (s.horzScrollBar ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  bool horzNeeded = NeedsHorzBar(ClientWidth());
  bool barNeeded = s.shown && s.shown->page->Height() >
                                  fullHeight - (horzNeeded ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  if (s.shown &&
      (full != s.layoutWidth || barNeeded != s.scrollBar || horzNeeded != s.horzScrollBar)) {
    LayOut();
  } else {
    UpdateScrollInfo();
  }
  InvalidateRect(handle(), nullptr, FALSE);
}

void ThtmlLite::UpdateScrollInfo() {
  State& s = *state_;
  s.scrollY = std::clamp(s.scrollY, 0, MaxScroll());
  s.scrollX = std::clamp(s.scrollX, 0, MaxHorzScroll());
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (s.scrollBar) {
    info.nMax = s.shown ? s.shown->page->Height() - 1 : 0;
    info.nPage = static_cast<UINT>(ClientHeight());
    info.nPos = s.scrollY;
    SetScrollInfo(handle(), SB_VERT, &info, TRUE);
  }
  if (s.horzScrollBar) {
    info.nMax = s.shown ? s.shown->page->Width() - 1 : 0;
    info.nPage = static_cast<UINT>(ClientWidth());
    info.nPos = s.scrollX;
    SetScrollInfo(handle(), SB_HORZ, &info, TRUE);
  }
}

int ThtmlLite::ScrollPosition() const {
  return state_->scrollY;
}

void ThtmlLite::SetScrollPosition(int y) {
  State& s = *state_;
  y = std::clamp(y, 0, MaxScroll());
  if (y == s.scrollY) return;
  s.scrollY = y;
  if (s.scrollBar) SetScrollPos(handle(), SB_VERT, y, TRUE);
  InvalidateRect(handle(), nullptr, FALSE);
}

int ThtmlLite::HorzScrollPosition() const {
  return state_->scrollX;
}

void ThtmlLite::SetHorzScrollPosition(int x) {
  State& s = *state_;
  x = std::clamp(x, 0, MaxHorzScroll());
  if (x == s.scrollX) return;
  s.scrollX = x;
  if (s.horzScrollBar) SetScrollPos(handle(), SB_HORZ, x, TRUE);
  InvalidateRect(handle(), nullptr, FALSE);
}

}  // namespace kolomir::html
