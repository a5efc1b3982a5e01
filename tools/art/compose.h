// Button pictures from art with soft edges: the art is laid over the background at the button's
// place, so its anti-aliased edge blends with what the menu shows round it, and the button's shape
// is where the art is at least half opaque. Outside the shape the picture holds the background too,
// so a picture resampled for another DPI brings no foreign colour into its edge.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bitmap.h"
#include "button/region.h"

namespace kolomir::art {

// Art pixels are 0xAARRGGBB with straight (not premultiplied) colours, as picture files hold them.
// Premultiplied ones have each colour already multiplied by alpha / 255.
Bitmap32 Premultiplied(const Bitmap32& straight);

// Half the size, each pixel the average of the 2 x 2 premultiplied pixels it covers (an odd last
// row or column averages with transparency).
Bitmap32 Halved(const Bitmap32& premultiplied);

struct ButtonFace {
  Bitmap32 picture;                 // 0x00RRGGBB
  std::vector<button::Rect> shape;  // the pixels at least half opaque
};

// The art (premultiplied) over the background with its top-left corner at (x, y); parts outside
// the background lie over its nearest edge pixel; an empty background is black.
Bitmap32 OverBackground(const Bitmap32& premultiplied, const Bitmap32& background, int x, int y);

// The pixels where either picture's alpha is at least one half (both premultiplied, same size).
std::vector<button::Rect> ShapeOf(const Bitmap32& idle, const Bitmap32& lit);

// A picture with alpha flattened over black, for backgrounds.
Bitmap32 Flattened(const Bitmap32& straight, bool* hadTransparency);

}  // namespace kolomir::art
