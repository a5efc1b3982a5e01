// TEzRgnBtn: creation, properties and the mouse.
#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "button/actBtn.h"

namespace kolomir::button {
namespace {

constexpr int kInitialSize = 15;
constexpr unsigned kRepeatInterval = 300;
constexpr UINT_PTR kPointerPoll = 1;
constexpr UINT kPointerPollInterval = 25;

TWMMouse MouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  TWMMouse msg;
  msg.Msg = message;
  msg.Keys = wParam;
  msg.XPos = static_cast<int16_t>(GET_X_LPARAM(lParam));
  msg.YPos = static_cast<int16_t>(GET_Y_LPARAM(lParam));
  return msg;
}

// The lit buttons, and the thread's mouse hook that is set while there is one.
std::vector<TEzRgnBtn*> litButtons;
HHOOK pointerHook = nullptr;

RECT RectInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

TEzRgnBtn* TEzRgnBtn::Create(HWND parent) {
  return Create(parent, 0, 0);
}

TEzRgnBtn* TEzRgnBtn::Create(HWND parent, int left, int top) {
  return new TEzRgnBtn(parent, left, top, kInitialSize, kInitialSize);
}

TEzRgnBtn* TEzRgnBtn::Create(HWND parent, int left, int top, int width, int height) {
  return new TEzRgnBtn(parent, left, top, width, height);
}

TEzRgnBtn::TEzRgnBtn(HWND parent, int left, int top, int width, int height) {
  // CS_DBLCLKS: the second press of a double click arrives as WM_LBUTTONDBLCLK.
  CreateHandle(L"TEzRgnBtn", nullptr, WS_EX_CONTROLPARENT,
               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, left, top, width, height, parent,
               CS_DBLCLKS);
  if (!handle()) {
    throw Exception("Control 'TEzRgnBtn' has no parent window");
  }
  repeatTimer_.SetInterval(kRepeatInterval);
  repeatTimer_.OnTimer = [this] { RepeatTimerTick(); };
  repeatTimer_.SetEnabled(false);
}

TEzRgnBtn::~TEzRgnBtn() {
  destroying_ = true;
  WatchPointer(false);
  repeatTimer_.SetEnabled(false);
  if (handle()) DestroyWindow(handle());
}

void TEzRgnBtn::OnHandleDestroyed() {
  // The parent window is going: the button goes with it, as a child owned by its window.
  if (destroying_) return;
  destroying_ = true;
  delete this;
}

int TEzRgnBtn::Left() const {
  return RectInParent(handle()).left;
}
int TEzRgnBtn::Top() const {
  return RectInParent(handle()).top;
}
int TEzRgnBtn::Width() const {
  RECT r;
  GetWindowRect(handle(), &r);
  return r.right - r.left;
}
int TEzRgnBtn::Height() const {
  RECT r;
  GetWindowRect(handle(), &r);
  return r.bottom - r.top;
}

void TEzRgnBtn::SetLeft(int left) { SetPosition(left, Top()); }

void TEzRgnBtn::SetTop(int top) { SetPosition(Left(), top); }

void TEzRgnBtn::SetPosition(int left, int top) {
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TEzRgnBtn::SetVisible(bool visible) {
  ShowWindow(handle(), visible ? SW_SHOW : SW_HIDE);
}

void TEzRgnBtn::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  PictureChanged();
}

void TEzRgnBtn::SetPaintMode(TPaintMode mode) {
  if (mode == paintMode_) return;
  if (paintMode_ == pmCrop) RemoveCrop();
  paintMode_ = mode;
  if (mode == pmCrop) ApplyCrop();
  PictureChanged();
}

void TEzRgnBtn::AssignPicture(ui::TPicture& own, const ui::TPicture& given) {
  own.Assign(given);
  PictureChanged();
}

void TEzRgnBtn::TakePicture(ui::TPicture& own, ui::TPicture&& given) {
  own = std::move(given);
  PictureChanged();
}

void TEzRgnBtn::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

void TEzRgnBtn::UpdateRepeatTimer() {
  repeatTimer_.SetEnabled(AutoRepeat && mouseInside_ && pressed_);
}

LRESULT TEzRgnBtn::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleKeyboardMessage(message, wParam, lParam)) return 0;
  if (LRESULT result; HandleAccessibleMessage(message, wParam, lParam, result)) return result;
  TWMMouse msg = MouseMessage(message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      WMLButtonDown(msg);
      return 0;
    case WM_LBUTTONUP:
      WMLButtonUp(msg);
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;  // the second press of a double click is dropped
    case WM_MOUSEMOVE:
      WMMouseMove(msg);
      return 0;
    case WM_MOUSELEAVE:
      CheckPointerLeft();
      return 0;
    case WM_TIMER:
      if (wParam != kPointerPoll) break;
      CheckPointerLeft();
      return 0;
    case CM_MOUSEENTER:
      msg = TWMMouse{message, wParam, 0, 0, 0};
      CMMouseEnter(msg);
      return 0;
    case CM_MOUSELEAVE:
      msg = TWMMouse{message, wParam, 0, 0, 0};
      CMMouseLeave(msg);
      return 0;
    case WM_SETCURSOR:
      if (SetCursorShape()) return TRUE;
      break;
    case WM_NCPAINT:
      return 0;  // no border, no frame: nothing outside the face to draw
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers the whole face: no flicker
    case WM_PAINT:
      PaintRequested();
      return 0;
    case WM_PRINTCLIENT:
      return PrintFace(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
  }
  return DefaultHandler(message, wParam, lParam);
}

