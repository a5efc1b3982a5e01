// TEzRgnBtn and the keyboard: the focused button shows its hover picture and an outline along its
// shape once the user has used the keys; Enter and Space click it as the mouse does.
#include <utility>

#include "base/scale.h"
#include "button/actBtn.h"
#include "ui/dpi_win32.h"
#include "ui/gdi.h"
#include "ui/keyboard_win32.h"

namespace kolomir::button {
namespace {

bool Repeated(LPARAM lParam) {
  return (lParam & (1 << 30)) != 0;  // the key was already down: auto-repeat
}

}  // namespace

bool TEzRgnBtn::ShowsFocus() const {
  return hasFocus_ && ui::KeyboardCuesShown();
}

// Enter clicks at once, Space on its release like a push button; a held key clicks once.
bool TEzRgnBtn::HandleKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      hasFocus_ = message == WM_SETFOCUS;
      spacePending_ = false;
      PictureChanged();
      return true;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && !Repeated(lParam)) Click();
      if (wParam == VK_SPACE) spacePending_ = true;
      return wParam == VK_RETURN || wParam == VK_SPACE;
    case WM_KEYUP:
      if (wParam != VK_SPACE) return false;
      if (std::exchange(spacePending_, false)) Click();
      return true;
  }
  return false;
}

// Along the window region when the button has one, else along its rectangle.
void TEzRgnBtn::DrawFocusOutline(HDC dc) const {
  ui::Region shape(CreateRectRgn(0, 0, 0, 0));
  if (!CopyShape(shape.get())) {
    RECT client;
    GetClientRect(handle(), &client);
    shape.Reset(CreateRectRgnIndirect(&client));
  }
  ui::DrawFocusOutline(dc, shape.get(), ScaleToDpi(1, ui::WindowDpi(handle())));
}

}  // namespace kolomir::button
