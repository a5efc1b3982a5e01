/*
 * Works out what each form control is and the text it shows, straight from the document tree and
 * its attributes. ControlKindOf classifies a node, and ControlText takes that kind to choose
 * between an element's own text, a select's options and the value attribute. Selects and element
 * text are walked with NextInside, which keeps to the subtree it is given. Nothing is cached, so
 * each call reads the document afresh.
 */
#include "html/page/form_fields.h"

#include <algorithm>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxAreaText = 100000;  // more never shows in a text area's rows

// The next node of the subtree of root in document order, kNoNode after its last.
int NextInside(const Document& doc, int node, int root, bool descend) {
  // With descend false the node's children are passed over. The climb looks for an ancestor with a
  // next sibling and stops at root, so root's own siblings are not reached; node must lie within
  // root.
  if (descend && doc.FirstChild(node) != kNoNode) return doc.FirstChild(node);
  while (node != root && doc.At(node).next == kNoNode) node = doc.At(node).parent;
  return node == root ? kNoNode : doc.At(node).next;
}

// The last character of out decides whether a blank is added, so blanks also collapse across
// calls: "a " then " b" gives "a b". No-break spaces become plain ones but are each kept.
void AppendCollapsed(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    if (out.size() >= kMaxControlText) return;
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f')
      out += c == 0xA0 ? u' ' : c;
    else if (!out.empty() && out.back() != ' ')
      out += u' ';
  }
}

std::u16string Trimmed(std::u16string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

bool IsFormControl(Tag tag) {
  return tag == Tag::kInput || tag == Tag::kSelect || tag == Tag::kTextarea || tag == Tag::kButton;
}

ControlKind ControlKindOf(const Document& doc, int node) {
  const Tag tag = doc.At(node).tag;
  if (tag == Tag::kButton) return ControlKind::kButton;
  if (tag == Tag::kTextarea) return ControlKind::kTextarea;
  if (tag == Tag::kSelect)
    return ListRows(doc, node) > 1 ? ControlKind::kListBox : ControlKind::kSelect;
  std::optional<Attribute> type = doc.Find(node, "type");
  std::u16string_view t = type ? Trim(type->value) : u"";
  // In the order of ControlKind up to kImage.
  static constexpr const char* kTypes[] = {"hidden", "text", "password", "checkbox", "radio",
                                           "submit", "file", "image",    "reset",    "button"};
  // The index doubles as the enum value up to "image" (7), so kTypes and ControlKind must change
  // together; "reset" and "button" share kButton.
  for (int i = 0; i < 10; ++i) {
    if (!EqualsIgnoreCase(t, kTypes[i])) continue;
    return i >= 8 ? ControlKind::kButton : static_cast<ControlKind>(i);
  }
  return ControlKind::kText;
}

int NextOption(const Document& doc, int select, int option) {
  int n = option == kNoNode ? doc.FirstChild(select) : NextInside(doc, option, select, false);
  // Only option groups are entered; the contents of options and other elements are skipped.
  while (n != kNoNode && doc.At(n).tag != Tag::kOption)
    n = NextInside(doc, n, select, doc.At(n).tag == Tag::kOptgroup);
  return n;
}

std::u16string CollapsedText(const Document& doc, int node) {
  std::u16string out;
  for (int n = doc.FirstChild(node); n != kNoNode && out.size() < kMaxControlText;
       n = NextInside(doc, n, node, true)) {
    if (doc.At(n).tag == Tag::kText) AppendCollapsed(out, doc.TextOf(n));
  }
  return Trimmed(std::move(out));
}

std::u16string OptionText(const Document& doc, int option) {
  std::optional<Attribute> label = doc.Find(option, "label");
  if (!label) return CollapsedText(doc, option);
  std::u16string out;
  AppendCollapsed(out, label->value);
  return Trimmed(std::move(out));
}

std::u16string ControlText(const Document& doc, int node, ControlKind kind) {
  if (doc.At(node).tag == Tag::kButton) return CollapsedText(doc, node);
  std::u16string text;
  if (kind == ControlKind::kTextarea) {
    size_t lineStart = 0;
    for (int n = doc.FirstChild(node); n != kNoNode; n = doc.At(n).next) {
      if (doc.At(n).tag != Tag::kText) continue;
      for (char16_t c : doc.TextOf(n)) {
        if (text.size() >= kMaxAreaText) return text;
        // Dropping these turns "\r\n" into a single "\n".
        if (c == '\r') continue;
        if (c == '\t') {
          // At column 3 this adds 5 blanks, at column 8 a full 8.
          text.append(8 - (text.size() - lineStart) % 8, u' ');
        } else {
          text += c;
          if (c == '\n') lineStart = text.size();
        }
      }
    }
    return text;
  }
  if (kind == ControlKind::kSelect || kind == ControlKind::kListBox) {
    int shown = kNoNode;
    for (int n = NextOption(doc, node, kNoNode); n != kNoNode; n = NextOption(doc, node, n)) {
      // The first chosen option wins; a list box with none gives empty text.
      if (IsChecked(doc, n)) return OptionText(doc, n);
      if (shown == kNoNode && kind == ControlKind::kSelect) shown = n;
    }
    return shown == kNoNode ? text : OptionText(doc, shown);
  }
  // A value that is present but empty still counts, so the default labels below are not used.
  if (std::optional<Attribute> value = doc.Find(node, "value")) {
    for (char16_t c : value->value.substr(0, kMaxControlText))
      if (c != '\r' && c != '\n') text += c;  // a one-line field drops line breaks
    return text;
  }
  if (kind == ControlKind::kFile) return u"Choose File";
  if (kind != ControlKind::kButton) return text;
  std::optional<Attribute> type = doc.Find(node, "type");
  if (type && EqualsIgnoreCase(Trim(type->value), "submit")) return u"Submit";
  if (type && EqualsIgnoreCase(Trim(type->value), "reset")) return u"Reset";
  return text;
}

bool IsChecked(const Document& doc, int node) {
  // Presence alone decides: checked="false" is checked too.
  return doc.Find(node, doc.At(node).tag == Tag::kOption ? "selected" : "checked").has_value();
}

int CountOf(const Document& doc, int node, std::string_view name, int fallback) {
  std::optional<Attribute> a = doc.Find(node, name);
  // Unreadable, zero and negative counts end in the fallback; 5000 becomes 1000.
  const int n = a ? ParseInt(a->value).value_or(0) : 0;
  return n > 0 ? std::min(n, 1000) : fallback;
}

int ListRows(const Document& doc, int node) {
  const int rows = CountOf(doc, node, "size", 0);
  // A multiple select with size 1 also gets 4 rows, which makes it a list box in ControlKindOf.
  return rows <= 1 && doc.Find(node, "multiple") ? 4 : rows;
}

}  // namespace kolomir::html
