// The region of a picture's pixels that do not have a key colour, built from runs of such pixels
// in each row; rows whose runs repeat share one band of rectangles. The result covers exactly the
// same pixels as subtracting every key-coloured pixel from the picture's rectangle one by one, at a
// fraction of the cost, and goes to the window in one region call.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/bitmap.h"
#include "button/region.h"

namespace kolomir::button {

// Pixels are row-major from the top row, one 32-bit value each; only the low 24 bits (the RGB
// colour) take part in comparisons.
struct PixelView {
  int width = 0;
  int height = 0;
  std::span<const uint32_t> pixels;  // at least width * height values

  uint32_t Colour(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x] & 0xFFFFFF;
  }
  bool Valid() const {
    return width > 0 && height > 0 &&
           pixels.size() / static_cast<size_t>(width) >= static_cast<size_t>(height);
  }
};

inline PixelView ViewOf(const Bitmap32& picture) {
  return {picture.width, picture.height, picture.pixels};
}

// The pixels whose colour differs from key, as rectangles sorted by top, then left, with no two
// overlapping. An invalid view gives no rectangles.
std::vector<Rect> RegionOfNonKeyPixels(const PixelView& picture, uint32_t key);

// The crop region: the key colour is that of pixel (0, 0), so that pixel is never part of it.
std::vector<Rect> CropRegion(const PixelView& picture);

}  // namespace kolomir::button
