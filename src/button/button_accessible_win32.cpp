// TEzRgnBtn for screen readers: a push button with the name its owner gives it, its state, and
// "press" as the default action, which clicks it as the mouse does.
#include <oleacc.h>

#include "button/actBtn.h"

namespace kolomir::button {
namespace {

// Posted to the button by a reader's "press": the click runs from the button's own messages.
constexpr UINT kAccessibleClick = WM_USER + 1;

}  // namespace

class ButtonAccessible : public ui::AccessibleSource {
 public:
  explicit ButtonAccessible(TEzRgnBtn& button) : button_(button) {}
  std::wstring Name(long) const override {
    return button_.AccessibleName ? button_.AccessibleName() : std::wstring();
  }
  long Role(long) const override { return ROLE_SYSTEM_PUSHBUTTON; }
  // A hidden button can take no focus and no press, whether or not its window shows now.
  bool Hidden() const { return !(GetWindowLongW(button_.handle(), GWL_STYLE) & WS_VISIBLE); }
  long State(long) const override {
    long state = ui::WindowState(button_.handle());
    if (Hidden()) state &= ~STATE_SYSTEM_FOCUSABLE;
    if (!button_.enabled_) state |= STATE_SYSTEM_UNAVAILABLE;
    if (button_.pressed_) state |= STATE_SYSTEM_PRESSED;
    if (button_.mouseInside_) state |= STATE_SYSTEM_HOTTRACKED;
    return state;
  }
  std::wstring DefaultAction(long) const override { return L"Naci\u015Bnij"; }  // "press"
  bool DoDefaultAction(long) override {
    return !Hidden() && PostMessageW(button_.handle(), kAccessibleClick, 0, 0);
  }
  RECT Bounds(long) const override {
    RECT client;
    GetClientRect(button_.handle(), &client);
    return client;
  }

 private:
  TEzRgnBtn& button_;
};

bool TEzRgnBtn::HandleAccessibleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
  if (message == kAccessibleClick) {
    Click();
    result = 0;
    return true;
  }
  if (message != WM_GETOBJECT) return false;
  if (!accessibleSource_) accessibleSource_ = std::make_unique<ButtonAccessible>(*this);
  result = accessible_.Answer(handle(), wParam, lParam, *accessibleSource_);
  return true;
}

}  // namespace kolomir::button
