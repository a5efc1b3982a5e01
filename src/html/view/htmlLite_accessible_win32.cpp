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

// The text of one link, a blank where its line changes.
std::u16string TextOfLink(const Page& page, int link) {
  std::u16string text;
  int line = -2;
  for (size_t i = 0; i < page.Items().size(); ++i) {
    const DisplayItem& item = page.Items()[i];
    if (item.kind != ItemKind::kText || page.LinkOf(item) != link) continue;
    if (line != -2 && page.LineOf(i) != line) text += u' ';
    line = page.LineOf(i);
    text += page.TextOf(item);
  }
  return text;
}

bool Marker(const DisplayItem& item) {
  return item.kind == ItemKind::kBullet || (item.kind == ItemKind::kText && item.variant == 1);
}

// The marker a list item's first line has: the page draws it after that line's text.
const DisplayItem* MarkerOf(const Page& page, size_t first) {
  const ChunkedList<DisplayItem>& items = page.Items();
  const int line = page.LineOf(first);
  for (size_t i = first + 1; i < items.size(); ++i) {
    const DisplayItem& item = items[i];
    if (Marker(item)) return &item;
    if (item.kind == ItemKind::kText && page.LineOf(i) != line) break;
  }
  return nullptr;
}

// The page's text as a reader reads it: a line that wraps on goes on after a blank, a line
// below a gap (a new paragraph, heading or table row) after a line break, a cell beside the one
// before after a tab; a list item starts on a line of its own with its marker.
std::u16string ReadingText(const Page& page) {
  const ChunkedList<DisplayItem>& items = page.Items();
  std::u16string text;
  int line = -2, lineBottom = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const DisplayItem& item = items[i];
    const int itemLine = page.LineOf(i);
    if (item.kind != ItemKind::kText || itemLine < 0) continue;
    if (itemLine != line) {
      const DisplayItem* marker = MarkerOf(page, i);
      if (line != -2) {
        const bool below = item.box.top > lineBottom + 1, beside = item.box.top < lineBottom - 1;
        text += below || marker ? u"\r\n" : beside ? u"\t" : u" ";
      }
      if (marker) {
        text += marker->kind == ItemKind::kBullet ? u"\u2022" : page.TextOf(*marker);
        text += u' ';
      }
      line = itemLine;
      lineBottom = item.box.bottom;
    }
    lineBottom = std::max(lineBottom, item.box.bottom);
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
    std::u16string text = TextOfLink(*shown->page, child - 1);
    if (text.empty()) text = Cp1250ToUtf16(shown->page->Links()[child - 1]);
    return Wide(text);
  }
  std::wstring Value(long child) const override {
    const ShownPage* shown = view_.state_->shown.get();
    if (child != CHILDID_SELF || !shown) return {};
    return Wide(ReadingText(*shown->page));
  }
  long Role(long child) const override {
    return child == CHILDID_SELF ? ROLE_SYSTEM_DOCUMENT : ROLE_SYSTEM_LINK;
  }
  long State(long child) const override {
    if (child == CHILDID_SELF) return ui::WindowState(view_.handle()) | STATE_SYSTEM_READONLY;
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
    if (GetFocus() == view_.handle() && view_.FocusedLink() == child - 1)
      state |= STATE_SYSTEM_FOCUSED;
    RECT client, box = Bounds(child), seen;
    GetClientRect(view_.handle(), &client);
    if (!IntersectRect(&seen, &client, &box)) state |= STATE_SYSTEM_OFFSCREEN;  // scrolled away
    return state;
  }
  std::wstring DefaultAction(long child) const override {
    return child == CHILDID_SELF ? L"" : L"Przejd\u017A";  // "jump"
  }
  bool DoDefaultAction(long child) override {
    return child != CHILDID_SELF && PostMessageW(view_.handle(), kAccessibleFollow, child - 1, 0);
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

// As a browser does: the new document takes the focus and says its name has changed. A page
// loaded into a hidden panel is announced when the panel shows, with the focus on it.
void ThtmlLite::AnnouncePage() {
  if (!IsWindowVisible(handle())) return;
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, handle(), OBJID_CLIENT, CHILDID_SELF);
  if (GetFocus() == handle())
    NotifyWinEvent(EVENT_OBJECT_FOCUS, handle(), OBJID_CLIENT, CHILDID_SELF);
  else if (GetActiveWindow() == GetAncestor(handle(), GA_ROOT))
    SetFocus(handle());  // which raises the focus event itself
}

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
