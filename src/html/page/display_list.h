// The laid-out page as a flat list of drawing items in painting order. Boxes are in page
// coordinates (0, 0 is the page's top left corner, before scrolling).
#pragma once

#include <cstdint>

#include "html/geometry.h"

namespace kolomir::html {

enum class ItemKind : uint8_t {
  kNone,     // a reserved slot that stayed empty; never handed out
  kFill,     // box filled with color
  kText,     // a run of one font and colour on one line; variant 1: a list marker, not selectable
  kPicture,  // picture `picture` scaled into box; variant 1: it could not be read
  kRule,     // horizontal rule; variant 1: drawn sunken in 3D, else filled with color
  kBorder,   // frame `width` wide; variant 0 raised, 1 sunken (light color, dark kFrameDark),
             // 2 flat in color
  kBullet,   // list bullet; variant: 0 disc, 1 circle, 2 square
  kEdges,    // a style's border around box in color: `edges` holds the widths of the top, right,
             // bottom and left sides a byte each (top lowest), variant its BorderStyle
  kControl,  // a form control's face, its ControlLook in variant; kGroove: `width` holds the sides
  kTiles,    // a style's background picture within box, Page::Tilings()[tiling]; variant: 1 it
             // repeats across, 2 down
};

// How the pieces of a form control look, as the system draws its own controls.
enum class ControlLook : uint8_t {
  kField,       // sunken, white inside: text fields, lists, text areas
  kButton,      // raised push button
  kCheck,       // check box
  kCheckOn,     // check box, checked
  kRadio,       // radio button
  kRadioOn,     // radio button, chosen
  kDropButton,  // the arrow button of a drop-down list
  kGroove,      // the etched lines of a field set's frame
};
// The sides of a groove.
enum GrooveSide : uint8_t { kGrooveLeft = 1, kGrooveTop = 2, kGrooveRight = 4, kGrooveBottom = 8 };

// The colours of table frames.
constexpr Color kFrameLight{223, 223, 223};
constexpr Color kFrameDark{128, 128, 128};

// What items are painted with. A page uses few combinations, so items share them
// (Page::PaintOf).
struct Paint {
  FontId font = 0;
  Color color;
  int link = -1;  // index into Page::Links()
  bool operator==(const Paint&) const = default;
};

// Twenty-eight bytes: a large page has millions of items. A text item's baseline is its top and
// its font's ascent (Page::BaselineOf), its line comes from where the page's lines start
// (Page::LineOf); a longer run of text than an item holds is several items.
struct DisplayItem {
  static constexpr uint32_t kMaxTextLength = 0xFFFF;
  ItemKind kind = ItemKind::kNone;
  uint8_t variant = 0;
  uint16_t textLength = 0;  // kText: its characters; kPicture: its ALT text
  Rect box;
  // What a single kind needs shares one place.
  union {
    uint32_t textStart = 0;  // kText: its characters in Page::Text()
    int picture;             // kPicture: index into Page::Pictures()
    int width;               // kBorder: frame width; kControl kGroove: its GrooveSide bits
    uint32_t edges;          // kEdges: side widths
    int tiling;              // kTiles: index into Page::Tilings()
  };
  uint32_t paint = 0;  // index into the page's paints
};
static_assert(sizeof(DisplayItem) <= 28);

// A background picture: one tile's place (the others follow it), the picture in Page::Pictures().
struct Tiling {
  int picture = 0;
  Rect tile;
};

}  // namespace kolomir::html
