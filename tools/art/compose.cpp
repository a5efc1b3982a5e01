/*
 * Does the pixel arithmetic that turns art with alpha into opaque pictures and button shapes.
 * Straight colours go through Premultiplied first; halving, blending and shape finding then work
 * on the result. Each function returns a new picture or list and leaves its inputs unchanged.
 */
#include "compose.h"

#include <algorithm>

#include "button/crop.h"

namespace kolomir::art {
namespace {

// c counts bytes from the lowest: 0 blue, 1 green, 2 red, 3 alpha.
uint32_t Channel(uint32_t pixel, int c) {
  return (pixel >> (8 * c)) & 0xFF;
}

// a * b / 255, rounded.
uint32_t Times(uint32_t a, uint32_t b) {
  // For a and b up to 255 this rounds without dividing: 255 * 128 gives t = 32768, then (32768 +
  // 128) >> 8 = 128.
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

Bitmap32 Premultiplied(const Bitmap32& straight) {
  Bitmap32 out = straight;
  for (uint32_t& p : out.pixels) {
    const uint32_t a = p >> 24;
    uint32_t q = a << 24;
    for (int c = 0; c < 3; ++c) q |= Times(Channel(p, c), a) << (8 * c);
    p = q;
  }
  return out;
}

Bitmap32 Halved(const Bitmap32& premultiplied) {
  const Bitmap32& in = premultiplied;
  // Rounded up, so an odd last column is kept: 5 wide becomes 3.
  Bitmap32 out((in.width + 1) / 2, (in.height + 1) / 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      uint32_t sums[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx, sy = 2 * y + dy;
          if (sx >= in.width || sy >= in.height) continue;  // transparent
          for (int c = 0; c < 4; ++c) sums[c] += Channel(in.At(sx, sy), c);
        }
      uint32_t q = 0;
      // The divisor stays 4 even where pixels were skipped, so an opaque odd edge gets alpha (510
      // + 2) / 4 = 128.
      for (int c = 0; c < 4; ++c) q |= ((sums[c] + 2) / 4) << (8 * c);
      out.At(x, y) = q;
    }
  }
  return out;
}

Bitmap32 OverBackground(const Bitmap32& premultiplied, const Bitmap32& background, int x, int y) {
  Bitmap32 out(premultiplied.width, premultiplied.height);
  const Bitmap32 black(1, 1, 0);
  const Bitmap32& under = background.width > 0 && background.height > 0 ? background : black;
  for (int py = 0; py < out.height; ++py) {
    const int by = std::clamp(y + py, 0, under.height - 1);
    for (int px = 0; px < out.width; ++px) {
      const int bx = std::clamp(x + px, 0, under.width - 1);
      const uint32_t art = premultiplied.At(px, py), beneath = under.At(bx, by);
      // The share of the background that shows through: alpha 128 leaves 127. Premultiplied
      // colours do not exceed their alpha, so the sum below fits in 255; the cap keeps other input
      // from spilling into the next channel.
      const uint32_t rest = 255 - (art >> 24);
      uint32_t q = 0;
      for (int c = 0; c < 3; ++c)
        q |= std::min<uint32_t>(255, Channel(art, c) + Times(Channel(beneath, c), rest)) << (8 * c);
      out.At(px, py) = q;
    }
  }
  return out;
}

std::vector<button::Rect> ShapeOf(const Bitmap32& idle, const Bitmap32& lit) {
  // 1 where the button is, 0 elsewhere, so that the crop code cuts the region from row runs.
  std::vector<uint32_t> inside(idle.pixels.size(), 0);
  for (size_t i = 0; i < inside.size(); ++i) {
    // 128 is the first alpha above half of 255; 127 is left out.
    const bool idleHalf = (idle.pixels[i] >> 24) >= 128;
    const bool litHalf = i < lit.pixels.size() && (lit.pixels[i] >> 24) >= 128;
    inside[i] = idleHalf || litHalf ? 1 : 0;
  }
  return button::RegionOfNonKeyPixels({idle.width, idle.height, inside}, 0);
}

Bitmap32 Flattened(const Bitmap32& straight, bool* hadTransparency) {
  // Over black the background adds nothing, so premultiplying is already the whole blend.
  Bitmap32 out = Premultiplied(straight);
  bool transparent = false;
  for (uint32_t& p : out.pixels) {
    // Alpha must be read before the next line clears it.
    transparent = transparent || (p >> 24) != 0xFF;
    p &= 0xFFFFFF;
  }
  if (hadTransparency) *hadTransparency = transparent;
  return out;
}

}  // namespace kolomir::art
