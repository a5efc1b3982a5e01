// A style's border drawn as filled rectangles: the top and bottom sides across the whole box,
// the left and right ones between them.
#include <algorithm>

#include "html/page/painter.h"

namespace kolomir::html {
namespace {

Color Shade(Color c, int percent) {
  auto part = [&](int v) { return static_cast<uint8_t>(std::min(255, v * percent / 100)); };
  return {part(c.r), part(c.g), part(c.b)};
}

// Dashes or dots along a side, its longer extent; only those meeting clip.
void Broken(const Rect& side, int thickness, bool dotted, Color color, const Rect& clip,
            Painter& painter) {
  const bool across = side.Width() >= side.Height();
  const int dash = dotted ? thickness : std::max(3, 3 * thickness);
  const int start = across ? side.left : side.top, end = across ? side.right : side.bottom;
  const int from = across ? clip.left : clip.top;
  int at = start + std::max(0, (from - start) / (2 * dash)) * 2 * dash;
  const int until = std::min(end, across ? clip.right : clip.bottom);
  for (; at < until; at += 2 * dash) {
    int stop = std::min(at + dash, end);
    painter.FillRect(
        across ? Rect{at, side.top, stop, side.bottom} : Rect{side.left, at, side.right, stop},
        color);
  }
}

}  // namespace

void PaintEdges(const Rect& box, uint32_t edges, int style, Color color, const Rect& clip,
                Painter& painter) {
  enum { kSolid = 1, kDashed, kDotted, kDouble, kGroove, kRidge, kInset, kOutset };
  const int top = edges & 255, right = (edges >> 8) & 255, bottom = (edges >> 16) & 255,
            left = edges >> 24;
  const Rect sides[4] = {{box.left, box.top, box.right, box.top + top},
                         {box.right - right, box.top + top, box.right, box.bottom - bottom},
                         {box.left, box.bottom - bottom, box.right, box.bottom},
                         {box.left, box.top + top, box.left + left, box.bottom - bottom}};
  const int widths[4] = {top, right, bottom, left};
  if (style == kDouble) {
    // Two frames of a third of each side, the outer one at the box's edge; a side under three
    // pixels is one line.
    uint32_t outer = 0, second = 0;
    Rect inner = box;
    int* insets[4] = {&inner.top, &inner.right, &inner.bottom, &inner.left};
    for (int i = 0; i < 4; ++i) {
      const int line = widths[i] >= 3 ? (widths[i] + 1) / 3 : widths[i];
      outer |= static_cast<uint32_t>(line) << (8 * i);
      if (widths[i] >= 3) second |= static_cast<uint32_t>(line) << (8 * i);
      *insets[i] += (i == 1 || i == 2 ? -1 : 1) * (widths[i] - line);
    }
    PaintEdges(box, outer, kSolid, color, clip, painter);
    if (second && inner.Width() > 0 && inner.Height() > 0)
      PaintEdges(inner, second, kSolid, color, clip, painter);
    return;
  }
  // Sunken and raised borders: the top and left sides darker, or the bottom and right ones.
  const bool darkTopLeft = style == kInset || style == kGroove;
  const bool shaded = style >= kGroove;
  for (int i = 0; i < 4; ++i) {
    const Rect& side = sides[i];
    if (widths[i] <= 0 || side.Width() <= 0 || side.Height() <= 0 || !side.Intersects(clip))
      continue;
    Color c = color;
    if (shaded) c = (i == 0 || i == 3) == darkTopLeft ? Shade(color, 60) : color;
    if (style == kDashed || style == kDotted) {
      Broken(side, widths[i], style == kDotted, c, clip, painter);
    } else {
      painter.FillRect(side, c);
    }
  }
}

}  // namespace kolomir::html
