// The laid-out page as a flat list of drawing items in painting order. Boxes are in page
// coordinates (0, 0 is the page's top left corner, before scrolling).
#pragma once

#include <cstdint>

#include "html/geometry.h"

namespace kolomir::html {

enum class ItemKind : uint8_t {
  kNone,     // a reserved slot that stayed empty; never handed out
  kFill,     // box filled with color
  kText,     // a run of one font and colour on one line
  kPicture,  // picture `picture` scaled into box; variant 1: it could not be read
  kRule,     // horizontal rule; variant 1: drawn sunken in 3D, else filled with color
  kBorder,   // frame `width` wide; variant 0 raised, 1 sunken (light color, dark color2)
  kBullet,   // list bullet; variant: 0 disc, 1 circle, 2 square
};

struct DisplayItem {
  ItemKind kind = ItemKind::kNone;
  uint8_t variant = 0;
  Color color;
  Color color2;
  Rect box;
  FontId font = 0;
  int baseline = 0;
  uint32_t textStart = 0;  // kText: its characters in Page::Text(); a broken kPicture: its ALT text
  uint32_t textLength = 0;
  int link = -1;  // index into Page::Links()
  // What a single kind needs shares one place: a large page has hundreds of thousands of items.
  union {
    int line = -1;  // kText: the line it stands on, counted through the page; -1 not selectable
    int picture;    // kPicture: index into Page::Pictures()
    int width;      // kBorder: frame width
  };
};
static_assert(sizeof(DisplayItem) <= 48);

}  // namespace kolomir::html
