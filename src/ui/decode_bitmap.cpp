// Windows bitmaps: the headers are checked against the file here, then GDI draws the bits (all of
// its formats: palettes, bit fields, RLE) into a 32-bit picture.
#include <cstring>

#include "base/errors.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Little-endian read without a bounds check: the caller must know that at + 3 lies inside the
// file. The top byte is widened first because a value of 0x80 or more shifted by 24 would not fit
// an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

struct Header {
  uint32_t size;
  int64_t width, height;  // height < 0: top-down
  int bitCount;
  uint32_t compression;
  uint32_t colorsUsed;
  uint32_t sizeImage;
};

// The first check covers 26 bytes, enough for every field of the 12-byte header. That header has
// no compression or colour count, so both keep the zero from Header{}, which reads as BI_RGB with
// a full palette.
Header ReadHeader(const std::vector<uint8_t>& bytes) {
  constexpr size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M') Invalid();
  Header h{};
  h.size = U32(bytes, kFileHeader);
  if (h.size == 12) {  // OS/2 core header
    h.width = U16(bytes, 18);
    h.height = U16(bytes, 20);
    h.bitCount = U16(bytes, 24);
    return h;
  }
  // At least 40 header bytes are present after this, so the reads up to offset 49 stay inside the
  // file.
  if (h.size < 40 || h.size > 124 || bytes.size() < kFileHeader + h.size) Invalid();
  h.width = static_cast<int32_t>(U32(bytes, 18));
  h.height = static_cast<int32_t>(U32(bytes, 22));
  if (U16(bytes, 26) != 1) Invalid();
  h.bitCount = U16(bytes, 28);
  h.compression = U32(bytes, 30);
  h.sizeImage = U32(bytes, 34);
  h.colorsUsed = U32(bytes, 46);
  return h;
}

// Bytes of pixel data the header promises (checked against what the file holds).
uint64_t PixelBytes(const Header& h) {
  uint64_t rows = static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
  switch (h.compression) {
    case BI_RGB:
    case BI_BITFIELDS: {
      // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
      // so 16 bytes.
      uint64_t stride = ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
      return stride * rows;
    }
    case BI_RLE8:
    case BI_RLE4:
      // The length of run-length data does not follow from the dimensions, so the header has to
      // state it.
      if (h.sizeImage == 0) Invalid();
      return h.sizeImage;
    default:
      Invalid();
  }
}

}  // namespace

void DecodeBitmap(const std::vector<uint8_t>& bytes, TPicture& out) {
  Header h = ReadHeader(bytes);
  int bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Invalid();
  if ((h.compression == BI_RLE8 && bits != 8) || (h.compression == BI_RLE4 && bits != 4)) Invalid();
  if (h.compression == BI_BITFIELDS && bits != 16 && bits != 32) Invalid();
  if (h.width <= 0 || h.height == 0) Invalid();
  if (h.height < 0 && h.compression != BI_RGB && h.compression != BI_BITFIELDS) Invalid();
  int64_t height = h.height < 0 ? -h.height : h.height;
  CheckPictureSize(h.width, height, "Bitmap");

  size_t entry = h.size == 12 ? 3 : 4;
  // A count of zero means the full palette, 256 entries for 8 bits; above 8 bits a palette is
  // optional and zero means none.
  uint64_t colors = bits <= 8 ? (h.colorsUsed ? h.colorsUsed : 1u << bits) : h.colorsUsed;
  if (bits <= 8 && colors > (1u << bits)) Invalid();
  // With the 40-byte header the three colour masks follow it; longer headers hold them inside.
  uint64_t masks = (h.compression == BI_BITFIELDS && h.size == 40) ? 12 : 0;
  uint64_t infoSize = h.size + masks + colors * entry;
  uint64_t offBits = U32(bytes, 10);
  // Pixels cannot start inside the headers or palette. An 8-bit file with a 40-byte header and 256
  // colours has them at 14 + 40 + 1024 = 1078 at the earliest.
  if (offBits == 0 || offBits < 14 + infoSize) offBits = 14 + infoSize;
  // The offset is compared first so the subtraction cannot wrap. As offBits is past the palette,
  // this also proves the palette GDI will read is in the file.
  if (offBits > bytes.size() || PixelBytes(h) > bytes.size() - offBits) Invalid();

  uint32_t* dest = nullptr;
  Bitmap bitmap = CreateDib32(static_cast<int>(h.width), static_cast<int>(height), &dest);
  // RLE data may skip pixels, which then stay zero.
  std::memset(dest, 0, static_cast<size_t>(h.width) * height * 4);
  MemoryDC dc;
  Selection select(dc.get(), bitmap.get());
  auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + 14);
  int lines = StretchDIBits(dc.get(), 0, 0, static_cast<int>(h.width), static_cast<int>(height), 0,
                            0, static_cast<int>(h.width), static_cast<int>(height),
                            bytes.data() + offBits, info, DIB_RGB_COLORS, SRCCOPY);
  if (lines == 0 || lines == static_cast<int>(GDI_ERROR)) Invalid();
  GdiFlush();
  out.SetBitmap(std::move(bitmap), static_cast<int>(h.width), static_cast<int>(height));
}

}  // namespace kolomir::ui
