// JPEG through the program's decoding: a picture or EInvalidGraphic, within the budget, with
// libjpeg's memory all given back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/errors.h"
#include "base/jpeg_decode.h"

namespace {

struct Sink final : kolomir::PixelSink {
  uint32_t* Pixels(int width, int height) override {
    if (!kolomir::PictureFits(width, height)) __builtin_trap();
    pixels.assign(static_cast<size_t>(width) * height, 0);
    return pixels.data();
  }
  std::vector<uint32_t> pixels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolomir::DecodeBudget budget;
  Sink sink;
  try {
    kolomir::DecodeJpegPixels({data, size}, sink, budget);
  } catch (const kolomir::EInvalidGraphic&) {
  }
  if (budget.Peak() > kolomir::kDecoderBytes || budget.Used() != 0) __builtin_trap();
  return 0;
}
