// The checks the Windows decoders make before they hand a file to the system: a bitmap's headers,
// palette and pixel data, and an icon's first image, each found to lie inside the file, with a
// size within the picture budget. Portable, so the checks run (and are fuzzed) natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kolomir {

struct BitmapLayout {
  int width = 0;
  int height = 0;            // rows; the file's own height may be negative (top-down)
  size_t pixelOffset = 0;    // where the pixel data starts
  uint64_t pixelBytes = 0;   // how many bytes of it the headers promise
  size_t infoBytes = 0;      // the info header, bit masks and palette, from byte 14
};

// Throws EInvalidGraphic "Bitmap image is not valid" (or "too large") for anything else.
BitmapLayout CheckBitmapLayout(std::span<const uint8_t> bytes);

struct IconLayout {
  int width = 0;
  int height = 0;
  size_t offset = 0;  // the first image's bytes
  size_t size = 0;
};

// Throws EInvalidGraphic "Icon image is not valid".
IconLayout CheckIconLayout(std::span<const uint8_t> bytes);

}  // namespace kolomir
