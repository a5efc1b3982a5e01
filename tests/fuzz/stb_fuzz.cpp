// PNG and GIF as the page view decodes them (four bytes a pixel, every frame of a GIF): a picture
// within the budget or nothing, with every byte of what comes back readable.
#include <cstddef>
#include <cstdint>

#include "base/stb_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolomir::DecodeBudget budget;
  std::span<const uint8_t> bytes(data, size);
  if (!kolomir::IsPng(bytes) && !kolomir::IsGif(bytes)) return 0;
  std::optional<kolomir::StbPicture> picture = kolomir::DecodePngOrGif(bytes, budget);
  if (budget.Peak() > kolomir::kDecoderBytes) __builtin_trap();
  if (!picture) return 0;
  if (!kolomir::PictureFits(picture->width, picture->height, picture->frames)) __builtin_trap();
  const size_t count = size_t{4} * picture->width * picture->height * picture->frames;
  unsigned sum = 0;
  for (size_t i = 0; i < count; i += 61) sum += picture->rgba.get()[i];
  sum += picture->rgba.get()[count - 1];
  if (picture->delays) sum += picture->delays.get()[picture->frames - 1];
  return static_cast<int>(sum & 0);
}
