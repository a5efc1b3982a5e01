/*
 * Computes one style per node in a single pass by index, the body first. An element starts from a
 * copy of its parent's style, then takes the defaults of its tag, its presentational attributes
 * and its style attribute, each step able to override the one before. This needs every parent to
 * be finished before its children, which the order of node creation gives. Styles refer to fonts
 * and links by index into set_, and Intern keeps equal fonts under one index. baseStep_ is carried
 * along the pass, so the result also depends on page order.
 */
#include "html/style.h"

#include <algorithm>
#include <unordered_map>

#include "html/values.h"

namespace kolomir::html {
namespace {

// Font tag sizes 1..7 and heading sizes for a 16 px default; scaled for other defaults.
constexpr int kStepPx[8] = {0, 10, 13, 16, 18, 24, 32, 48};
constexpr int kHeadingPx[6] = {32, 24, 19, 16, 13, 11};

// Relies on kH1 to kH6 standing together and in order in the Tag enum, as does the lookup in
// kHeadingPx.
bool IsHeading(Tag tag) {
  return tag >= Tag::kH1 && tag <= Tag::kH6;
}

// Table is not in this list, so its align attribute does not become the text alignment of its
// cells.
bool TakesAlignAttribute(Tag tag) {
  return tag == Tag::kP || tag == Tag::kDiv || IsHeading(tag) || tag == Tag::kTd ||
         tag == Tag::kTh || tag == Tag::kTr || tag == Tag::kCaption;
}

// The one-letter types are compared exactly, because "a" and "A" mean different numbering; the
// words may be in any case.
std::optional<ListType> ListTypeOf(std::u16string_view value) {
  if (value == u"1") return ListType::kDecimal;
  if (value == u"a") return ListType::kLowerAlpha;
  if (value == u"A") return ListType::kUpperAlpha;
  if (value == u"i") return ListType::kLowerRoman;
  if (value == u"I") return ListType::kUpperRoman;
  if (EqualsIgnoreCase(value, "disc")) return ListType::kDisc;
  if (EqualsIgnoreCase(value, "circle")) return ListType::kCircle;
  if (EqualsIgnoreCase(value, "square")) return ListType::kSquare;
  return std::nullopt;
}

class StyleComputer {
 public:
  StyleComputer(const Document& doc, const PageSettings& settings)
      : doc_(doc), settings_(settings) {}

  StyleSet Run() {
    const auto& nodes = doc_.Nodes();
    // Sized once up front, so the references to a parent's or a row's style stay valid while the
    // other entries are filled in.
    set_.styles.resize(nodes.size());
    Body();
    for (size_t i = 1; i < nodes.size(); ++i) {
      if (nodes[i].tag == Tag::kText) {
        set_.styles[i] = set_.styles[nodes[i].parent];
      } else {
        Element(static_cast<int>(i));
      }
    }
    // Moves the result out, so Run can be called only once on a computer.
    return std::move(set_);
  }

 private:
  // Steps are clamped to 1..7, so entry 0 of the table is never read. With a default of 20 px,
  // step 5 gives 24 * 20 / 16 = 30 px; the division drops any fraction.
  int StepPx(int step) const {
    return kStepPx[std::clamp(step, 1, 7)] * settings_.defFontSizePx / 16;
  }

  int Intern(const FontSpec& font) {
    std::u16string key = font.face;
    key += static_cast<char16_t>(0);
    key += static_cast<char16_t>(font.sizePx);
    // Packs the four switches into one character: bold and underlined is 1 | 4 = 5. Every field of
    // the font that affects drawing must be in the key, or two different fonts would share an
    // index.
    key += static_cast<char16_t>(font.bold | font.italic << 1 | font.underline << 2 |
                                 font.strike << 3);
    // The index offered is the current size of fonts, so it is right only because the push below
    // follows at once when the key is new.
    auto [it, added] = fontIndex_.try_emplace(key, static_cast<int>(set_.fonts.size()));
    if (added) set_.fonts.push_back(font);
    return it->second;
  }

  const std::u16string* Attr(int node, std::string_view name) const {
    const Attribute* a = doc_.Find(node, name);
    return a ? &a->value : nullptr;
  }

