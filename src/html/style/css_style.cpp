// Declarations: "name: value; ..." pairs, the properties the engine draws. Shared by the style
// attribute and style sheets.
#include <algorithm>
#include <cmath>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Pixels for the names in kSizeNames at the same index; the two arrays must keep the same length
// and order.
constexpr int kSizeKeywords[] = {9, 10, 13, 16, 18, 24, 32};
constexpr std::string_view kSizeNames[] = {"xx-small", "x-small", "small",   "medium",
                                           "large",    "x-large", "xx-large"};
constexpr size_t kMaxDeclarations = 64;  // per block; real ones hold a dozen
constexpr int kMaxLength = 100000;
// Small enough for the int16_t fields of Style that hold clamped margins and indents.
constexpr int kMaxMargin = 1000;

struct PropertyName {
  std::string_view name;
  Property property;
};

// Both background names share one value, so whichever comes later in a block overrides the colour
// set by the other.
constexpr PropertyName kProperties[] = {
    {"color", Property::kColor},
    {"background", Property::kBackground},
    {"background-color", Property::kBackground},
    {"font", Property::kFont},
    {"font-family", Property::kFontFamily},
    {"font-size", Property::kFontSize},
    {"font-weight", Property::kFontWeight},
    {"font-style", Property::kFontStyle},
    {"text-align", Property::kTextAlign},
    {"text-decoration", Property::kTextDecoration},
    {"text-indent", Property::kTextIndent},
    {"display", Property::kDisplay},
    {"margin", Property::kMargin},
    {"margin-top", Property::kMarginTop},
    {"margin-right", Property::kMarginRight},
    {"margin-bottom", Property::kMarginBottom},
    {"margin-left", Property::kMarginLeft},
};

std::optional<Property> PropertyOf(std::u16string_view name) {
  for (const PropertyName& p : kProperties) {
    if (EqualsIgnoreCase(name, p.name)) return p.property;
  }
  return std::nullopt;
}

// The value's words, split at blanks outside quotes.
std::vector<std::u16string_view> Words(std::u16string_view value) {
  // The views point into value, with no copies; ApplyFontShorthand relies on this to turn a word
  // back into an offset.
  std::vector<std::u16string_view> words;
  size_t i = 0;
  while (i < value.size() && words.size() < 16) {
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n')) ++i;
    if (i >= value.size()) break;
    size_t start = i;
    char16_t quote = 0;
    while (i < value.size() &&
           (quote || (value[i] != ' ' && value[i] != '\t' && value[i] != '\n'))) {
      // A quote closes only on its own kind, so an apostrophe inside double quotes is plain text;
      // one left open runs to the end of the value.
      if (value[i] == '"' || value[i] == '\'')
        quote = quote == value[i] ? 0 : (quote ? quote : value[i]);
      ++i;
    }
    words.push_back(value.substr(start, i - start));
  }
  return words;
}

// Relative words, ems and percentages are resolved against the parent's size: for a parent of 16,
// "larger" gives 16 * 6 / 5 = 19 and "smaller" 80 / 6 = 13. Zero and negative sizes count as no
// size.
std::optional<int> FontSizePx(std::u16string_view value, int parentPx) {
  for (size_t i = 0; i < std::size(kSizeNames); ++i) {
    if (EqualsIgnoreCase(value, kSizeNames[i])) return kSizeKeywords[i];
  }
  if (EqualsIgnoreCase(value, "smaller")) return parentPx * 5 / 6;
  if (EqualsIgnoreCase(value, "larger")) return parentPx * 6 / 5;
  std::optional<int> px = CssLengthPx(value, parentPx, parentPx);
  if (!px || *px <= 0) return std::nullopt;
  return px;
}

void ApplyFamily(std::u16string_view value, FontDescription& font) {
  // Only the first name of the list is kept, without its quotes. An empty one leaves font.face as
  // it was.
  std::u16string_view first = Trim(value.substr(0, value.find(',')));
  if (first.size() >= 2 && (first[0] == '"' || first[0] == '\''))
    first = first.substr(1, first.size() - 2);
  if (!first.empty()) font.face = std::u16string(first);
}

// Numeric weights count as bold from 600 up; other values, "normal" and unreadable ones included,
// do not.
bool IsBold(std::u16string_view value) {
  auto weight = ParseInt(value);
  return EqualsIgnoreCase(value, "bold") || EqualsIgnoreCase(value, "bolder") ||
         (weight && *weight >= 600);
}

