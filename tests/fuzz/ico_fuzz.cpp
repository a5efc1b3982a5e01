// Icon files: the image handed to the system lies inside the file, or the file is refused.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/errors.h"
#include "base/picture_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const kolomir::IconLayout icon = kolomir::CheckIconLayout({data, size});
    std::vector<uint8_t> image(data + icon.offset, data + icon.offset + icon.size);
    if (icon.width <= 0 || icon.height <= 0 || image.empty()) __builtin_trap();
  } catch (const kolomir::EInvalidGraphic&) {
  }
  return 0;
}
