/*
 * Packs one picture into an icon file in memory, low byte first: directory, bitmap header, colour
 * rows, then an empty mask.
 */
#include "icon.h"

#include <cstdint>

namespace kolomir::sampledisc {
namespace {

void Put(std::vector<unsigned char>& out, uint32_t v, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> EncodeIcon(const Bitmap32& p) {
  // One bit per pixel, with rows padded to 4 bytes: width 33 gives 64 / 32 * 4 = 8.
  const uint32_t maskStride = (static_cast<uint32_t>(p.width) + 31) / 32 * 4;
  const uint32_t imageBytes = 40 + 4u * p.width * p.height + maskStride * p.height;
  std::vector<unsigned char> out;
  Put(out, 0, 2), Put(out, 1, 2), Put(out, 1, 2);  // an icon directory of one image
  // A size of 256 becomes 0, which is how the format writes it.
  Put(out, p.width & 0xFF, 1), Put(out, p.height & 0xFF, 1), Put(out, 0, 2);
  // The image starts at byte 22, after 6 header bytes and one 16-byte entry.
  Put(out, 1, 2), Put(out, 32, 2), Put(out, imageBytes, 4), Put(out, 22, 4);
  Put(out, 40, 4), Put(out, p.width, 4), Put(out, 2 * p.height, 4);  // colour and mask halves
  Put(out, 1, 2), Put(out, 32, 2);
  for (int i = 0; i < 6; ++i) Put(out, 0, 4);
  // Bitmap rows are stored bottom row first.
  for (int y = p.height - 1; y >= 0; --y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.At(x, y);
      Put(out, c | (c ? 0xFF000000u : 0u), 4);
    }
  out.insert(out.end(), static_cast<size_t>(maskStride) * p.height, 0);  // the alpha decides
  return out;
}

}  // namespace kolomir::sampledisc
