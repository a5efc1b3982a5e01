// Window regions as plain lists of rectangles, so they can be read, computed and tested without a
// window. The Win32 button turns such a list into one region with a single ExtCreateRegion call,
// fed by RgnDataBytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kolomir::button {

// Covers the pixels with left <= x < right and top <= y < bottom; nothing when left >= right or
// top >= bottom.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool Empty() const { return left >= right || top >= bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle around every non-empty rectangle; (0, 0, 0, 0) when there is none.
Rect BoundsOf(std::span<const Rect> rects);

// The rectangles of a picture drawn `to` / `from` times its size: every edge scaled alike.
std::vector<Rect> ScaleRects(std::span<const Rect> rects, int to, int from);

// The region data structure that ExtCreateRegion takes (a 32-byte RGNDATAHEADER with
// RDH_RECTANGLES, then the rectangles), little-endian, for the given rectangles in their order.
std::vector<unsigned char> RgnDataBytes(std::span<const Rect> rects);

}  // namespace kolomir::button
