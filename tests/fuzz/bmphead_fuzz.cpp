// Bitmaps as backgrounds and buttons load them: the headers, palette and pixel data that the
// system is given all lie inside the file, and the size fits the picture budget; or the file is
// refused.
#include <cstddef>
#include <cstdint>

#include "base/errors.h"
#include "base/picture_budget.h"
#include "base/picture_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const kolomir::BitmapLayout layout = kolomir::CheckBitmapLayout({data, size});
    if (!kolomir::PictureFits(layout.width, layout.height)) __builtin_trap();
    if (layout.pixelOffset < 14 + layout.infoBytes) __builtin_trap();
    unsigned sum = 0;
    for (size_t i = 14; i < 14 + layout.infoBytes; ++i) sum += data[i];
    const uint8_t* pixels = data + layout.pixelOffset;
    for (uint64_t i = 0; i < layout.pixelBytes; i += 97) sum += pixels[i];
    if (layout.pixelBytes) sum += pixels[layout.pixelBytes - 1];
    return static_cast<int>(sum & 0);
  } catch (const kolomir::EInvalidGraphic&) {
  }
  return 0;
}
