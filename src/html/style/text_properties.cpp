// The text properties a style sheet gives: how the element is displayed, how blanks and lines
// of its text are kept, the spacing and case of its letters, how far it stands above the
// baseline, and the markers of its list items.
#include <algorithm>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

struct Keyword {
  const char* name;
  uint8_t value;
};

constexpr uint8_t kAs(Display d) {
  return static_cast<uint8_t>(static_cast<uint8_t>(d) + 1);
}

// Inline boxes are laid out as inline content, flex and grid containers as blocks; the parts of
// a table only on the elements of a table (style.cpp).
constexpr Keyword kDisplays[] = {
    {"inline", kAs(Display::kInline)},
    {"inline-block", kAs(Display::kInline)},
    {"inline-flex", kAs(Display::kInline)},
    {"inline-grid", kAs(Display::kInline)},
    {"contents", kAs(Display::kInline)},
    {"block", kAs(Display::kBlock)},
    {"flex", kAs(Display::kBlock)},
    {"grid", kAs(Display::kBlock)},
    {"flow-root", kAs(Display::kBlock)},
    {"list-item", kAs(Display::kListItem)},
    {"table", kAs(Display::kTable)},
    {"inline-table", kAs(Display::kTable)},
    {"table-row", kAs(Display::kRow)},
    {"table-row-group", kAs(Display::kRow)},
    {"table-header-group", kAs(Display::kRow)},
    {"table-footer-group", kAs(Display::kRow)},
    {"table-cell", kAs(Display::kCell)},
    {"table-caption", kAs(Display::kCaption)},
    {nullptr, 0},
};

constexpr Keyword kWhiteSpaces[] = {
    {"normal", static_cast<uint8_t>(WhiteSpace::kNormal)},
    {"pre", static_cast<uint8_t>(WhiteSpace::kPre)},
    {"nowrap", static_cast<uint8_t>(WhiteSpace::kNowrap)},
    {"pre-wrap", static_cast<uint8_t>(WhiteSpace::kPreWrap)},
    {"break-spaces", static_cast<uint8_t>(WhiteSpace::kPreWrap)},
    {"pre-line", static_cast<uint8_t>(WhiteSpace::kPreLine)},
    {nullptr, 0},
};

constexpr Keyword kTransforms[] = {
    {"none", static_cast<uint8_t>(TextTransform::kNone)},
    {"uppercase", static_cast<uint8_t>(TextTransform::kUppercase)},
    {"lowercase", static_cast<uint8_t>(TextTransform::kLowercase)},
    {"capitalize", static_cast<uint8_t>(TextTransform::kCapitalize)},
    {nullptr, 0},
};

constexpr Keyword kListTypes[] = {
    {"disc", static_cast<uint8_t>(ListType::kDisc)},
    {"circle", static_cast<uint8_t>(ListType::kCircle)},
    {"square", static_cast<uint8_t>(ListType::kSquare)},
    {"decimal", static_cast<uint8_t>(ListType::kDecimal)},
    {"decimal-leading-zero", static_cast<uint8_t>(ListType::kDecimal)},
    {"lower-alpha", static_cast<uint8_t>(ListType::kLowerAlpha)},
    {"lower-latin", static_cast<uint8_t>(ListType::kLowerAlpha)},
    {"upper-alpha", static_cast<uint8_t>(ListType::kUpperAlpha)},
    {"upper-latin", static_cast<uint8_t>(ListType::kUpperAlpha)},
    {"lower-roman", static_cast<uint8_t>(ListType::kLowerRoman)},
    {"upper-roman", static_cast<uint8_t>(ListType::kUpperRoman)},
    {"none", static_cast<uint8_t>(ListType::kNone)},
    {nullptr, 0},
};

// Keywords a line of text is placed by; top and bottom as the text's own top and bottom.
constexpr Keyword kVerticals[] = {
    {"baseline", 0},
    {"sub", kAlignSub},
    {"super", kAlignSuper},
    {"middle", kAlignMiddle},
    {"text-top", kAlignTextTop},
    {"top", kAlignTextTop},
    {"text-bottom", kAlignTextBottom},
    {"bottom", kAlignTextBottom},
    {nullptr, 0},
};

std::optional<uint8_t> Find(const Keyword* table, std::u16string_view value) {
  for (; table->name; ++table) {
    if (EqualsIgnoreCase(value, table->name)) return table->value;
  }
  return std::nullopt;
}

// list-style: [type] [position] [image], in any order; only the type is drawn.
std::optional<uint8_t> ListStyleType(std::u16string_view value) {
  std::optional<uint8_t> type;
  while (!value.empty()) {
    size_t end = std::min(value.find_first_of(u" \t\n"), value.size());
    if (auto t = Find(kListTypes, value.substr(0, end))) type = t;
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return type;
}

}  // namespace

void ApplyTextProperty(const Declaration& d, Style& style, FontDescription& font) {
  std::u16string_view value = d.value;
  switch (d.property) {
    case Property::kDisplay:
      if (EqualsIgnoreCase(value, "none")) {
        style.hidden = true;
      } else if (auto display = Find(kDisplays, value)) {
        style.hidden = false;
        style.display = *display;
      }
      return;
    case Property::kWhiteSpace:
      if (auto mode = Find(kWhiteSpaces, value)) style.whiteSpace = static_cast<WhiteSpace>(*mode);
      return;
    case Property::kTextTransform:
      if (auto t = Find(kTransforms, value)) style.textTransform = static_cast<TextTransform>(*t);
      return;
    case Property::kLetterSpacing:
      if (EqualsIgnoreCase(value, "normal")) {
        font.letterSpacing = 0;
      } else if (auto px = CssLengthPx(value, font.sizePx, 0)) {
        font.letterSpacing = static_cast<int8_t>(std::clamp(*px, -20, 100));
      }
      return;
    case Property::kVerticalAlign:
      if (auto keyword = Find(kVerticals, value)) {
        style.verticalAlign = static_cast<int8_t>(*keyword);
        return;
      }
      // A percentage is of the line, taken as the font's size.
      if (auto px = CssLengthPx(value, font.sizePx, font.sizePx))
        style.verticalAlign = static_cast<int8_t>(std::clamp(*px, -100, 100));
      return;
    case Property::kListStyleType:
      if (auto type = Find(kListTypes, value)) style.listType = static_cast<ListType>(*type);
      return;
    case Property::kListStyle:
      if (auto type = ListStyleType(value)) style.listType = static_cast<ListType>(*type);
      return;
    default:
      return;
  }
}

}  // namespace kolomir::html