  void Body() {
    Style style;
    FontSpec font{settings_.defFontName, StepPx(3)};
    style.color = settings_.defText;
    linkColor_ = settings_.defLink;
    if (auto* v = Attr(Document::kBody, "text")) style.color = ParseColor(*v).value_or(style.color);
    if (auto* v = Attr(Document::kBody, "link")) linkColor_ = ParseColor(*v).value_or(linkColor_);
    if (auto* v = Attr(Document::kBody, "bgcolor")) {
      if (auto c = ParseColor(*v)) {
        set_.background = *c;
        set_.hasBackground = true;
      }
    }
    if (auto* v = Attr(Document::kBody, "style")) ApplyStyleAttribute(*v, font.sizePx, style, font);
    // The body's background belongs to the whole page: it moves to the set and is taken off the
    // body's own style. Coming after the attributes, one from the style attribute replaces
    // bgcolor.
    if (style.hasBackground) {
      set_.background = style.background;
      set_.hasBackground = true;
      style.hasBackground = false;
    }
    style.font = Intern(font);
    set_.styles[Document::kBody] = style;
  }

  void TagDefaults(int node, Tag tag, Style& style, FontSpec& font);
  void Attributes(int node, Tag tag, Style& style, FontSpec& font);

  void Element(int node) {
    const Node& n = doc_.At(node);
    const Style& parent = set_.styles[n.parent];
    Style style = parent;
    // Everything else is inherited through the copy; a background is not, and a cell fetches its
    // row's in TagDefaults.
    style.hasBackground = false;
    FontSpec font = set_.fonts[parent.font];
    TagDefaults(node, n.tag, style, font);
    Attributes(node, n.tag, style, font);
    if (auto* v = Attr(node, "style"))
      ApplyStyleAttribute(*v, set_.fonts[parent.font].sizePx, style, font);
    // Interned only now, when the font is final, so that intermediate states leave no entries in
    // fonts.
    style.font = Intern(font);
    set_.styles[node] = style;
  }

