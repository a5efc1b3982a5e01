// A decoded picture held as 32-bit pixels, independent of any platform's bitmap type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kolomir {

struct Bitmap32 {
  int width = 0;
  int height = 0;
  // Row-major from the top row; each pixel is 0x00RRGGBB.
  std::vector<uint32_t> pixels;

  Bitmap32() = default;
  Bitmap32(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace kolomir
