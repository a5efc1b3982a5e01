// Scaling for screens set above 100 %: lengths by the screen's dots per inch over 96, pictures
// resampled with a filter that keeps edges crisp. At 96 everything is left as it is.
#pragma once

#include <cstdint>

#include "base/bitmap.h"

namespace kolomir {

constexpr int kDefaultDpi = 96;

// value * to / from, rounded to the nearest pixel (halves away from zero), so that edges shared
// by neighbouring rectangles stay shared.
int ScaleLength(int32_t value, int to, int from);
// A length laid out at 96 dots per inch, for a screen of `dpi`; unchanged at 96.
inline int ScaleToDpi(int32_t value, int dpi) {
  return ScaleLength(value, dpi, kDefaultDpi);
}

// A side of a picture drawn for `from` dots per inch, shown at `to`: never below one pixel.
inline int ScaledSide(int32_t side, int to, int from) {
  const int scaled = ScaleLength(side, to, from);
  return scaled < 1 ? 1 : scaled;
}

// The picture at width x height: a Catmull-Rom filter when enlarging, averaging over the source
// pixels each target pixel covers when shrinking; colour channels only (0x00RRGGBB).
Bitmap32 Resample(const Bitmap32& source, int width, int height);
// The same for premultiplied pixels with alpha (0xAARRGGBB): alpha is filtered with the colours,
// and no colour ends above its alpha.
Bitmap32 ResamplePremultiplied(const Bitmap32& source, int width, int height);

}  // namespace kolomir