  const Document& doc_;
  const PageSettings& settings_;
  StyleSet set_;
  std::unordered_map<std::u16string, int> fontIndex_;
  Color linkColor_;
  int baseStep_ = 3;  // moved by basefont
};

void StyleComputer::TagDefaults(int node, Tag tag, Style& style, FontSpec& font) {
  switch (tag) {
    case Tag::kB:
    case Tag::kStrong:
      font.bold = true;
      break;
    case Tag::kTh:
      font.bold = true;
      style.align = Align::kCenter;
      break;
    case Tag::kI:
    case Tag::kEm:
    case Tag::kCite:
    case Tag::kDfn:
    case Tag::kVar:
    case Tag::kAddress:
      font.italic = true;
      break;
    case Tag::kU:
    case Tag::kIns:
      font.underline = true;
      break;
    case Tag::kS:
    case Tag::kStrike:
    case Tag::kDel:
      font.strike = true;
      break;
    case Tag::kTt:
    case Tag::kCode:
    case Tag::kKbd:
    case Tag::kSamp:
      font.face = settings_.defPreFontName;
      break;
    case Tag::kPre:
    case Tag::kXmp:
    case Tag::kListing:
    case Tag::kPlaintext:
      font.face = settings_.defPreFontName;
      style.whiteSpace = WhiteSpace::kPre;
      break;
    case Tag::kBig:
    case Tag::kSmall:
    case Tag::kSub:
    case Tag::kSup:
      // Sub and sup shrink the text like small does. From step 3 at a 16 px default, big gives
      // step 4 and 18 px, small gives step 2 and 13 px.
      style.sizeStep =
          static_cast<uint8_t>(std::clamp(style.sizeStep + (tag == Tag::kBig ? 1 : -1), 1, 7));
      font.sizePx = StepPx(style.sizeStep);
      break;
    case Tag::kNobr:
      style.whiteSpace = WhiteSpace::kNowrap;
      break;
    case Tag::kCenter:
      style.align = Align::kCenter;
      break;
    case Tag::kTable:
      style.align = Align::kLeft;
      break;  // cells do not inherit the table's place
    case Tag::kUl:
    case Tag::kMenu:
    case Tag::kDir:
      // Only ul, menu and dir add to the depth, so an ol in between does not change the bullet.
      // The limit of 250 keeps the count inside its uint8_t.
      style.listDepth = static_cast<uint8_t>(std::min(style.listDepth + 1, 250));
      style.listType = style.listDepth == 1   ? ListType::kDisc
                       : style.listDepth == 2 ? ListType::kCircle
                                              : ListType::kSquare;
      break;
    case Tag::kOl:
      style.listType = ListType::kDecimal;
      break;
    case Tag::kTd: {
      // The parent is the row, because the tree builder puts each cell straight under a tr. The
      // row's style is complete by now, its bgcolor included.
      const Style& row = set_.styles[doc_.At(node).parent];
      style.hasBackground = row.hasBackground;
      style.background = row.background;
      break;
    }
    default:
      if (IsHeading(tag)) {
        font.bold = true;
        // H2 has offset 1 and gets 24 px at a 16 px default, 30 px at 20.
        font.sizePx = kHeadingPx[static_cast<int>(tag) - static_cast<int>(Tag::kH1)] *
                      settings_.defFontSizePx / 16;
      }
  }
  // A th needs the row's background as well; the kTd case touches neither the bold font nor the
  // centring set above.
  if (tag == Tag::kTh) TagDefaults(node, Tag::kTd, style, font);
}

void StyleComputer::Attributes(int node, Tag tag, Style& style, FontSpec& font) {
  if (TakesAlignAttribute(tag)) {
    if (auto* v = Attr(node, "align")) {
      if (EqualsIgnoreCase(*v, "center") || EqualsIgnoreCase(*v, "middle"))
        style.align = Align::kCenter;
      if (EqualsIgnoreCase(*v, "right")) style.align = Align::kRight;
      if (EqualsIgnoreCase(*v, "left") || EqualsIgnoreCase(*v, "justify"))
        style.align = Align::kLeft;
    }
  }
  if (tag == Tag::kFont || tag == Tag::kBasefont) {
    if (auto* v = Attr(node, "face")) {
      // Only the first name of a comma-separated list is used. Without a comma, find gives npos
      // and substr takes the whole value.
      std::u16string_view face = Trim(std::u16string_view(*v).substr(0, v->find(',')));
      if (!face.empty()) font.face = face;
    }
    if (auto* v = Attr(node, "size")) {
      std::u16string_view size = Trim(*v);
      if (auto n = ParseInt(size)) {
        bool relative = !size.empty() && (size[0] == '+' || size[0] == '-');
        // A sign makes the size relative to the base step: "+2" on base 3 is step 5, while "2" is
        // step 2. The clamp makes "+9" step 7.
        int step = std::clamp(relative ? baseStep_ + *n : *n, 1, 7);
        // Font tags further down the page count their relative sizes from here; elements already
        // computed keep theirs.
        if (tag == Tag::kBasefont) baseStep_ = step;
        style.sizeStep = static_cast<uint8_t>(step);
        font.sizePx = StepPx(step);
      }
    }
    if (auto* v = Attr(node, "color")) style.color = ParseColor(*v).value_or(style.color);
  }
  if (tag == Tag::kA) {
    if (const Attribute* href = doc_.Find(node, "href")) {
      // Elements inside the link inherit this index through the style copy. Each a with an href
      // gets an entry of its own, even when two lead to the same target.
      style.link = static_cast<int>(set_.links.size());
      set_.links.push_back(LinkTarget(*href));
      style.color = linkColor_;
      font.underline = true;
    }
  }
  if (auto* v = Attr(node, "bgcolor")) {
    if (auto c = ParseColor(*v)) {
      style.background = *c;
      style.hasBackground = true;
    }
  }
  if ((tag == Tag::kTd || tag == Tag::kTh) && doc_.Find(node, "nowrap"))
    style.whiteSpace = WhiteSpace::kNowrap;
  if (tag == Tag::kUl || tag == Tag::kOl || tag == Tag::kLi || tag == Tag::kMenu ||
      tag == Tag::kDir) {
    if (auto* v = Attr(node, "type"))
      style.listType = ListTypeOf(Trim(*v)).value_or(style.listType);
  }
}

}  // namespace

StyleSet ComputeStyles(const Document& doc, const PageSettings& settings) {
  return StyleComputer(doc, settings).Run();
}

}  // namespace kolomir::html
