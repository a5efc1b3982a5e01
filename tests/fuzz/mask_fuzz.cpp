// Region mask files: any bytes give a region, no region or "damaged", never a read past the end.
#include <cstddef>
#include <cstdint>

#include "button/mask_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolomir::button::MaskRegion region = kolomir::button::ParseMaskFile({data, size});
  if (region.usable()) {
    // What was read must encode and read back the same.
    auto again = kolomir::button::ParseMaskFile(kolomir::button::EncodeMaskFile(region.rects));
    if (again.rects.size() != region.rects.size()) __builtin_trap();
  }
  return 0;
}