bool TEzRgnBtn::SetCursorShape() {
  if (Cursor != crHandPoint) return false;  // the class cursor (the arrow) for crDefault
  POINT p;
  GetCursorPos(&p);
  if (WindowFromPoint(p) != handle()) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void TEzRgnBtn::WMMouseMove(TWMMouse& msg) {
  TrackPointer(POINT{msg.XPos, msg.YPos});
  if (OnMouseMove) OnMouseMove(this, msg.Keys, msg.XPos, msg.YPos);
}

// Tells the button whether the pointer is over its shape. With the capture held the moves come
// here wherever the pointer is, so the window under the point decides; outside the region that
// is the parent. Moves that go to other windows never come here: see CheckPointerLeft.
void TEzRgnBtn::TrackPointer(POINT client) {
  POINT screen = client;
  ClientToScreen(handle(), &screen);
  bool over = WindowFromPoint(screen) == handle();
  if (over && !mouseInside_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
    TrackMouseEvent(&track);
    // Wine reports the leave only at its hover-time tick (400 ms), which would leave two
    // neighbouring buttons lit at once: the button also looks for itself while the pointer is in.
    SetTimer(handle(), kPointerPoll, kPointerPollInterval, nullptr);
    SendMessageW(handle(), CM_MOUSEENTER, 0, 0);
  } else if (!over && mouseInside_) {
    KillTimer(handle(), kPointerPoll);
    SendMessageW(handle(), CM_MOUSELEAVE, 0, 0);
  }
}

void TEzRgnBtn::CheckPointerLeft() {
  POINT pointer;
  GetCursorPos(&pointer);
  if (WindowFromPoint(pointer) == handle()) return;
  KillTimer(handle(), kPointerPoll);
  if (mouseInside_) SendMessageW(handle(), CM_MOUSELEAVE, 0, 0);
}

// While a button is lit, every mouse message of this thread is looked at before it is handled:
// one for another window (the parent's face, a neighbour) puts the button out at once, instead
// of at the next poll, and always before that neighbour can light up.
void TEzRgnBtn::WatchPointer(bool watch) {
  auto at = std::find(litButtons.begin(), litButtons.end(), this);
  if (watch && at == litButtons.end()) litButtons.push_back(this);
  if (!watch && at != litButtons.end()) litButtons.erase(at);
  if (!litButtons.empty() && !pointerHook)
    pointerHook = SetWindowsHookExW(WH_MOUSE, PointerHook, nullptr, GetCurrentThreadId());
  if (litButtons.empty() && pointerHook) {
    UnhookWindowsHookEx(pointerHook);
    pointerHook = nullptr;
  }
}

// Called by Windows: nothing may unwind through it, and it needs no memory. A leave takes its
// button off the list, so the list is walked from its end.
LRESULT CALLBACK TEzRgnBtn::PointerHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    HWND target = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
    try {
      for (size_t i = litButtons.size(); i-- > 0;)
        if (i < litButtons.size() && litButtons[i]->handle() != target)
          litButtons[i]->CheckPointerLeft();
    } catch (...) {
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool TEzRgnBtn::PointerOverAButton() {
  return !litButtons.empty();
}

void TEzRgnBtn::RepaintFocusedSibling() const {
  HWND focus = GetFocus();
  if (focus && focus != handle() && GetParent(focus) == GetParent(handle()))
    InvalidateRect(focus, nullptr, FALSE);
}

void TEzRgnBtn::CMMouseEnter(TWMMouse& msg) {
  if (mouseInside_) return;
  mouseInside_ = true;
  WatchPointer(true);
  RepaintFocusedSibling();
  PictureChanged();
  if (OnMouseEnter) OnMouseEnter(msg);
  UpdateRepeatTimer();
}

void TEzRgnBtn::CMMouseLeave(TWMMouse& msg) {
  mouseInside_ = false;
  WatchPointer(false);
  RepaintFocusedSibling();
  PictureChanged();
  if (OnMouseLeave) OnMouseLeave(msg);
  UpdateRepeatTimer();
}

void TEzRgnBtn::WMLButtonDown(TWMMouse& msg) {
  SetCapture(handle());  // the release reaches the button wherever it happens
  clickPending_ = true;
  pressed_ = true;
  PictureChanged();
  if (OnMouseDown) OnMouseDown(msg);
  UpdateRepeatTimer();
}

// The click comes before the button lets go of its pressed state, so a click handler that opens
// a modal window still sees the button pressed. A handler that raises still lets go of it.
void TEzRgnBtn::WMLButtonUp(TWMMouse& msg) {
  if (GetCapture() == handle()) ReleaseCapture();
  bool click = std::exchange(clickPending_, false);
  RECT client;
  GetClientRect(handle(), &client);
  if (click && PtInRect(&client, POINT{msg.XPos, msg.YPos})) {
    try {
      Click();
    } catch (...) {
      pressed_ = false;
      PictureChanged();
      UpdateRepeatTimer();
      throw;
    }
  }
  pressed_ = false;
  PictureChanged();
  if (OnMouseUp) OnMouseUp(msg);
  UpdateRepeatTimer();
}

}  // namespace kolomir::button
