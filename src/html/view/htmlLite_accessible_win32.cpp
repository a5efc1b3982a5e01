// ThtmlLite for screen readers: a read-only document whose value is the page's text and whose
// children are its links, each named by its text, followed by its default action as a click.
#include <oleacc.h>

#include <algorithm>

#include "base/text1250.h"
#include "html/view/htmlLite_state_win32.h"

namespace kolomir::html {
namespace {

// Posted to the view by a reader's "jump": the link is followed from the view's own messages.
constexpr UINT kAccessibleFollow = WM_USER + 1;

std::wstring Wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

// The text of the items that pass `wanted`, a blank or a line break where the line changes.
template <typename Wanted>
std::u16string TextOfItems(const Page& page, Wanted wanted, const char16_t* lineBreak) {
  std::u16string text;
  int line = -2;
  for (size_t i = 0; i < page.Items().size(); ++i) {
    const DisplayItem& item = page.Items()[i];
    if (item.kind != ItemKind::kText || !wanted(item)) continue;
    if (line != -2 && page.LineOf(i) != line) text += lineBreak;
    line = page.LineOf(i);
    text += page.TextOf(item);
  }
  return text;
}

}  // namespace

class ViewAccessible : public ui::AccessibleSource {
 public:
  explicit ViewAccessible(ThtmlLite& view) : view_(view) {}

  long ChildCount() const override { return view_.LinkCount(); }
  std::wstring Name(long child) const override {
    const ShownPage* shown = view_.state_->shown.get();
    if (!shown) return {};
    if (child == CHILDID_SELF) return Wide(shown->title);
    std::u16string text = TextOfItems(
        *shown->page,
        [&](const DisplayItem& item) { return shown->page->LinkOf(item) == child - 1; }, u" ");
    if (text.empty()) text = Cp1250ToUtf16(shown->page->Links()[child - 1]);
    return Wide(text);
  }
  std::wstring Value(long child) const override {
    const ShownPage* shown = view_.state_->shown.get();
    if (child != CHILDID_SELF || !shown) return {};
    return Wide(TextOfItems(
        *shown->page, [](const DisplayItem&) { return true; }, u"\r\n"));
  }
  long Role(long child) const override {
    return child == CHILDID_SELF ? ROLE_SYSTEM_DOCUMENT : ROLE_SYSTEM_LINK;
  }
  long State(long child) const override {
    if (child == CHILDID_SELF) return ui::WindowState(view_.handle()) | STATE_SYSTEM_READONLY;
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
    if (GetFocus() == view_.handle() && view_.FocusedLink() == child - 1)
      state |= STATE_SYSTEM_FOCUSED;
    return state;
  }
  std::wstring DefaultAction(long child) const override {
    return child == CHILDID_SELF ? L"" : L"Przejd\u017A";  // "jump"
  }
  void DoDefaultAction(long child) override {
    if (child != CHILDID_SELF) PostMessageW(view_.handle(), kAccessibleFollow, child - 1, 0);
  }
  RECT Bounds(long child) const override {
    RECT r;
    GetClientRect(view_.handle(), &r);
    if (child == CHILDID_SELF) return r;
    std::vector<Rect> boxes = view_.state_->shown->page->LinkBoxes(child - 1);
    if (boxes.empty()) return RECT{};
    Rect all = boxes.front();
    for (const Rect& box : boxes)
      all = {std::min(all.left, box.left), std::min(all.top, box.top),
             std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
    const int y = view_.state_->scrollY;
    return RECT{all.left, all.top - y, all.right, all.bottom - y};
  }
  long ChildAt(POINT client) const override {
    if (!view_.state_->shown) return CHILDID_SELF;
    return view_.state_->shown->page->LinkAt(Point{client.x, client.y + view_.state_->scrollY}) + 1;
  }
  long FocusedChild() const override { return view_.FocusedLink() + 1; }

 private:
  ThtmlLite& view_;
};

bool ThtmlLite::HandleAccessibleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
  if (message == kAccessibleFollow) {
    // The page may have changed since the reader asked.
    if (static_cast<int>(wParam) < LinkCount()) ClickLink(static_cast<int>(wParam));
    result = 0;
    return true;
  }
  if (message != WM_GETOBJECT) return false;
  State& s = *state_;
  if (!s.accessibleSource) s.accessibleSource = std::make_unique<ViewAccessible>(*this);
  result = s.accessible.Answer(handle(), wParam, lParam, *s.accessibleSource);
  return true;
}

}  // namespace kolomir::html
