// ThtmlLite for screen readers: a read-only document whose value is the page's text and whose
// elements (reader_tree.h) are objects of their own: headings, paragraphs, lists, tables,
// pictures and links, a link's default action a click. The elements are made when a reader
// first asks and go with the page; objects a reader keeps of an older page answer no more.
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

constexpr long kRoles[] = {ROLE_SYSTEM_DOCUMENT, ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_TEXT,
                           ROLE_SYSTEM_LIST,     ROLE_SYSTEM_LISTITEM,   ROLE_SYSTEM_TABLE,
                           ROLE_SYSTEM_ROW,      ROLE_SYSTEM_CELL,       ROLE_SYSTEM_COLUMNHEADER,
                           ROLE_SYSTEM_LINK,     ROLE_SYSTEM_GRAPHIC};

void Unite(Rect& all, const Rect& box) {
  all = all.right <= all.left
            ? box
            : Rect{std::min(all.left, box.left), std::min(all.top, box.top),
                   std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
}

}  // namespace

class ViewAccessible : public ui::AccessibleSource {
 public:
  explicit ViewAccessible(ThtmlLite& view) : view_(view) {}

  bool Nested() const override { return true; }
  unsigned Generation() const override { return view_.state_->pagesShown; }
  long ChildrenOf(long id) const override {
    const ReaderElement* e = At(id);
    return e ? static_cast<long>(e->children.size()) : 0;
  }
  long ChildId(long id, long child) const override {
    const ReaderElement* e = At(id);
    if (!e) return -1;
    if (child < 0) {  // a link, as its events name it
      const int link = -child - 1;
      return id == CHILDID_SELF && link < view_.LinkCount() ? Tree()->ElementOfLink(link) : -1;
    }
    return child <= static_cast<long>(e->children.size()) ? e->children[child - 1] : -1;
  }
  long Parent(long id) const override {
    const ReaderElement* e = At(id);
    return e && e->parent > 0 ? e->parent : CHILDID_SELF;
  }
  std::wstring Name(long id) const override {
    const ReaderElement* e = At(id);
    if (!e) return {};
    if (id == CHILDID_SELF) return Wide(view_.state_->shown->title);
    if (e->role == ReaderRole::kLink && e->name.empty())
      return Wide(Cp1250ToUtf16(view_.state_->shown->page->Links()[e->link]));
    return Wide(e->name);
  }
  std::wstring Value(long id) const override {
    return id == CHILDID_SELF && Tree() ? Wide(Tree()->Text()) : std::wstring();
  }
  std::wstring Description(long id) const override {
    const ReaderElement* e = At(id);
    if (!e || e->role != ReaderRole::kHeading) return {};
    std::wstring text = L"Nag\u0142\u00F3wek 0";  // "heading 2"
    text.back() = static_cast<wchar_t>(L'0' + e->level);
    return text;
  }
  long Role(long id) const override {
    const ReaderElement* e = At(id);
    return e ? kRoles[static_cast<int>(e->role)] : ROLE_SYSTEM_DOCUMENT;
  }
  long State(long id) const override {
    if (id == CHILDID_SELF) return ui::WindowState(view_.handle()) | STATE_SYSTEM_READONLY;
    const ReaderElement* e = At(id);
    long state = STATE_SYSTEM_READONLY;
    if (e && e->role == ReaderRole::kLink) {
      state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
      if (GetFocus() == view_.handle() && view_.FocusedLink() == e->link)
        state |= STATE_SYSTEM_FOCUSED;
    }
    RECT client, box = Bounds(id), seen;
    GetClientRect(view_.handle(), &client);
    if (!IntersectRect(&seen, &client, &box)) state |= STATE_SYSTEM_OFFSCREEN;  // scrolled away
    return state;
  }
  std::wstring DefaultAction(long id) const override {
    return Link(id) >= 0 ? L"Przejd\u017A" : L"";  // "jump"
  }
  bool DoDefaultAction(long id) override {
    const int link = Link(id);
    return link >= 0 && PostMessageW(view_.handle(), kAccessibleFollow, link, 0);
  }
  // Links and pictures where the page placed them; other elements round the links and
  // pictures they hold, or the whole view when they hold none.
  RECT Bounds(long id) const override {
    RECT r;
    GetClientRect(view_.handle(), &r);
    const ReaderElement* e = At(id);
    if (!e || id == CHILDID_SELF) return r;
    Places();
    Rect all{};
    std::vector<int> todo{static_cast<int>(id)};
    while (!todo.empty()) {
      const ReaderElement& d = Tree()->Elements()[todo.back()];
      todo.pop_back();
      todo.insert(todo.end(), d.children.begin(), d.children.end());
      const std::vector<Rect>& boxes = d.role == ReaderRole::kLink ? linkBoxes_ : pictureBoxes_;
      if ((d.role == ReaderRole::kLink || d.role == ReaderRole::kPicture) && d.link >= 0 &&
          d.link < static_cast<int>(boxes.size()))
        Unite(all, boxes[d.link]);
    }
    if (all.right <= all.left) return e->role == ReaderRole::kLink ? RECT{} : r;
    const int x = view_.state_->scrollX, y = view_.state_->scrollY;
    return RECT{all.left - x, all.top - y, all.right - x, all.bottom - y};
  }
  long ChildAt(POINT client) const override {
    if (!view_.state_->shown) return CHILDID_SELF;
    const int link = view_.state_->shown->page->LinkAt(
        Point{client.x + view_.state_->scrollX, client.y + view_.state_->scrollY});
    return link >= 0 ? Tree()->ElementOfLink(link) : CHILDID_SELF;
  }
  long FocusedChild() const override {
    const int link = view_.FocusedLink();
    return link >= 0 && Tree() ? Tree()->ElementOfLink(link) : CHILDID_SELF;
  }

