// border and its long forms, border-collapse, height, min-height and min-width.
#include <algorithm>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// The position of a name is the number cast to BorderStyle, so the order here has to follow that
// enum.
constexpr std::string_view kStyleNames[] = {"none",   "solid", "dashed", "dotted", "double",
                                            "groove", "ridge", "inset",  "outset", "hidden"};
// Widths are stored in a uint8_t; without this cap 300 pixels would wrap round to 44.
constexpr int kMaxBorder = 255;

std::optional<int> SideWidth(std::u16string_view word, int emPx) {
  if (EqualsIgnoreCase(word, "thin")) return 1;
  if (EqualsIgnoreCase(word, "medium")) return 3;
  if (EqualsIgnoreCase(word, "thick")) return 5;
  std::optional<int> px = CssLengthPx(word, emPx, 0);
  // Refusing a word here lets Shorthand try it as a style or a colour next.
  if (!px || *px < 0 || word.ends_with(u"%")) return std::nullopt;
  return std::min(*px, kMaxBorder);
}

std::optional<BorderStyle> SideStyle(std::u16string_view word) {
  for (size_t i = 0; i < std::size(kStyleNames); ++i) {
    if (EqualsIgnoreCase(word, kStyleNames[i]))
      return static_cast<BorderStyle>(i == 9 ? 0 : i);  // hidden draws as none
  }
  return std::nullopt;
}

void SetStyle(BoxStyle& style, int side, BorderStyle value) {
  // Each side has four bits, with side 0 lowest. Dashed (2) on side 2 clears the bits 0xF00 and
  // then sets 0x200.
  const int shift = 4 * side;
  style.borderStyles = static_cast<uint16_t>((style.borderStyles & ~(15 << shift)) |
                                             (static_cast<int>(value) << shift));
}

void SetColor(BoxStyle& style, Color color) {
  // The box has a single colour, so the last one set counts for all four sides.
  style.borderColor = color;
  style.flags |= BoxStyle::kColorSet;
}

// border, border-top...: [width] [style] [colour] in any order; what is left out is reset.
void Shorthand(std::u16string_view value, int emPx, int sides, BoxStyle& style) {
  // Starts from the initial values, 3 being the width of "medium", so "solid red" gives a 3 pixel
  // border. Everything is gathered in locals and written only after the last word was understood.
  int width = 3;
  BorderStyle kind = BorderStyle::kNone;
  std::optional<Color> color;
  for (std::u16string_view word : CssWords(value)) {
    if (auto w = SideWidth(word, emPx)) {
      width = *w;
    } else if (auto s = SideStyle(word)) {
      kind = *s;
    } else if (auto c = ParseColor(word)) {
      color = c;
    } else if (EqualsIgnoreCase(word, "windowtext")) {  // office exports
      color = Color{0, 0, 0};
    } else if (!EqualsIgnoreCase(word, "currentcolor")) {
      return;  // a value the engine cannot read leaves the border as it was
    }
  }
  style.flags |= BoxStyle::kBorderSet;
  for (int side = 0; side < 4; ++side) {
    // Bit n of sides stands for side n: 15 is all four, 8 only the left.
    if (!(sides & (1 << side))) continue;
    style.borderWidth[side] = static_cast<uint8_t>(width);
    SetStyle(style, side, kind);
  }
  if (color) {
    SetColor(style, *color);
  } else {
    style.flags &= ~BoxStyle::kColorSet;  // the text colour again
  }
}

// border-width, -style, -color: one to four values, the missing sides from their opposites.
void FourSides(Property property, std::u16string_view value, int emPx, BoxStyle& style) {
  std::vector<std::u16string_view> words = CssWords(value);
  if (words.empty() || words.size() > 4) return;
  style.flags |= BoxStyle::kBorderSet;
  if (property == Property::kBorderColor) {
    if (auto c = ParseColor(words[0])) SetColor(style, *c);  // one colour for all sides
    return;
  }
  // The row is the number of words less one, the column the side in the order top, right, bottom,
  // left. "1px 2px 3px" uses row 2, where the left side takes word 1, the 2px of the right side.
  constexpr size_t kFrom[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
  for (int side = 0; side < 4; ++side) {
    std::u16string_view word = words[kFrom[words.size() - 1][side]];
    if (property == Property::kBorderWidth) {
      // A word that cannot be read leaves only its own side as it was; the other sides still
      // change, unlike in Shorthand.
      if (auto w = SideWidth(word, emPx)) style.borderWidth[side] = static_cast<uint8_t>(*w);
    } else if (auto s = SideStyle(word)) {
      SetStyle(style, side, *s);
    }
  }
}

// clip: rect(top right bottom left), with or without commas, that leaves at most a pixel.
bool ClippedAway(std::u16string_view value, int emPx) {
  // Six characters are the shortest rect(), which also keeps the length computed below from going
  // under zero.
  if (value.size() < 6 || !EqualsIgnoreCase(value.substr(0, 5), "rect(") || value.back() != ')')
    return false;
  // A copy, because the commas are overwritten; the words are views into it, so it has to live as
  // long as they do.
  std::u16string inside(value.substr(5, value.size() - 6));
  std::replace(inside.begin(), inside.end(), u',', u' ');
  std::vector<std::u16string_view> words = CssWords(inside);
  if (words.size() != 4) return false;
  int at[4];
  for (int i = 0; i < 4; ++i) {
    auto px = CssLengthPx(words[i], emPx, 0);
    if (!px) return false;
    at[i] = *px;
  }
  // Right less left and bottom less top, so both directions must be down to a pixel. rect(1px,
  // 1px, 1px, 1px) leaves 0 by 0 and counts; rect(0, 100px, 20px, 0) leaves 100 across and does
  // not.
  return at[1] - at[3] <= 1 && at[2] - at[0] <= 1;
}

}  // namespace

