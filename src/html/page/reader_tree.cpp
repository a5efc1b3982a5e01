/*
 * Builds the tree a screen reader walks and reads it out as plain text. ReaderTreeBuilder goes
 * over the document's nodes once, in order; owner_ records for each node the element its content
 * goes to, so a child finds its place by looking at its parent's entry. Text, pictures and
 * controls are appended to the name of the element that holds them, and text inside a link goes to
 * both the link and its holder. Finish then trims the names and unhooks empty text elements, and
 * Text joins what is left.
 */
#include "html/page/reader_tree.h"

#include "html/page/form_fields.h"
#include "html/style/values.h"

namespace kolomir::html {

// An owner_ value, not an element index: it marks a node whose whole subtree is left out.
constexpr int kSkipped = -2;

// One forward pass over the nodes (a parent comes before its children): each node's content goes
// to the element that owns it, text to the nearest element that reads text.
class ReaderTreeBuilder {
 public:
  ReaderTreeBuilder(const Document& doc, const StyleSet& styles)
      : doc_(doc), styles_(styles), owner_(doc.Nodes().size(), 0) {}

  ReaderTree Run() {
    // Must be the first element added: owner_ starts as all zeros, so element 0 owns whatever has
    // no closer element.
    Add(ReaderRole::kDocument, -1, Document::kBody);
    for (int i = 1; i < static_cast<int>(doc_.Nodes().size()); ++i) Visit(i);
    Finish();
    // The tree is moved out, so a builder can run only once.
    return std::move(tree_);
  }

 private:
  std::vector<ReaderElement>& E() { return tree_.elements_; }

  int Add(ReaderRole role, int parent, int node) {
    E().push_back(ReaderElement{role, 0, parent, node, -1, {}, {}});
    // Grows in step with the elements, so an element's index is valid here too.
    counters_.push_back(1);
    return static_cast<int>(E().size()) - 1;
  }

  // The roles excluded here have no running text of their own. Text met directly in one of them
  // gets a paragraph from Holder.
  bool Holds(int e) {
    ReaderRole r = E()[e].role;
    return r != ReaderRole::kDocument && r != ReaderRole::kList && r != ReaderRole::kTable &&
           r != ReaderRole::kRow && r != ReaderRole::kPicture;
  }

  // The element that reads the text of an inline node: the one it stands in, or text of its
  // own where it stands outside any (continued while its block goes on).
  int Holder(int node) {
    int owner = owner_[doc_.At(node).parent];
    if (Holds(owner)) return owner;
    // The nearest ancestor that is not inline, or the body, tells whether loose text still belongs
    // to the same paragraph. In "a <b>b</b> c" directly in a div, all three texts find the div and
    // share one paragraph; a table between them would end it, as it would then be the last child.
    int block = doc_.At(node).parent;
    while (block != Document::kBody && InfoOf(doc_.At(block).tag).display == Display::kInline)
      block = doc_.At(block).parent;
    const std::vector<int>& kids = E()[owner].children;
    if (!kids.empty() && E()[kids.back()].role == ReaderRole::kParagraph &&
        E()[kids.back()].node == block)
      return kids.back();
    // Add can reallocate the elements, so kids must not be used after this.
    const int e = Add(ReaderRole::kParagraph, owner, block);
    E()[owner].children.push_back(e);
    return e;
  }

  // Text goes to its element and, from a link, on to the element the link stands in.
  void Append(int e, std::u16string_view text, bool pre) {
    for (;;) {
      std::u16string& name = E()[e].name;
      // Outside preformatted text a run of blanks becomes one space, and none is added at the
      // start or after a space or line break. The check looks at the name so far, so it also works
      // across nodes: "a " followed by " b" gives "a b". In preformatted text spaces and tabs stay
      // and a line feed becomes "\r\n".
      for (char16_t c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (pre && c == '\n')
          name += u"\r\n";
        else if (!blank || (pre && c != '\r'))
          name += c;
        else if (!name.empty() && name.back() != ' ' && name.back() != '\n')
          name += u' ';
      }
      // A link's parent came from Holder, so climbing ends at an element that can hold text.
      if (E()[e].role != ReaderRole::kLink) return;
      e = E()[e].parent;
    }
  }

  int Child(ReaderRole role, int parent, int node) {
    int e = Add(role, parent, node);
    E()[parent].children.push_back(e);
    owner_[node] = e;
    return e;
  }