// font: [style] [variant] [weight] size[/line-height] family
void ApplyFontShorthand(std::u16string_view value, int parentPx, FontDescription& font) {
  std::vector<std::u16string_view> words = Words(value);
  for (size_t i = 0; i < words.size(); ++i) {
    std::u16string_view word = words[i];
    // The line height after the slash is cut off. In "bold 12pt/14pt Arial, serif" the first word
    // is no size and sets bold, "12pt" gives 16 px, and everything from the next word on goes to
    // ApplyFamily.
    std::u16string_view size = word.substr(0, word.find('/'));
    if (auto px = FontSizePx(size, parentPx)) {
      font.sizePx = std::clamp(*px, 4, 200);
      if (i + 1 < words.size()) {
        // The family is taken from value rather than from the word list, so that names with blanks
        // in them stay whole.
        size_t from = words[i + 1].data() - value.data();
        ApplyFamily(value.substr(from), font);
      }
      return;
    }
    if (EqualsIgnoreCase(word, "italic") || EqualsIgnoreCase(word, "oblique")) font.italic = true;
    if (IsBold(word)) font.bold = true;
  }
}

// No result means that the side keeps what it had. Negative margins become 0.
std::optional<int16_t> Margin(std::u16string_view value, int emPx) {
  if (EqualsIgnoreCase(value, "auto")) return int16_t{0};
  if (value.find('%') != std::u16string_view::npos) return std::nullopt;  // no width known here
  std::optional<int> px = CssLengthPx(value, emPx, 0);
  if (!px) return std::nullopt;
  return static_cast<int16_t>(std::clamp(*px, 0, kMaxMargin));
}

// margin: top [right [bottom [left]]], the missing sides copied from their opposites.
void ApplyMargins(std::u16string_view value, int emPx, Style& style) {
  std::vector<std::optional<int16_t>> given;
  for (std::u16string_view word : Words(value)) given.push_back(Margin(word, emPx));
  if (given.empty() || given.size() > 4) return;
  // One row per count of values given, one column per side in the order of sides. "1em 2em" at 16
  // px uses row 1: top and bottom take value 0, 16 px, and right and left take value 1, 32 px. A
  // value that Margin cannot read leaves its sides unchanged.
  constexpr size_t kFrom[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
  int16_t* sides[] = {&style.marginTop, &style.marginRight, &style.marginBottom, &style.marginLeft};
  for (size_t i = 0; i < 4; ++i) {
    if (auto m = given[kFrom[given.size() - 1][i]]) *sides[i] = *m;
  }
}

void ApplyText(const Declaration& d, Style& style, FontDescription& font) {
  std::u16string_view value = d.value;
  if (d.property == Property::kTextAlign) {
    if (EqualsIgnoreCase(value, "center")) style.align = Align::kCenter;
    if (EqualsIgnoreCase(value, "right")) style.align = Align::kRight;
    if (EqualsIgnoreCase(value, "left")) style.align = Align::kLeft;
    if (EqualsIgnoreCase(value, "justify")) style.align = Align::kJustify;
  } else if (d.property == Property::kTextDecoration) {
    std::u16string lower = LowerAscii(value);
    // Both flags are set from the one value, so "none" clears an underline put there earlier, as
    // on a link.
    font.underline = lower.find(u"underline") != std::u16string::npos;
    font.strike = lower.find(u"line-through") != std::u16string::npos;
  } else if (d.property == Property::kTextIndent) {
    // Unlike margins, an indent may be negative; a percentage comes out as 0, since its base is 0
    // here.
    if (auto px = CssLengthPx(value, font.sizePx, 0))
      style.textIndent = static_cast<int16_t>(std::clamp(*px, -kMaxMargin, kMaxMargin));
  } else if (d.property == Property::kDisplay) {
    style.hidden = EqualsIgnoreCase(value, "none");
  }
}

}  // namespace

