// Drawing helpers for the sample disc's pictures: shapes and text become coverage masks (0 to 1 per
// pixel, soft at the edges) that are then painted onto a picture with any colour rule.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace kolomir::sampledisc {

struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;

  Coverage(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0.0f) {}
  float& At(int x, int y) { return alpha[static_cast<size_t>(y) * width + x]; }
  float At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

using ColourAt = std::function<uint32_t(int x, int y)>;

uint32_t Mix(uint32_t from, uint32_t to, float t);
ColourAt Solid(uint32_t colour);
// Top to bottom over [top, top + height).
ColourAt VerticalGradient(uint32_t topColour, uint32_t bottomColour, int top, int height);

// A rectangle with rounded corners, shrunk by inset pixels on every side.
Coverage RoundedRect(int width, int height, float radius, float inset = 0);
// A ring between two radii around (cx, cy) in an area of the given size.
Coverage Ring(int width, int height, float cx, float cy, float inner, float outer);
// Text in the built-in font, each font cell scale x scale pixels, softened at the edges.
Coverage Text(const std::u16string& text, int scale);

// Paints colour(x, y) at picture pixel (ox + x, oy + y) with the coverage's strength times opacity.
void Paint(Bitmap32& picture, const Coverage& cover, int ox, int oy, const ColourAt& colour,
           float opacity = 1.0f);

// Art drawn on nothing: premultiplied colour and alpha per pixel, 0 to 1 each.
struct Layer {
  int width = 0;
  int height = 0;
  std::vector<float> rgba;  // four values per pixel

  Layer(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0.0f) {}
};

// Paints over the layer as over a picture: what lay there shows through by 1 - coverage.
void Paint(Layer& layer, const Coverage& cover, int ox, int oy, const ColourAt& colour,
           float opacity = 1.0f);
// The layer as 0xAARRGGBB pixels with straight colours, as a PNG file holds them.
Bitmap32 Straight(const Layer& layer);

// UTF-8 to UTF-16 for the labels (the source files are UTF-8).
std::u16string Utf16(const std::string& utf8);

}  // namespace kolomir::sampledisc
