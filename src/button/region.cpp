#include "button/region.h"

#include <algorithm>

#include "button/le_bytes.h"

namespace kolomir::button {

Rect BoundsOf(std::span<const Rect> rects) {
  Rect bounds;
  bool any = false;
  for (const Rect& r : rects) {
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
  PutRect(out, BoundsOf(rects));
  for (const Rect& r : rects) PutRect(out, r);
  return out;
}

}  // namespace kolomir::button