std::optional<int> CssLengthPx(std::u16string_view text, int emPx, int percentBase) {
  text = Trim(text);
  size_t i = 0;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  double value = 0;
  bool digits = false;
  // The cap keeps a long run of digits finite while staying well beyond the final limit.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true)
    value = std::min(value * 10 + (text[i] - '0'), 1e7);
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (!digits) return std::nullopt;
  std::u16string_view unit = Trim(text.substr(i));
  double px;
  if (unit.empty() || EqualsIgnoreCase(unit, "px"))
    px = value;
  else if (EqualsIgnoreCase(unit, "pt"))
    px = value * 4 / 3;
  else if (EqualsIgnoreCase(unit, "pc"))
    px = value * 16;
  else if (EqualsIgnoreCase(unit, "in"))
    px = value * 96;
  else if (EqualsIgnoreCase(unit, "cm"))
    px = value * 96 / 2.54;
  else if (EqualsIgnoreCase(unit, "mm"))
    px = value * 96 / 25.4;
  else if (EqualsIgnoreCase(unit, "em"))
    px = value * emPx;
  else if (EqualsIgnoreCase(unit, "ex"))
    px = value * emPx / 2;
  else if (unit == u"%")
    px = value * percentBase / 100;
  else
    return std::nullopt;
  // The limit is applied to the magnitude and the sign put back last, so both directions round
  // alike: "-1.5em" at 16 px is 24, then -24.
  px = std::min(std::round(px), static_cast<double>(kMaxLength));
  return static_cast<int>(negative ? -px : px);
}

std::vector<Declaration> ParseDeclarations(std::u16string_view text) {
  std::vector<Declaration> out;
  while (!text.empty() && out.size() < kMaxDeclarations) {
    size_t end = std::min(text.find(';'), text.size());
    std::u16string_view declaration = text.substr(0, end);
    // Cut off before the checks below, so that a declaration they skip is not read again.
    text.remove_prefix(std::min(end + 1, text.size()));
    size_t colon = declaration.find(':');
    if (colon == std::u16string_view::npos) continue;
    std::optional<Property> property = PropertyOf(Trim(declaration.substr(0, colon)));
    if (!property) continue;
    std::u16string_view value = Trim(declaration.substr(colon + 1));
    if (size_t bang = value.find('!'); bang != std::u16string_view::npos)
      value = Trim(value.substr(0, bang));
    out.push_back({*property, std::u16string(value)});
  }
  return out;
}

// Font sizes resolve against parentPx, not the size reached so far, so repeated ones do not pile
// up: under a 16 px parent, "2em" then "150%" ends at 24, not 48. Margins and indents take ems
// from font.sizePx as it stands at that point.
void ApplyDeclaration(const Declaration& d, int parentPx, Style& style, FontDescription& font) {
  std::u16string_view value = d.value;
  switch (d.property) {
    case Property::kColor:
      if (auto c = ParseColor(value)) style.color = *c;
      break;
    case Property::kBackground:
      // Words that are no colour, such as a repeat keyword, are passed over; with several colours
      // the last one counts.
      for (std::u16string_view word : Words(value)) {
        if (auto c = ParseColor(word)) {
          style.background = *c;
          style.hasBackground = true;
        }
      }
      break;
    case Property::kFont:
      ApplyFontShorthand(value, parentPx, font);
      break;
    case Property::kFontFamily:
      ApplyFamily(value, font);
      break;
    case Property::kFontSize:
      if (auto px = FontSizePx(value, parentPx)) font.sizePx = std::clamp(*px, 4, 200);
      break;
    case Property::kFontWeight:
      font.bold = IsBold(value);
      break;
    case Property::kFontStyle:
      font.italic = EqualsIgnoreCase(value, "italic") || EqualsIgnoreCase(value, "oblique");
      break;
    case Property::kMargin:
      ApplyMargins(value, font.sizePx, style);
      break;
    case Property::kMarginTop:
    case Property::kMarginRight:
    case Property::kMarginBottom:
    case Property::kMarginLeft: {
      int16_t* sides[] = {&style.marginTop, &style.marginRight, &style.marginBottom,
                          &style.marginLeft};
      // Relies on the four margin values following one another in Property in the same order as
      // sides: kMarginLeft gives index 3.
      int index = static_cast<int>(d.property) - static_cast<int>(Property::kMarginTop);
      if (auto m = Margin(value, font.sizePx)) *sides[index] = *m;
      break;
    }
    default:
      ApplyText(d, style, font);
  }
}

void ApplyStyleAttribute(std::u16string_view text, int parentSizePx, Style& style,
                         FontDescription& font) {
  // Applied in written order, so a later declaration overrides an earlier one for the same
  // property.
  for (const Declaration& d : ParseDeclarations(text))
    ApplyDeclaration(d, parentSizePx, style, font);
}

}  // namespace kolomir::html
