#include "html/page/form_fields.h"

#include <algorithm>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The next node of the subtree of root in document order, kNoNode after its last.
int NextInside(const Document& doc, int node, int root, bool descend) {
  if (descend && doc.FirstChild(node) != kNoNode) return doc.FirstChild(node);
  while (node != root && doc.At(node).next == kNoNode) node = doc.At(node).parent;
  return node == root ? kNoNode : doc.At(node).next;
}

std::u16string Collapse(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (out.size() >= kMaxControlText) break;
    if (!IsBlank(c))
      out += c == 0xA0 ? u' ' : c;
    else if (!out.empty() && out.back() != ' ')
      out += u' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool IsFormControl(Tag tag) {
  return tag == Tag::kInput || tag == Tag::kSelect || tag == Tag::kTextarea ||
         tag == Tag::kButton;
}

ControlKind ControlKindOf(const Document& doc, int node) {
  const Tag tag = doc.At(node).tag;
  if (tag == Tag::kButton) return ControlKind::kButton;
  if (tag == Tag::kTextarea) return ControlKind::kTextarea;
  if (tag == Tag::kSelect) {
    return ListRows(doc, node) > 1 ? ControlKind::kListBox : ControlKind::kSelect;
  }
  std::optional<Attribute> type = doc.Find(node, "type");
  std::u16string_view t = type ? Trim(type->value) : u"";
  struct Name {
    const char* name;
    ControlKind kind;
  };
  static constexpr Name kTypes[] = {
      {"hidden", ControlKind::kNone},       {"password", ControlKind::kPassword},
      {"checkbox", ControlKind::kCheckbox}, {"radio", ControlKind::kRadio},
      {"submit", ControlKind::kButton},     {"reset", ControlKind::kButton},
      {"button", ControlKind::kButton},     {"file", ControlKind::kFile},
      {"image", ControlKind::kImage},
  };
  for (const Name& n : kTypes)
    if (EqualsIgnoreCase(t, n.name)) return n.kind;
  return ControlKind::kText;
}

std::u16string CollapsedText(const Document& doc, int node) {
  std::u16string all;
  for (int n = doc.FirstChild(node); n != kNoNode && all.size() < 2 * kMaxControlText;
       n = NextInside(doc, n, node, true)) {
    if (doc.At(n).tag == Tag::kText) all += doc.TextOf(n).substr(0, 2 * kMaxControlText);
  }
  return Collapse(all);
}

std::vector<ControlOption> OptionsOf(const Document& doc, int select) {
  std::vector<ControlOption> options;
  for (int n = doc.FirstChild(select); n != kNoNode;) {
    const Tag tag = doc.At(n).tag;
    if (tag == Tag::kOption) {
      std::optional<Attribute> label = doc.Find(n, "label");
      options.push_back({label ? Collapse(label->value) : CollapsedText(doc, n),
                         doc.Find(n, "selected").has_value()});
    }
    n = NextInside(doc, n, select, tag == Tag::kOptgroup);
  }
  return options;
}

std::u16string ControlText(const Document& doc, int node, ControlKind kind) {
  const Tag tag = doc.At(node).tag;
  if (tag == Tag::kButton) return CollapsedText(doc, node);
  if (kind == ControlKind::kTextarea) {
    std::u16string text;
    for (int n = doc.FirstChild(node); n != kNoNode; n = doc.At(n).next)
      if (doc.At(n).tag == Tag::kText) text += doc.TextOf(n);
    return text;
  }
  if (kind == ControlKind::kSelect) {
    std::vector<ControlOption> options = OptionsOf(doc, node);
    auto chosen = std::find_if(options.begin(), options.end(),
                               [](const ControlOption& o) { return o.selected; });
    if (chosen != options.end()) return chosen->text;
    return options.empty() ? std::u16string() : options.front().text;
  }
  std::optional<Attribute> value = doc.Find(node, "value");
  if (value) {
    std::u16string text;
    for (char16_t c : value->value.substr(0, kMaxControlText))
      if (c != '\r' && c != '\n') text += c;  // a one-line field drops line breaks
    return text;
  }
  if (kind != ControlKind::kButton) return {};
  std::optional<Attribute> type = doc.Find(node, "type");
  if (type && EqualsIgnoreCase(Trim(type->value), "submit")) return u"Submit";
  if (type && EqualsIgnoreCase(Trim(type->value), "reset")) return u"Reset";
  return {};
}

bool IsChecked(const Document& doc, int node) {
  return doc.Find(node, "checked").has_value();
}

int LegendOf(const Document& doc, int fieldset) {
  if (doc.At(fieldset).tag != Tag::kFieldset) return kNoNode;
  for (int child = doc.FirstChild(fieldset); child != kNoNode; child = doc.At(child).next)
    if (doc.At(child).tag == Tag::kLegend) return child;
  return kNoNode;
}

int ListRows(const Document& doc, int node) {
  std::optional<Attribute> size = doc.Find(node, "size");
  int rows = size ? std::clamp(ParseInt(size->value).value_or(0), 0, 1000) : 0;
  if (rows <= 1 && doc.Find(node, "multiple")) return 4;
  return rows;
}

}  // namespace kolomir::html
