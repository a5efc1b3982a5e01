// Plain geometry and colour values shared by the page engine, its painter and the view on top.
// Our own types, so the engine never sees a platform's.
#pragma once

#include <cstdint>

namespace kolomir::html {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool Intersects(const Rect& r) const {
    return left < r.right && r.left < right && top < r.bottom && r.top < bottom;
  }
  bool operator==(const Rect&) const = default;
};

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Color&) const = default;
};

// A font made by the font interface; its meaning belongs to whoever implements it.
using FontId = int;

}  // namespace kolomir::html
