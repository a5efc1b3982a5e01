#include "base/scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolomir {
namespace {

// The weight is 1 at distance 0 and 0 at distances 1 and 2, so a sample lying exactly on a source
// pixel keeps its colour. Between 1 and 2 it is negative (-0.0625 at 1.5), which is why sums can
// leave 0 to 255.
double CatmullRom(double x) {
  x = std::fabs(x);
  if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
  if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
  return 0;
}

// The source pixels and weights that make one target pixel along one axis.
struct Tap {
  int first = 0;
  std::vector<double> weights;
};

// Shrinking: each target pixel is the mean of the source pixels it covers, each weighed by how
// much of it is covered, so no value leaves the range of what it covers (a sharpening filter
// would ring at edges).
std::vector<Tap> AreaTaps(int sourceSize, int targetSize) {
  const double step = static_cast<double>(sourceSize) / targetSize;
  std::vector<Tap> taps(targetSize);
  for (int t = 0; t < targetSize; ++t) {
    const double from = t * step, to = std::min<double>((t + 1) * step, sourceSize);
    Tap& tap = taps[t];
    tap.first = static_cast<int>(std::floor(from));
    for (int s = tap.first; s < to; ++s)
      tap.weights.push_back((std::min<double>(s + 1, to) - std::max<double>(s, from)) / step);
  }
  return taps;
}

std::vector<Tap> Taps(int sourceSize, int targetSize) {
  if (targetSize < sourceSize) return AreaTaps(sourceSize, targetSize);
  const double scale = static_cast<double>(targetSize) / sourceSize;
  constexpr double kSupport = 2;
  std::vector<Tap> taps(targetSize);
  for (int t = 0; t < targetSize; ++t) {
    const double centre = (t + 0.5) / scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - kSupport)) + 1;
    const int last = static_cast<int>(std::ceil(centre + kSupport)) - 1;
    Tap& tap = taps[t];
    tap.first = first;
    double sum = 0;
    for (int s = first; s <= last; ++s) {
      double w = CatmullRom(s - centre);
      tap.weights.push_back(w);
      sum += w;
    }
    if (sum != 0)
      for (double& w : tap.weights) w /= sum;
  }
  return taps;
}

// Channels are counted from the lowest byte: blue, green, red, then alpha when there are four.
// Premultiplied colours never exceed their alpha, which the filter's overshoot could push them to.
template <int kChannels>
uint32_t Pack(const double (&sums)[kChannels]) {
  int values[4] = {0, 0, 0, 0};
  for (int c = 0; c < kChannels; ++c)
    values[c] = static_cast<int>(std::lround(std::clamp(sums[c], 0.0, 255.0)));
  // Compared after rounding, so that the stored bytes themselves keep each colour at or below
  // alpha.
  if (kChannels == 4)
    for (int c = 0; c < 3; ++c) values[c] = std::min(values[c], values[3]);
  uint32_t out = 0;
  for (int c = 0; c < kChannels; ++c) out |= static_cast<uint32_t>(values[c]) << (8 * c);
  return out;
}

// One axis at a time: rows of `source` become `targetWidth` wide (edges repeat outward).
template <int kChannels>
Bitmap32 ResampleRows(const Bitmap32& source, int targetWidth) {
  Bitmap32 out(targetWidth, source.height);
  const std::vector<Tap> taps = Taps(source.width, targetWidth);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < targetWidth; ++x) {
      double sums[kChannels] = {};
      const Tap& tap = taps[x];
      for (size_t i = 0; i < tap.weights.size(); ++i) {
        int sx = std::clamp(tap.first + static_cast<int>(i), 0, source.width - 1);
        uint32_t p = source.At(sx, y);
        for (int c = 0; c < kChannels; ++c) sums[c] += tap.weights[i] * ((p >> (8 * c)) & 0xFF);
      }
      out.At(x, y) = Pack<kChannels>(sums);
    }
  }
  return out;
}

Bitmap32 Transposed(const Bitmap32& source) {
  Bitmap32 out(source.height, source.width);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) out.At(y, x) = source.At(x, y);
  return out;
}

template <int kChannels>
Bitmap32 ResampleChannels(const Bitmap32& source, int width, int height) {
  // An empty source or target gives an empty bitmap, which also keeps Taps from dividing by zero.
  // An equal size returns the source pixels untouched, top byte included.
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return Bitmap32();
  if (width == source.width && height == source.height) return source;
  Bitmap32 wide = ResampleRows<kChannels>(source, width);
  // The columns of the widened picture become rows, are resampled to the new height and are turned
  // back. The first pass has already rounded and clamped its pixels to bytes.
  return Transposed(ResampleRows<kChannels>(Transposed(wide), height));
}

}  // namespace

int ScaleLength(int32_t value, int to, int from) {
  if (to == from || from <= 0) return value;
  // Doubling both sides lets half of from be added without a fraction. For 2 from 96 to 120: (480
  // + 96) / 192 = 3, and -2 gives -3, since division truncates toward zero. 64 bits keep the
  // product from overflowing.
  int64_t scaled = int64_t{value} * to * 2 + (value >= 0 ? from : -from);
  return static_cast<int>(scaled / (int64_t{2} * from));
}

Bitmap32 Resample(const Bitmap32& source, int width, int height) {
  return ResampleChannels<3>(source, width, height);
}

Bitmap32 ResamplePremultiplied(const Bitmap32& source, int width, int height) {
  return ResampleChannels<4>(source, width, height);
}

}  // namespace kolomir