  void Visit(int i) {
    const Node& n = doc_.At(i);
    const int owner = owner_[n.parent];
    const Style& style = styles_.Of(i);
    owner_[i] = owner;
    // The mark passes from parent to child, so one hidden node drops everything beneath it.
    // Content that is merely kOutOfSight is still read.
    if (owner == kSkipped || (style.hidden && style.hidden != Style::kOutOfSight) || InfoOf(n.tag).display == Display::kNone) {
      owner_[i] = kSkipped;
      return;
    }
    const bool pre =
        style.whiteSpace == WhiteSpace::kPre || style.whiteSpace == WhiteSpace::kPreWrap;
    const Tag tag = n.tag;
    if (tag == Tag::kText) return Append(Holder(i), doc_.TextOf(i), pre);
    if (tag >= Tag::kH1 && tag <= Tag::kH6) {
      int e = Child(ReaderRole::kHeading, owner, i);
      // Relies on the heading tags being consecutive: kH3 - kH1 + 1 = 3.
      E()[e].level = static_cast<uint8_t>(static_cast<int>(tag) - static_cast<int>(Tag::kH1) + 1);
    } else if (tag == Tag::kUl || tag == Tag::kOl || tag == Tag::kMenu || tag == Tag::kDir ||
               tag == Tag::kDl) {
      const std::optional<Attribute> start = doc_.Find(i, "start");
      // Child adds the list's counter before the subscript is applied. A missing or unreadable
      // start counts from 1.
      counters_[Child(ReaderRole::kList, owner, i)] =
          start ? ParseInt(start->value).value_or(1) : 1;
    } else if (tag == Tag::kLi || tag == Tag::kDt || tag == Tag::kDd) {
      int e = Child(ReaderRole::kListItem, owner, i);
      if (tag == Tag::kLi) {
        // The number comes from the counter of the element the item stands in, which exists even
        // where that is not a list.
        std::u16string marker = Marker(i, owner);
        if (!marker.empty()) E()[e].name = marker + u" ";
      }
    } else if (tag == Tag::kTable || tag == Tag::kTr || tag == Tag::kTd || tag == Tag::kTh) {
      Child(tag == Tag::kTable ? ReaderRole::kTable
            : tag == Tag::kTr  ? ReaderRole::kRow
            : tag == Tag::kTd  ? ReaderRole::kCell
                               : ReaderRole::kHeaderCell,
            owner, i);
    } else if (tag == Tag::kA && doc_.Find(i, "href")) {
      // Holder comes first, so a link in loose text lands inside a paragraph and its text can flow
      // on there. Owning its node makes the text below go to the link.
      E()[Child(ReaderRole::kLink, Holder(i), i)].link = style.link;
    } else if (tag == Tag::kImg ||
               (tag == Tag::kInput && ControlKindOf(doc_, i) == ControlKind::kImage)) {
      Picture(i);
    } else if (IsFormControl(tag)) {
      Control(i);
    } else if (tag == Tag::kBr) {
      // Outside preformatted text the line feed is a blank to Append, so a break reads as a space.
      if (Holds(owner)) Append(owner, u"\n", pre);
    } else if (InfoOf(tag).display != Display::kInline) {
      // A paragraph of its own where it stands outside any; within one, a break. Other blocks
      // (div, center, form) only hold what they hold.
      const bool paragraph = tag == Tag::kP || tag == Tag::kPre || tag == Tag::kXmp ||
                             tag == Tag::kListing || tag == Tag::kPlaintext ||
                             tag == Tag::kAddress || tag == Tag::kCaption;
      // The space keeps words of neighbouring blocks apart where they share one element, as in a
      // cell with two paragraphs.
      if (Holds(owner))
        Append(owner, u" ", false);
      else if (paragraph)
        Child(ReaderRole::kParagraph, owner, i);
    }
  }

  std::u16string Marker(int node, int list) {
    const ListType type = styles_.Of(node).listType;
    if (type == ListType::kNone) return u"";
    // Relies on the bullet types standing before the numbered ones in ListType. Bulleted items
    // leave the counter alone.
    if (type <= ListType::kSquare) return u"\u2022";
    int& counter = counters_[list];
    if (const std::optional<Attribute> value = doc_.Find(node, "value"))
      counter = ParseInt(value->value).value_or(counter);
    // The counter moves on after use: with start 3, the first item reads 3, one with value 7 reads
    // 7 and the next 8.
    return ListMarkerText(type, counter++);
  }