 private:
  // The page's elements, made on the first question; the tree is read again from the page's
  // bytes when the layout let it go, and let go again.
  const ReaderTree* Tree() const {
    ShownPage* shown = view_.state_->shown.get();
    if (!shown) return nullptr;
    if (!shown->readerTree) {
      const bool kept = shown->doc.has_value();
      Document& doc = ShownDocument(*shown);
      // The width answers the sheets' media conditions as the layout's did.
      const int width = std::max(0, view_.state_->layoutWidth);
      shown->readerTree = std::make_unique<ReaderTree>(
          BuildReaderTree(doc, ComputeStyles(doc, view_.Settings(), width)));
      if (!kept) shown->doc.reset();
    }
    return shown->readerTree.get();
  }
  const ReaderElement* At(long id) const {
    const ReaderTree* tree = Tree();
    if (!tree || id < 0 || id >= static_cast<long>(tree->Elements().size())) return nullptr;
    return &tree->Elements()[id];
  }
  // Where each link and picture lies, from one pass over the page, kept for its layout.
  void Places() const {
    const int layout = view_.state_->layoutCount;
    if (placedLayout_ == layout) return;
    const Page& page = *view_.state_->shown->page;
    linkBoxes_.assign(page.Links().size(), Rect{});
    pictureBoxes_.assign(page.Pictures().size(), Rect{});
    for (const DisplayItem& item : page.Items()) {
      if (const int link = page.LinkOf(item); link >= 0) Unite(linkBoxes_[link], item.box);
      if (item.kind == ItemKind::kPicture) Unite(pictureBoxes_[item.picture], item.box);
    }
    placedLayout_ = layout;
  }
  int Link(long id) const {
    const ReaderElement* e = At(id);
    return e && e->role == ReaderRole::kLink ? e->link : -1;
  }

  ThtmlLite& view_;
  mutable int placedLayout_ = -1;
  mutable std::vector<Rect> linkBoxes_, pictureBoxes_;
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