// The switch deals with properties outside the border family and returns. The rest is told apart
// by arithmetic on the property's number, so the enumerators from kBorder to kBorderLeftColor must
// keep their order: border, the four sides, width, style and colour, then the twelve long forms.
void ApplyBorder(const Declaration& d, int emPx, BoxStyle& style) {
  std::u16string_view value = Trim(d.value);
  const int p = static_cast<int>(d.property);
  switch (d.property) {
    // Any other word leaves the flag as an earlier declaration set it.
    case Property::kBorderCollapse:
      if (EqualsIgnoreCase(value, "collapse")) style.flags |= BoxStyle::kCollapse;
      if (EqualsIgnoreCase(value, "separate")) style.flags &= ~BoxStyle::kCollapse;
      return;
    case Property::kBoxSizing:
      if (EqualsIgnoreCase(value, "border-box")) style.flags |= BoxStyle::kBorderBox;
      if (EqualsIgnoreCase(value, "content-box")) style.flags &= ~BoxStyle::kBorderBox;
      return;
    case Property::kOverflow:
      // Every value but visible counts as clipping, including words the engine does not know.
      style.flags = EqualsIgnoreCase(value, "visible") ? style.flags & ~BoxStyle::kClipped
                                                       : style.flags | BoxStyle::kClipped;
      return;
    case Property::kPosition:
      style.flags = EqualsIgnoreCase(value, "absolute") || EqualsIgnoreCase(value, "fixed")
                        ? style.flags | BoxStyle::kPositioned
                        : style.flags & ~BoxStyle::kPositioned;
      return;
    case Property::kLeft:
    case Property::kTop:
    case Property::kRight:
      // Where "skip to the content" links and the like are put out of sight.
      if (auto at = CssLengthPx(value, emPx, 0); at && *at <= -1000) style.flags |= BoxStyle::kOffScreen;
      return;
    case Property::kClip:
      if (ClippedAway(value, emPx)) style.flags |= BoxStyle::kOffScreen;
      return;
    case Property::kHeight:
    case Property::kMinHeight:
    case Property::kMinWidth:
      // A value that CssWidth cannot read keeps the size set before.
      if (auto h = CssWidth(value, emPx)) {
        (d.property == Property::kHeight      ? style.height
         : d.property == Property::kMinHeight ? style.minHeight
                                              : style.minWidth) = *h;
      }
      return;
    default:
      break;
  }
  if (p < static_cast<int>(Property::kBorder) || p > static_cast<int>(Property::kBorderLeftColor))
    return;
  if (d.property == Property::kBorder) return Shorthand(value, emPx, 15, style);
  // The distance from kBorderTop is the side, so border-left gives 3 and the mask 8.
  if (p <= static_cast<int>(Property::kBorderLeft))
    return Shorthand(value, emPx, 1 << (p - static_cast<int>(Property::kBorderTop)), style);
  if (p <= static_cast<int>(Property::kBorderColor))
    return FourSides(d.property, value, emPx, style);
  // The long forms come in three groups of four: widths, styles, colours. border-bottom-style is 6
  // after kBorderTopWidth, which makes part 1 and side 2.
  const int part = (p - static_cast<int>(Property::kBorderTopWidth)) / 4;
  const int side = (p - static_cast<int>(Property::kBorderTopWidth)) % 4;
  if (part == 0) {
    auto w = SideWidth(value, emPx);
    if (!w) return;
    style.borderWidth[side] = static_cast<uint8_t>(*w);
  } else if (part == 1) {
    auto s = SideStyle(value);
    if (!s) return;
    SetStyle(style, side, *s);
  } else if (auto c = ParseColor(value)) {
    SetColor(style, *c);
  } else {
    // An unreadable value returns here, or above, before the box is marked as having a border of
    // its own.
    return;
  }
  style.flags |= BoxStyle::kBorderSet;
}

const BoxStyle& StyleSet::BoxOf(int node) const {
  static const BoxStyle kNone;
  // Most pages give no element a box: the layout asks for every block and cell.
  if (boxes.empty()) return kNone;
  // The search needs boxes sorted by node. It finds the first entry not below the node, so the
  // match still has to be checked: with boxes for nodes 3 and 8, asking for 5 finds 8 and gives
  // kNone.
  auto found = std::lower_bound(boxes.begin(), boxes.end(), node,
                                [](const auto& entry, int n) { return entry.first < n; });
  return found != boxes.end() && found->first == node ? found->second : kNone;
}

}  // namespace kolomir::html
