// Computed style of every node: the defaults of a classic browser for each element, then its
// presentational attributes, then the page's style sheets (cascade.h), then its style attribute.
// One forward pass over the nodes (a parent always precedes its children), so no recursion.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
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

// A numbered list item's marker: "3.", "c.", "iii." by the list's type.
std::u16string ListMarkerText(ListType type, int n);

struct Style {
  int font = 0;  // index into StyleSet::fonts
  Color color;
  Color background;
  // Small fields share bytes: a style is held once per different style of a page.
  bool hasBackground : 1 = false;                          // not inherited
  TextTransform textTransform : 3 = TextTransform::kNone;  // inherited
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
  bool hidden = false;      // display: none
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
};
static_assert(std::has_unique_object_representations_v<Style>);

struct StyleSet {
  // Nodes share their computed style with every node that has the same: most nodes of a page
  // look like their neighbours, and a style is several times the size of its number.
  std::vector<Style> styles;      // each different style once
  std::vector<uint32_t> styleOf;  // per node: its style in styles
  const Style& Of(int node) const { return styles[styleOf[node]]; }
  std::vector<FontDescription> fonts;
  std::vector<std::string> links;  // link targets, Windows-1250
  Color background;
  bool hasBackground = false;
  bool anyLineHeight = false;        // some style sets line-height: lines then look at it
  bool anyInlineBackground = false;  // some inline element has a background
};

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
