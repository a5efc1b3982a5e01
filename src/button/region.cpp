/*
 * Scales, bounds and serialises lists of rectangles without keeping any state between calls.
 */
#include "button/region.h"

#include <algorithm>

#include "base/scale.h"
#include "button/le_bytes.h"

namespace kolomir::button {

std::vector<Rect> ScaleRects(std::span<const Rect> rects, int to, int from) {
  std::vector<Rect> scaled;
  scaled.reserve(rects.size());
  // Edges are scaled rather than widths, so rectangles that share an edge still share it
  // afterwards.
  for (const Rect& r : rects)
    scaled.push_back({ScaleLength(r.left, to, from), ScaleLength(r.top, to, from),
                      ScaleLength(r.right, to, from), ScaleLength(r.bottom, to, from)});
  return scaled;
}

Rect BoundsOf(std::span<const Rect> rects) {
  Rect bounds;
  bool any = false;
  for (const Rect& r : rects) {
    // An empty rectangle must not stretch the bounds: (0, 0, 0, 0) beside (5, 5, 9, 9) would pull
    // left and top to 0.
    if (r.Empty()) continue;
    if (!any) {
      bounds = r;
      any = true;
      continue;
    }
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

std::vector<unsigned char> RgnDataBytes(std::span<const Rect> rects) {
  std::vector<unsigned char> out;
  out.reserve(kRgnHeaderSize + kRectSize * rects.size());
  const uint32_t count = static_cast<uint32_t>(rects.size());
  PutU32(out, kRgnHeaderSize);
  PutU32(out, kRdhRectangles);
  PutU32(out, count);
  PutU32(out, count * kRectSize);
  // The bounds close the header, after its four 32-bit fields. They skip empty rectangles, but
  // count includes them.
  PutRect(out, BoundsOf(rects));
  for (const Rect& r : rects) PutRect(out, r);
  return out;
}

}  // namespace kolomir::button
