/*
 * Builds a complete BMP file in memory: the 54 header bytes first, then the pixel rows from the
 * bottom one up. The little-endian Put helpers append to the one output vector, so the order of
 * the calls is the file's layout. The stride worked out at the start sets both the sizes in the
 * header and the padding of each row.
 */
#include "base/bmp.h"

namespace kolomir {
namespace {

void Put16(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<unsigned char> EncodeBmp24(const Bitmap32& picture) {
  // Rounded up to a multiple of 4: width 5 needs 15 bytes and gets 16.
  const uint32_t stride = (static_cast<uint32_t>(picture.width) * 3 + 3) / 4 * 4;
  const uint32_t dataSize = stride * static_cast<uint32_t>(picture.height);
  std::vector<unsigned char> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + dataSize);
  Put32(out, 0);   // reserved
  Put32(out, 54);  // pixel data offset
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<uint32_t>(picture.width));
  Put32(out, static_cast<uint32_t>(picture.height));  // positive: bottom-up rows
  Put16(out, 1);                                      // planes
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, dataSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t c = picture.At(x, y);
      // The lowest byte is blue, which the file stores first.
      out.push_back(static_cast<unsigned char>(c));
      out.push_back(static_cast<unsigned char>(c >> 8));
      out.push_back(static_cast<unsigned char>(c >> 16));
    }
    out.resize(out.size() + (stride - 3 * static_cast<uint32_t>(picture.width)), 0);
  }
  return out;
}

}  // namespace kolomir
