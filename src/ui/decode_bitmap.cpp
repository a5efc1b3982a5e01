// Windows bitmaps: the headers are checked against the file here, then GDI draws the bits (all of
// its formats: palettes, bit fields, RLE) into a 32-bit picture.
#include <cstring>

#include "base/errors.h"
#include "base/picture_layout.h"
#include "ui/picture.h"

namespace kolomir::ui {

void DecodeBitmap(const std::vector<uint8_t>& bytes, TPicture& out) {
  const BitmapLayout layout = CheckBitmapLayout(bytes);
  const int width = layout.width, height = layout.height;
  uint32_t* dest = nullptr;
  Bitmap bitmap = CreateDib32(width, height, &dest);
  std::memset(dest, 0, static_cast<size_t>(width) * height * 4);
  MemoryDC dc;
  Selection select(dc.get(), bitmap.get());
  auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + 14);
  int lines = StretchDIBits(dc.get(), 0, 0, width, height, 0, 0, width, height,
                            bytes.data() + layout.pixelOffset, info, DIB_RGB_COLORS, SRCCOPY);
  if (lines == 0 || lines == static_cast<int>(GDI_ERROR))
    throw EInvalidGraphic("Bitmap image is not valid");
  GdiFlush();
  out.SetBitmap(std::move(bitmap), width, height);
}

}  // namespace kolomir::ui
