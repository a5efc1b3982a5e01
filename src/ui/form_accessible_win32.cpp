// A form for screen readers: named by its owner (the caption is never shown), with the role its
// owner gives it, and its shown child windows as children, top to bottom and left to right.
#include "base/text1250.h"
#include "ui/application.h"
#include "ui/form.h"

namespace kolomir::ui {
namespace {

RECT ScreenBox(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// Reading order: by the top edge, then by the left edge.
bool Before(const RECT& a, const RECT& b) {
  return a.top != b.top ? a.top < b.top : a.left < b.left;
}

class FormAccessible : public AccessibleSource {
 public:
  explicit FormAccessible(TForm& form) : form_(form) {}
  long ChildCount() const override {
    long count = 0;
    for (HWND c = First(); c; c = Next(c)) ++count;
    return count;
  }
  std::wstring Name(long child) const override {
    if (child != CHILDID_SELF) return {};
    std::u16string name = form_.AccessibleName();
    if (name.empty()) name = Cp1250ToUtf16(Application.Title());
    return std::wstring(name.begin(), name.end());
  }
  long Role(long child) const override {
    return child == CHILDID_SELF ? form_.AccessibleRole : ROLE_SYSTEM_CLIENT;
  }
  long State(long child) const override {
    return WindowState(child == CHILDID_SELF ? form_.handle() : ChildWindow(child));
  }
  std::wstring DefaultAction(long) const override { return {}; }
  bool DoDefaultAction(long) override { return false; }
  RECT Bounds(long child) const override {
    RECT r = ScreenBox(child == CHILDID_SELF ? form_.handle() : ChildWindow(child));
    MapWindowPoints(nullptr, form_.handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The child with child - 1 shown children before it; a form has a handful.
  HWND ChildWindow(long child) const override {
    for (HWND c = First(); c; c = Next(c)) {
      long before = 0;
      const RECT box = ScreenBox(c);
      for (HWND d = First(); d; d = Next(d))
        if (d != c && Before(ScreenBox(d), box)) ++before;
      if (before == child - 1) return c;
    }
    return nullptr;
  }

 private:
  static HWND Shown(HWND c) {
    while (c && !IsWindowVisible(c)) c = GetWindow(c, GW_HWNDNEXT);
    return c;
  }
  HWND First() const { return Shown(GetWindow(form_.handle(), GW_CHILD)); }
  static HWND Next(HWND c) { return Shown(GetWindow(c, GW_HWNDNEXT)); }
  TForm& form_;
};

}  // namespace

LRESULT TForm::AnswerAccessible(WPARAM wParam, LPARAM lParam) {
  if (!accessibleSource_) accessibleSource_ = std::make_unique<FormAccessible>(*this);
  return accessible_.Answer(handle(), wParam, lParam, *accessibleSource_);
}

}  // namespace kolomir::ui
