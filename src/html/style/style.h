// Computed style of every node: the defaults of a classic browser for each element, then its
// presentational attributes, then the page's style sheets (cascade.h), then its style attribute.
// One forward pass over the nodes (a parent always precedes its children), so no recursion.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/scale.h"
#include "html/fonts.h"
#include "html/geometry.h"
#include "html/parse/document.h"

namespace kolomir::html {

// What the view sets for pages that set nothing themselves.
struct PageSettings {
  std::u16string defFontName = u"Times New Roman";
  std::u16string defPreFontName = u"Courier New";
  Color defBackground{255, 253, 161};
  Color defText{0, 0, 0};
  Color defLink{0, 0, 255};
  int defFontSizePx = 16;
  int marginPx = 8;  // around the body unless the page says otherwise
  // The screen's dots per inch. A page's pixels are 1/96 inch, as in browsers: the layout makes
  // every length it is given or has by default dpi / 96 times larger (the view makes the fonts).
  int dpi = kDefaultDpi;
};

enum class Align : uint8_t { kLeft, kCenter, kRight, kJustify };
enum class WhiteSpace : uint8_t { kNormal, kPre, kNowrap, kPreWrap, kPreLine };
enum class ListType : uint8_t {
  kDisc,
  kCircle,
  kSquare,
  kDecimal,
  kLowerAlpha,
  kUpperAlpha,
  kLowerRoman,
  kUpperRoman,
  kNone
};
enum class TextTransform : uint8_t { kNone, kUppercase, kLowercase, kCapitalize };
// vertical-align keywords; other values are shifts in pixels, at most 100 either way.
enum VerticalAlign : int8_t {
  kAlignSub = 101,
  kAlignSuper,
  kAlignMiddle,
  kAlignTextTop,
  kAlignTextBottom,
};

// How a CSS border side is drawn; none also stands for hidden.
enum class BorderStyle : uint8_t {
  kNone,
  kSolid,
  kDashed,
  kDotted,
  kDouble,
  kGroove,
  kRidge,
  kInset,
  kOutset
};

// A numbered list item's marker: "3.", "c.", "iii." by the list's type.
std::u16string ListMarkerText(ListType type, int n);

struct Style {
  int font = 0;  // index into StyleSet::fonts
  Color color;
  Color background;
  // Small fields share bytes: a style is held once per different style of a page.
  bool hasBackground : 1 = false;                          // not inherited
  TextTransform textTransform : 2 = TextTransform::kNone;  // inherited
  bool invisible : 1 = false;  // visibility: hidden or collapse, inherited: keeps its room
  // display from a style, as Display + 1; 0 keeps the element's own. Not inherited.
  uint8_t display : 4 = 0;
  Align align : 4 = Align::kLeft;
  WhiteSpace whiteSpace : 4 = WhiteSpace::kNormal;
  ListType listType = ListType::kDisc;
  uint8_t sizeStep = 3;   // the font size on the 1..7 scale of font tags
  uint8_t listDepth = 0;  // unordered lists around the node
  // vertical-align: a shift in pixels (up is positive), or a VerticalAlign keyword; inline
  // elements inside keep it.
  int8_t verticalAlign = 0;
  int link = -1;          // index into StyleSet::links of the link the node is in
  // From style sheets and style attributes. Margins are not inherited; kNoMargin leaves the
  // element's default.
  static constexpr int16_t kNoMargin = INT16_MIN;
  int16_t marginTop = kNoMargin;
  int16_t marginRight = kNoMargin;
  int16_t marginBottom = kNoMargin;
  int16_t marginLeft = kNoMargin;
  int16_t textIndent = 0;   // the first line of each block, inherited
  // display: none (1), or positioned out of sight (kOutOfSight): not laid out either way,
  // but screen readers still read what is put out of sight for them.
  uint8_t hidden = 0;
  static constexpr uint8_t kOutOfSight = 2;
  bool paddingSet = false;  // a style gave padding (a cell's then replaces cellpadding)
  // Inherited: 0 normal, > 0 pixels, < 0 a multiple of the font size in hundredths.
  // No padding bytes: styles compare and hash as bytes.
  int16_t lineHeight = 0;
  // Not inherited. Widths: 0 none, > 0 pixels, < 0 a percentage of the room.
  int16_t width = 0;
  int16_t maxWidth = 0;
  int16_t padding[4] = {};  // top, right, bottom, left
  uint8_t floatSide = 0;    // 1 left, 2 right
  uint8_t clear = 0;        // 1 left, 2 right, 3 both
  // Margins: auto, and a percentage p of the containing block's width as kPercentMargin + p.
  static constexpr int16_t kAutoMargin = INT16_MIN + 1;
  static constexpr int16_t kPercentMargin = -30000;
  static constexpr int kMaxPercentMargin = 1000;
};
static_assert(std::has_unique_object_representations_v<Style>);

// What few elements have: borders, heights, min-width, border-collapse. Kept beside the styles
// for the elements that have them, so that styles stay small. Not inherited.
struct BoxStyle {
  uint8_t borderWidth[4] = {3, 3, 3, 3};  // top, right, bottom, left; medium until given
  uint16_t borderStyles = 0;              // a BorderStyle per side in four bits, top lowest
  Color borderColor;                      // one for all sides; the text colour unless set
  uint8_t flags = 0;
  // 0 none, > 0 pixels, < 0 a percentage.
  int16_t height = 0;
  int16_t minHeight = 0;
  int16_t minWidth = 0;
  static constexpr uint8_t kColorSet = 1;
  static constexpr uint8_t kBorderSet = 2;  // a style spoke of borders (a cell's replace its frame)
  static constexpr uint8_t kCollapse = 4;
  static constexpr uint8_t kBorderBox = 8;  // width and height include padding and border
  // overflow other than visible, position absolute or fixed: the block holds its floats
  static constexpr uint8_t kClipped = 16;
  static constexpr uint8_t kPositioned = 32;
  // left, top or right far outside the page, or clipped to nothing: out of sight if positioned
  static constexpr uint8_t kOffScreen = 64;
  BorderStyle SideStyle(int side) const {
    return static_cast<BorderStyle>((borderStyles >> (4 * side)) & 15);
  }
  // What the side takes in the layout: nothing without a style.
  int SideWidth(int side) const {
    return SideStyle(side) == BorderStyle::kNone ? 0 : borderWidth[side];
  }
  bool operator==(const BoxStyle&) const = default;
};
// A background picture from a style, kept beside the styles for the few elements that have one.
// Not inherited.
struct Backdrop {
  std::string picture;  // as written (Windows-1250), relative to the page; empty for none
  int16_t x = 0, y = 0;  // the picture's offset in pixels, or a percentage where flagged
  uint8_t repeat = 3;    // 1 across, 2 down
  uint8_t percent = 3;   // 1 x, 2 y
  bool operator==(const Backdrop&) const = default;
};

// The most fonts (face, size and style together) one page makes: far more than pages use, and
// each costs memory here, in the metrics and in the view. Past it, elements keep the font
// around them (style.cpp).
constexpr size_t kMaxFonts = 1024;

struct StyleSet {
  // Nodes share their computed style with every node that has the same: most nodes of a page
  // look like their neighbours, and a style is several times the size of its number.
  std::vector<Style> styles;  // each different style once
  // Per node: its style in styles, in as few bytes as the page's number of styles needs (one on
  // most pages, two on nearly all the others). Read as four bytes and masked: no branch where
  // the layout asks most, and three spare bytes end the list.
  std::vector<uint8_t> styleOf;
  int indexShift = 2;  // the bytes per node: 1 << indexShift
  uint32_t indexMask = UINT32_MAX;
  uint32_t IndexOf(int node) const {
    uint32_t index;
    std::memcpy(&index, styleOf.data() + (static_cast<size_t>(node) << indexShift), 4);
    return index & indexMask;
  }
  const Style& Of(int node) const { return styles[IndexOf(node)]; }
  std::vector<FontDescription> fonts;
  std::vector<std::string> links;  // link targets, Windows-1250
  Color background;
  bool hasBackground = false;
  bool anyLineHeight = false;        // some style sets line-height: lines then look at it
  bool anyInlineBackground = false;  // some inline element has a background
  std::vector<std::pair<int, BoxStyle>> boxes;  // by node, only those a style gave one
  const BoxStyle& BoxOf(int node) const;
  std::vector<std::pair<int, Backdrop>> backdrops;  // by node, only those with a picture
  const Backdrop* BackdropOf(int node) const;
  // The body's (or the root's), tiled under the whole page; else its BACKGROUND attribute's.
  Backdrop pageBackdrop;
  bool anyInlineSpacing = false;  // some inline element has a margin or padding on its sides
};

static_assert(std::endian::native == std::endian::little);  // StyleSet::IndexOf

// viewWidth, the width the page is laid out at in the screen's pixels, answers a style sheet's
// media conditions; 0 when it is not known.
StyleSet ComputeStyles(const Document& doc, const PageSettings& settings, int viewWidth = 0);
// The element's display: a style's, else its tag's.
inline Display DisplayOf(const Document& doc, const StyleSet& styles, int node) {
  Tag tag = doc.At(node).tag;
  if (tag == Tag::kText) return Display::kInline;
  uint8_t display = styles.Of(node).display;
  return display ? static_cast<Display>(display - 1) : InfoOf(tag).display;
}

}  // namespace kolomir::html
