/*
 * Draws soft-edged shapes in two steps: RoundedRect, Ring and Text return a Coverage of values
 * from 0 to 1, then Paint lays it on a target at an offset, asking a ColourAt for each covered
 * pixel's colour. A Bitmap32 is blended at once, while a Layer gathers colour and alpha until
 * Straight turns it into a picture.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "base/text1250.h"
#include "font.h"

namespace kolomir::sampledisc {

// Blends the three low bytes separately and leaves the top byte 0. Halfway from 0x000000 to
// 0xFFFFFF each byte is 127.5, rounded to 128, which gives 0x808080.
uint32_t Mix(uint32_t from, uint32_t to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>(from >> shift & 0xFF),
                b = static_cast<float>(to >> shift & 0xFF);
    out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

ColourAt Solid(uint32_t colour) {
  return [colour](int, int) { return colour; };
}

ColourAt VerticalGradient(uint32_t topColour, uint32_t bottomColour, int top, int height) {
  return [=](int, int y) {
    // y is a row of the target, as Paint passes it. With top 10 and height 5, rows 10 to 14 get 0,
    // 0.25, 0.5, 0.75 and 1; Mix clamps rows beyond them, and max avoids dividing by zero at
    // height 1.
    return Mix(topColour, bottomColour, static_cast<float>(y - top) / std::max(1, height - 1));
  };
}

Coverage RoundedRect(int width, int height, float radius, float inset) {
  Coverage c(width, height);
  const float left = inset, top = inset, right = width - inset, bottom = height - inset;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Signed distance from the pixel's centre to the rounded outline; one pixel of soft edge.
      const float px = x + 0.5f, py = y + 0.5f;
      const float qx = std::max({left + radius - px, px - (right - radius), 0.0f});
      const float qy = std::max({top + radius - py, py - (bottom - radius), 0.0f});
      const float inside =
          std::min(std::min(px - left, right - px), std::min(py - top, bottom - py));
      const float d = (qx > 0 || qy > 0) ? std::hypot(qx, qy) - radius : -inside;
      // A centre half a pixel inside the outline is fully covered, one on it gets 0.5 and one half
      // a pixel outside gets 0.
      c.At(x, y) = std::clamp(0.5f - d, 0.0f, 1.0f);
    }
  }
  return c;
}

Coverage Ring(int width, int height, float cx, float cy, float inner, float outer) {
  Coverage c(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // With inner 0 the very centre would get only 0.5, so a full disc needs inner at -0.5 or
      // less.
      c.At(x, y) = std::clamp(std::min(r - inner, outer - r) + 0.5f, 0.0f, 1.0f);
    }
  }
  return c;
}

Coverage Text(const std::u16string& text, int scale) {
  // The one-pixel margin lets the blur read four neighbours without leaving the array.
  Coverage blocks(TextCells(text) * scale + 2, kGlyphRows * scale + 2);
  int cellX = 0;
  for (char16_t ch : text) {
    const Glyph g = GlyphOf(ch);
    for (int row = 0; row < kGlyphRows; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.rows[row][col] == '#')
          for (int y = 0; y < scale; ++y)
            for (int x = 0; x < scale; ++x)
              blocks.At(1 + (cellX + col) * scale + x, 1 + row * scale + y) = 1;
    cellX += g.width + 1;
  }
  // A light blur rounds the square cells.
  Coverage soft(blocks.width, blocks.height);
  for (int y = 1; y + 1 < blocks.height; ++y)
    for (int x = 1; x + 1 < blocks.width; ++x) {
      // The weights, 4 and four times 1, add up to 8: the inside of a thick stroke stays 1 and its
      // straight edge drops to 7/8.
      float sum = 4 * blocks.At(x, y);
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        sum += blocks.At(x + dx, y + dy);
      soft.At(x, y) = sum / 8;
    }
  return soft;
}

void Paint(Bitmap32& picture, const Coverage& cover, int ox, int oy, const ColourAt& colour,
           float opacity) {
  for (int y = 0; y < cover.height; ++y) {
    for (int x = 0; x < cover.width; ++x) {
      const int px = ox + x, py = oy + y;
      const float a = cover.At(x, y) * opacity;
      // Clipping here allows negative offsets and shapes larger than the picture.
      if (a <= 0 || px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      picture.At(px, py) = Mix(picture.At(px, py), colour(px, py), a);
    }
  }
}

void Paint(Layer& layer, const Coverage& cover, int ox, int oy, const ColourAt& colour,
           float opacity) {
  for (int y = 0; y < cover.height; ++y) {
    for (int x = 0; x < cover.width; ++x) {
      const int px = ox + x, py = oy + y;
      const float a = cover.At(x, y) * opacity;
      if (a <= 0 || px < 0 || py < 0 || px >= layer.width || py >= layer.height) continue;
      float* p = &layer.rgba[(static_cast<size_t>(py) * layer.width + px) * 4];
      const uint32_t c = colour(px, py);
      // Colours are stored multiplied by alpha. White at 0.5 over all zeros gives 0.5 in all four
      // floats, and once more gives 0.75; Straight divides that back to full white with alpha 191.
      for (int i = 0; i < 3; ++i)
        p[i] = p[i] * (1 - a) + a * static_cast<float>((c >> (16 - 8 * i)) & 0xFF) / 255;
      p[3] = p[3] * (1 - a) + a;
    }
  }
}

Bitmap32 Straight(const Layer& layer) {
  Bitmap32 out(layer.width, layer.height);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const float* p = &layer.rgba[i * 4];
    const float a = std::clamp(p[3], 0.0f, 1.0f);
    const uint32_t alpha = static_cast<uint32_t>(std::lround(a * 255));
    // Skipping these pixels also keeps the division below from a zero alpha.
    if (alpha == 0) continue;
    uint32_t q = alpha << 24;
    for (int c = 0; c < 3; ++c)
      q |= static_cast<uint32_t>(std::lround(std::clamp(p[c] / a, 0.0f, 1.0f) * 255))
           << (16 - 8 * c);
    out.pixels[i] = q;
  }
  return out;
}

std::u16string Utf16(const std::string& utf8) {
  return Cp1250ToUtf16(Utf8ToCp1250(utf8));
}

}  // namespace kolomir::sampledisc
