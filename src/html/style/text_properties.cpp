// The text properties a style sheet gives: how the element is displayed, how blanks and lines
// of its text are kept, the spacing and case of its letters, how far it stands above the
// baseline, and the markers of its list items.
#include <algorithm>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Keyword tables: the names one after another, each ended by a zero, and their values.
constexpr uint8_t kAs(Display d) {
  return static_cast<uint8_t>(static_cast<uint8_t>(d) + 1);
}

// Inline boxes are laid out as inline content, flex and grid containers as blocks; the parts of
// a table only on the elements of a table (style.cpp).
constexpr char kDisplayNames[] =
    "inline\0inline-block\0inline-flex\0inline-grid\0contents\0block\0flex\0grid\0flow-root\0"
    "list-item\0table\0inline-table\0table-row\0table-row-group\0table-header-group\0"
    "table-footer-group\0table-cell\0table-caption\0";
constexpr uint8_t kDisplays[] = {
    kAs(Display::kInline), kAs(Display::kInline),   kAs(Display::kInline), kAs(Display::kInline),
    kAs(Display::kInline), kAs(Display::kBlock),    kAs(Display::kBlock),  kAs(Display::kBlock),
    kAs(Display::kBlock),  kAs(Display::kListItem), kAs(Display::kTable),  kAs(Display::kTable),
    kAs(Display::kRow),    kAs(Display::kRow),      kAs(Display::kRow),    kAs(Display::kRow),
    kAs(Display::kCell),   kAs(Display::kCaption),
};

using enum WhiteSpace;
constexpr char kWhiteSpaceNames[] = "normal\0pre\0nowrap\0pre-wrap\0break-spaces\0pre-line\0";
constexpr WhiteSpace kWhiteSpaces[] = {kNormal, kPre, kNowrap, kPreWrap, kPreWrap, kPreLine};

constexpr char kTransformNames[] = "none\0uppercase\0lowercase\0capitalize\0";

constexpr char kListTypeNames[] =
    "disc\0circle\0square\0decimal\0decimal-leading-zero\0lower-alpha\0lower-latin\0"
    "upper-alpha\0upper-latin\0lower-roman\0upper-roman\0none\0";
constexpr ListType kListTypes[] = {
    ListType::kDisc,       ListType::kCircle,     ListType::kSquare,     ListType::kDecimal,
    ListType::kDecimal,    ListType::kLowerAlpha, ListType::kLowerAlpha, ListType::kUpperAlpha,
    ListType::kUpperAlpha, ListType::kLowerRoman, ListType::kUpperRoman, ListType::kNone,
};

// Keywords a line of text is placed by; top and bottom as the text's own top and bottom.
constexpr char kVerticalNames[] =
    "baseline\0sub\0super\0middle\0text-top\0top\0text-bottom\0bottom\0";
constexpr int8_t kVerticals[] = {0,
                                 kAlignSub,
                                 kAlignSuper,
                                 kAlignMiddle,
                                 kAlignTextTop,
                                 kAlignTextTop,
                                 kAlignTextBottom,
                                 kAlignTextBottom};

// The index of the value's name in the table, or -1.
int Find(const char* names, std::u16string_view value) {
  for (int i = 0; *names; ++i) {
    std::string_view name(names);
    if (EqualsIgnoreCase(value, name)) return i;
    names += name.size() + 1;
  }
  return -1;
}

// list-style: [type] [position] [image], in any order; only the type is drawn.
int ListStyleType(std::u16string_view value) {
  int type = -1;
  while (!value.empty()) {
    size_t end = std::min(value.find_first_of(u" \t\n"), value.size());
    if (int t = Find(kListTypeNames, value.substr(0, end)); t >= 0) type = t;
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return type;
}

}  // namespace

void ApplyTextProperty(const Declaration& d, Style& style, FontDescription& font) {
  std::u16string_view value = d.value;
  const Property p = d.property;
  int k;
  if (p == Property::kDisplay) {
    if (EqualsIgnoreCase(value, "none")) {
      style.hidden = true;
    } else if ((k = Find(kDisplayNames, value)) >= 0) {
      style.hidden = false;
      style.display = kDisplays[k];
    }
  } else if (p == Property::kWhiteSpace) {
    if ((k = Find(kWhiteSpaceNames, value)) >= 0) style.whiteSpace = kWhiteSpaces[k];
  } else if (p == Property::kTextTransform) {
    if ((k = Find(kTransformNames, value)) >= 0)
      style.textTransform = static_cast<TextTransform>(k);
  } else if (p == Property::kLetterSpacing) {
    if (EqualsIgnoreCase(value, "normal")) {
      font.letterSpacing = 0;
    } else if (auto px = CssLengthPx(value, font.sizePx, 0)) {
      font.letterSpacing = static_cast<int8_t>(std::clamp(*px, -20, 100));
    }
  } else if (p == Property::kVerticalAlign) {
    if ((k = Find(kVerticalNames, value)) >= 0) {
      style.verticalAlign = kVerticals[k];
    } else if (auto px = CssLengthPx(value, font.sizePx, font.sizePx)) {
      // A percentage is of the line, taken as the font's size.
      style.verticalAlign = static_cast<int8_t>(std::clamp(*px, -100, 100));
    }
  } else if ((k = p == Property::kListStyle ? ListStyleType(value) : Find(kListTypeNames, value)) >=
             0) {
    style.listType = kListTypes[k];  // list-style-type, list-style
  }
}

}  // namespace kolomir::html
