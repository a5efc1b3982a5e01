// ThtmlLite: the page's links and the keyboard. Tab (handled by the panel) moves a focus along the
// links; the focused one is outlined and scrolled into view, and Enter follows it as a click.
#include <algorithm>

#include "html/view/htmlLite_state_win32.h"
#include "ui/keyboard_win32.h"

namespace kolomir::html {
namespace {

constexpr int kOutlineGap = 2;  // the outline stands this far off the link's text

}  // namespace

int ThtmlLite::LinkCount() const {
  return state_->shown ? static_cast<int>(state_->shown->page->Links().size()) : 0;
}

int ThtmlLite::FocusedLink() const {
  return state_->focusedLink < LinkCount() ? state_->focusedLink : -1;
}

void ThtmlLite::FocusLink(int link) {
  state_->focusedLink = link >= 0 && link < LinkCount() ? link : -1;
  SetFocus(handle());
  if (state_->focusedLink >= 0) ScrollLinkIntoView(state_->focusedLink);
  InvalidateRect(handle(), nullptr, FALSE);
  // Screen readers follow the focus from link to link inside the one window.
  // A link's events name it by -(its number + 1), which the page's object resolves.
  NotifyWinEvent(EVENT_OBJECT_FOCUS, handle(), OBJID_CLIENT, -(state_->focusedLink + 1));
}

// A click on a link: OnHotSpotClick first, then FollowLink unless the handler took it.
void ThtmlLite::ClickLink(int link) {
  std::string src = state_->shown->page->Links()[link];  // a copy: following it replaces the page
  bool handled = false;
  if (OnHotSpotClick) OnHotSpotClick(this, src, handled);
  if (!handled) FollowLink(src);
}

bool ThtmlLite::OnLinkKey(WPARAM key) {
  const int link = FocusedLink();
  if (key != VK_RETURN || link < 0) return false;
  ClickLink(link);
  return true;
}

// The link's first box at the top of the view when it lies above, its last at the bottom when
// below; a link taller than the view shows from its top.
void ThtmlLite::ScrollLinkIntoView(int link) {
  std::vector<Rect> boxes = state_->shown->page->LinkBoxes(link);
  if (boxes.empty()) return;
  int top = boxes.front().top, bottom = boxes.front().bottom;
  for (const Rect& box : boxes) {
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.bottom);
  }
  const int gap = ScaleToDpi(kOutlineGap, state_->dpi);
  top -= gap;
  bottom += gap;
  const int y = state_->scrollY, height = ClientHeight();
  if (top < y)
    SetScrollPosition(top);
  else if (bottom > y + height)
    SetScrollPosition(std::min(top, bottom - height));
}

void ThtmlLite::PaintLinkFocus(HDC dc, const Rect& clip) {
  const int link = FocusedLink();
  if (GetFocus() != handle() || !ui::KeyboardCuesShown()) return;
  if (link < 0) {  // the page itself has the focus: the outline runs along its edge
    const int x = state_->scrollX;  // painting is in page x coordinates
    ui::Region edge(CreateRectRgn(x, 0, x + ClientWidth(), ClientHeight()));
    ui::DrawFocusOutline(dc, edge.get(), ScaleToDpi(1, state_->dpi));
    return;
  }
  ui::Region outline(CreateRectRgn(0, 0, 0, 0));
  const int gap = ScaleToDpi(kOutlineGap, state_->dpi);
  for (const Rect& box : state_->shown->page->LinkBoxes(link)) {
    if (!box.Intersects(clip)) continue;
    ui::Region part(CreateRectRgn(box.left - gap, box.top - gap - state_->scrollY, box.right + gap,
                                  box.bottom + gap - state_->scrollY));
    CombineRgn(outline.get(), outline.get(), part.get(), RGN_OR);
  }
  ui::DrawFocusOutline(dc, outline.get(), ScaleToDpi(1, state_->dpi));
}

}  // namespace kolomir::html
