// Resampling a menu's background for a screen above 100 %: what start-up pays at 125, 150 and
// 200 % for a 678 x 490 picture (the largest of a typical disc); and a page's picture with
// transparency, 320 x 240, what its first paint at those scales pays.
#include <benchmark/benchmark.h>

#include <random>

#include "base/scale.h"

namespace {

void BM_ResampleBackground(benchmark::State& state) {
  kolomir::Bitmap32 picture(678, 490);
  std::mt19937 rng(7);
  for (uint32_t& p : picture.pixels) p = rng() & 0xFFFFFF;
  const int dpi = static_cast<int>(state.range(0));
  const int width = kolomir::ScaleToDpi(picture.width, dpi);
  const int height = kolomir::ScaleToDpi(picture.height, dpi);
  for (auto _ : state) benchmark::DoNotOptimize(kolomir::Resample(picture, width, height));
}
BENCHMARK(BM_ResampleBackground)->Arg(120)->Arg(144)->Arg(192)->Unit(benchmark::kMillisecond);

void BM_ResamplePagePicture(benchmark::State& state) {
  kolomir::Bitmap32 picture(320, 240);
  std::mt19937 rng(7);
  for (uint32_t& p : picture.pixels) p = rng() | 0xFF000000u;
  const int dpi = static_cast<int>(state.range(0));
  const int width = kolomir::ScaleToDpi(picture.width, dpi);
  const int height = kolomir::ScaleToDpi(picture.height, dpi);
  for (auto _ : state)
    benchmark::DoNotOptimize(kolomir::ResamplePremultiplied(picture, width, height));
}
BENCHMARK(BM_ResamplePagePicture)->Arg(120)->Arg(144)->Arg(192)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