  // Every picture shown counts, as the page numbers them; one without ALT text is decoration.
  void Picture(int node) {
    // Counted before the ALT test, so a picture without an element still uses up its number and
    // later ones keep theirs.
    const int shown = pictures_++;
    const std::optional<Attribute> alt = doc_.Find(node, "alt");
    if (!alt || Trim(alt->value).empty()) return;
    const int holder = Holder(node);
    const int e = Child(ReaderRole::kPicture, holder, node);
    E()[e].link = shown;
    Append(e, alt->value, false);
    // The ALT text is read in the surrounding text as well, with spaces so that it does not run
    // into the words beside it; Append collapses any double ones.
    Append(holder, u" ", false);
    Append(holder, alt->value, false);
    Append(holder, u" ", false);
  }

  // A control reads as its kind and what it shows, in the text around it; what it holds
  // (options, a button's content) is read only there.
  void Control(int node) {
    // Set before the nodes inside are visited, so they are skipped. Holder looks only at the
    // parent's entry and is not affected.
    owner_[node] = kSkipped;
    const ControlKind kind = ControlKindOf(doc_, node);
    if (kind == ControlKind::kNone) return;
    // Indexed by the value of ControlKind, so the order must match that enum.
    static constexpr const char16_t* kNames[] = {u"",
                                                 u" edit: ",
                                                 u" password edit ",
                                                 u" check box: ",
                                                 u" radio button: ",
                                                 u" button: ",
                                                 u" file button ",
                                                 u"",
                                                 u" combo box: ",
                                                 u" list box: ",
                                                 u" edit: "};
    std::u16string text = kNames[static_cast<int>(kind)];
    if (kind == ControlKind::kCheckbox || kind == ControlKind::kRadio)
      text += IsChecked(doc_, node) ? u"checked" : u"not checked";
    else if (kind != ControlKind::kPassword && kind != ControlKind::kFile)
      text += ControlText(doc_, node, kind);
    text += u' ';
    Append(Holder(node), text, false);
  }

  // Blanks trimmed; text elements with nothing to read are left out.
  void Finish() {
    std::vector<ReaderElement>& all = E();
    std::vector<bool> keep(all.size(), false);
    // Backwards, because a child always has a higher index than its parent: by the time the parent
    // is judged, a kept child has already marked it. A paragraph with no text but with a link in
    // it therefore stays.
    for (size_t i = all.size(); i-- > 0;) {
      ReaderElement& e = all[i];
      while (!e.name.empty() && e.name.back() == ' ') e.name.pop_back();
      const bool text = e.role == ReaderRole::kHeading || e.role == ReaderRole::kParagraph;
      keep[i] = keep[i] || !text || !e.name.empty();
      if (keep[i] && e.parent >= 0) keep[e.parent] = true;
    }
    // Only the child lists are thinned. Dropped elements remain in the array, so parent and child
    // indices need no renumbering, and Walk no longer reaches them.
    for (ReaderElement& e : all) {
      std::vector<int> kept;
      for (int c : e.children)
        if (keep[c]) kept.push_back(c);
      e.children = std::move(kept);
    }
  }

  const Document& doc_;
  const StyleSet& styles_;
  ReaderTree tree_;
  std::vector<int> owner_;     // per node: the element its content goes to
  std::vector<int> counters_;  // per element: a list's next number
  int pictures_ = 0;
};

ReaderTree BuildReaderTree(const Document& doc, const StyleSet& styles) {
  return ReaderTreeBuilder(doc, styles).Run();
}

// The first match in document order; 0 can stand for "not shown" because element 0 is the document
// and never a link.
int ReaderTree::ElementOfLink(int link) const {
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].role == ReaderRole::kLink && elements_[i].link == link)
      return static_cast<int>(i);
  return 0;
}

std::u16string ReaderTree::Text() const {
  std::u16string text;
  int lastCell = -1;
  Walk([&](int i, int) {
    const ReaderElement& e = elements_[i];
    const bool cell = e.role == ReaderRole::kCell || e.role == ReaderRole::kHeaderCell;
    // A new row forgets the last cell, so its first cell starts on a new line. After a table
    // nested in a cell, the next outer cell does so too.
    if (e.role == ReaderRole::kRow) lastCell = -1;
    // The text of links and pictures is already in the name of their holder and would be read
    // twice.
    if (e.name.empty() || e.role == ReaderRole::kLink || e.role == ReaderRole::kPicture ||
        e.role == ReaderRole::kDocument)
      return;
    // Cells "A" and "B" of one row give "A", a tab, "B". An empty cell returned above and adds no
    // tab.
    if (!text.empty())
      text += cell && lastCell >= 0 && elements_[lastCell].parent == e.parent ? u"\t" : u"\r\n";
    text += e.name;
    if (cell) lastCell = i;
  });
  return text;
}

}  // namespace kolomir::html
