#include "ui/form.h"

#include <algorithm>

#include "base/wide.h"
#include "ui/application.h"
#include "ui/child_faces.h"
#include "ui/gdi.h"
#include "ui/image.h"

namespace kolomir::ui {

TForm::TForm(std::string caption, int left, int top, int width, int height, TPosition position)
    : caption_(std::move(caption)), designBounds_{left, top, left + width, top + height},
      position_(position) {}

TForm::~TForm() = default;

// The window is made where the form's bounds are by now.
void TForm::CreateWindowHandle(HWND owner) {
  owner_ = owner;
  CreateHandle(L"TKolomirForm", Widen(caption_).c_str(), owner ? 0 : WS_EX_TOOLWINDOW,
               WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, designBounds_.left, designBounds_.top,
               designBounds_.right - designBounds_.left, designBounds_.bottom - designBounds_.top,
               owner);
  if (!handle()) return;
  if (created_) MakeControls();
}

void TForm::Adopt(HWND owner) {
  if (owner_) return;
  owner_ = owner;
  if (!handle()) return;
  SetWindowLongPtrW(handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetWindowLongPtrW(handle(), GWL_EXSTYLE,
                    GetWindowLongPtrW(handle(), GWL_EXSTYLE) & ~LONG_PTR{WS_EX_TOOLWINDOW});
}

void TForm::HandleNeeded() {
  if (!handle()) CreateWindowHandle(owner_);
}

void TForm::DoCreate() {
  try {
    FormCreate();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
  created_ = true;
  if (handle()) MakeControls();
}

void TForm::MakeControls() {
  try {
    CreateControls();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

RECT TForm::Bounds() const {
  RECT r = designBounds_;
  if (handle()) GetWindowRect(handle(), &r);
  return r;
}

int TForm::Left() const { return Bounds().left; }
int TForm::Top() const { return Bounds().top; }
int TForm::Width() const { const RECT r = Bounds(); return r.right - r.left; }
int TForm::Height() const { const RECT r = Bounds(); return r.bottom - r.top; }

// A move to where the form already is would still cost a round of messages: it is left out.
void TForm::SetBounds(int left, int top, int width, int height) {
  centredFor_ = SIZE{-1, -1};
  if (!handle()) {
    designBounds_ = RECT{left, top, left + width, top + height};
    return;
  }
  RECT now;
  if (GetWindowRect(handle(), &now) && now.left == left && now.top == top &&
      now.right - now.left == width && now.bottom - now.top == height)
    return;
  SetWindowPos(handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
  HandleNeeded();
  if (!shownOnce_) {
    shownOnce_ = true;
    try {
      FormShow();
    } catch (...) {
      Application.HandleException(std::current_exception());
    }
    // Centred already for this size, the form would only ask the screen's size again.
    const bool centred = centredFor_.cx == Width() && centredFor_.cy == Height();
    if (position_ == TPosition::poScreenCenter && !centred) CenterOnScreen();
  }
  // As ShowWindow(SW_SHOW) does, but the children's backgrounds are left to their own paint: each
  // erase now would fetch a device context of its own, and every window here paints all of itself.
  if (!IsWindowVisible(handle()))
    SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_DEFERERASE);
  SetForegroundWindow(handle());
}

void TForm::SetSize(int width, int height) {
  if (position_ == TPosition::poScreenCenter && !shownOnce_) {
    const POINT at = CentredOrigin(width, height);
    SetBounds(at.x, at.y, width, height);
    centredFor_ = SIZE{width, height};
  } else {
    SetBounds(Left(), Top(), width, height);
  }
}

POINT TForm::CentredOrigin(int width, int height) const {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return POINT{std::max(x, 0), std::max(y, 0)};
}

void TForm::CenterOnScreen() {
  const POINT at = CentredOrigin(Width(), Height());
  SetBounds(at.x, at.y, Width(), Height());
}

void TForm::Hide() {
  if (handle()) ShowWindow(handle(), SW_HIDE);
}

int TForm::ShowModal() {
  HandleNeeded();
  ModalResult = mrNone;
  modal_ = true;
  {
    TaskWindowsDisabled others(handle());
    Show();
    while (true) {
      if (Application.Terminated()) ModalResult = mrCancel;
      if (ModalResult != mrNone) break;
      Application.HandleMessage();
    }
    Hide();
  }
  modal_ = false;
  if (TForm* main = Application.MainForm(); main && main != this && main->Visible())
    SetForegroundWindow(main->handle());
  return ModalResult;
}

void TForm::Close() {
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  TCloseAction action = TCloseAction::caHide;
  FormClose(action);
  if (action == TCloseAction::caNone) return;
  if (Application.MainForm() == this)
    Application.Terminate();
  else if (action == TCloseAction::caMinimize)
    ShowWindow(handle(), SW_MINIMIZE);
  else
    Hide();
}

void TForm::RememberFocus() {
  HWND focus = GetFocus();
  if (focus && IsChild(handle(), focus)) focused_ = focus;
}

// The button-face colour only where no picture comes over it: a background picture that fills
// the form leaves nothing to fill.
void TForm::Paint(HDC dc) {
  RECT client;
  GetClientRect(handle(), &client);
  const int saved = SaveDC(dc);
  for (const TImage* image : graphics_) {
    const RECT covered = image->Covered();
    ExcludeClipRect(dc, covered.left, covered.top, covered.right, covered.bottom);
  }
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);
  for (const TImage* image : graphics_) image->Paint(dc);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCPAINT:
      return 0;  // borderless: the client area is the whole window
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers everything
    case WM_PAINT: {
      PaintScope paint(handle());
      Paint(paint.dc());
      DrawChildFaces(handle(), paint.dirty());
      return 0;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_GETOBJECT:
      return AnswerAccessible(wParam, lParam);
    case WM_CANCELMODE:
      // Sent first when the form is disabled for a modal window, before the focus leaves it.
      RememberFocus();
      break;
    case WM_ACTIVATE:
      // The form keeps its focused control while inactive or hidden; with none, keys go to the
      // form itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        RememberFocus();
      } else if (focused_ && IsWindow(focused_) && IsWindowVisible(focused_)) {
        SetFocus(focused_);
        return 0;
      }
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

}  // namespace kolomir::ui
