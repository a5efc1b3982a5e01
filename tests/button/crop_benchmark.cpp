// The crop region of a 1024 x 768 picture: row runs against subtracting pixel by pixel.
#include <benchmark/benchmark.h>

#include <random>

#include "button/crop.h"
#include "pixel_subtraction.h"

namespace {

using kolomir::Bitmap32;

constexpr uint32_t kKey = 0xFF00FF;

// 0: an elliptic button with a few round holes (a typical shape);
// 1: two colours at random (the worst case: short runs everywhere).
Bitmap32 Picture(int kind) {
  Bitmap32 p(1024, 768, kKey);
  std::mt19937 rng(42);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (kind == 1) {
        p.At(x, y) = rng() % 2 ? kKey : 0x204080;
        continue;
      }
      const double dx = (x - 511.5) / 500.0, dy = (y - 383.5) / 370.0;
      const double hx = (x % 256 - 128) / 40.0, hy = (y % 256 - 128) / 40.0;
      const bool inside = dx * dx + dy * dy < 1.0 && hx * hx + hy * hy > 1.0;
      if (inside) p.At(x, y) = 0x102030 + static_cast<uint32_t>(x);
    }
  }
  p.At(0, 0) = kKey;
  return p;
}

void BM_CropRowRuns(benchmark::State& state) {
  const Bitmap32 p = Picture(static_cast<int>(state.range(0)));
  size_t rects = 0;
  for (auto _ : state) {
    auto region = kolomir::button::CropRegion(kolomir::button::ViewOf(p));
    rects = region.size();
    benchmark::DoNotOptimize(region);
  }
  state.counters["rects"] = static_cast<double>(rects);
}

void BM_CropPixelByPixel(benchmark::State& state) {
  const Bitmap32 p = Picture(static_cast<int>(state.range(0)));
  size_t rects = 0;
  for (auto _ : state) {
    auto region = kolomir::button::ref::CropBySubtractingPixels(kolomir::button::ViewOf(p));
    rects = region.size();
    benchmark::DoNotOptimize(region);
  }
  state.counters["rects"] = static_cast<double>(rects);
}

BENCHMARK(BM_CropRowRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropPixelByPixel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
