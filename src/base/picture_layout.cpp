/*
 * Checks a bitmap's or icon's headers against the bytes at hand and returns where the pixel data
 * or the first image lies. For a bitmap, ReadHeader brings both header forms into one Header,
 * CheckBitmapLayout tests its fields and the picture budget, and PixelBytes then works out the
 * data size from the tested fields. A failed test throws EInvalidGraphic.
 */
#include "base/picture_layout.h"

#include "base/errors.h"
#include "base/picture_budget.h"

namespace kolomir {
namespace {

// Compressions, as the bitmap headers number them.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Little-endian and without a bounds check: callers first make sure that at + 3 lies inside b.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }

struct Header {
  uint32_t size;
  int64_t width, height;  // height < 0: top-down
  int bitCount;
  uint32_t compression;
  uint32_t colorsUsed;
  uint32_t sizeImage;
};

Header ReadHeader(std::span<const uint8_t> bytes) {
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
  // Even the shortest form accepted here, 14 + 40 bytes, reaches past colorsUsed, which ends at
  // byte 49.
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
    case kRgb:
    case kBitFields: {
      // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 12
      // bytes.
      uint64_t stride = ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
      return stride * rows;
    }
    case kRle8:
    case kRle4:
      // The length of run-length data does not follow from width and height, so the header has to
      // state it.
      if (h.sizeImage == 0) Invalid();
      return h.sizeImage;
    default:
      Invalid();
  }
}

}  // namespace

BitmapLayout CheckBitmapLayout(std::span<const uint8_t> bytes) {
  Header h = ReadHeader(bytes);
  int bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Invalid();
  if ((h.compression == kRle8 && bits != 8) || (h.compression == kRle4 && bits != 4)) Invalid();
  if (h.compression == kBitFields && bits != 16 && bits != 32) Invalid();
  if (h.width <= 0 || h.height == 0) Invalid();
  if (h.height < 0 && h.compression != kRgb && h.compression != kBitFields) Invalid();
  int64_t height = h.height < 0 ? -h.height : h.height;
  // Passing this also bounds both sides, so the casts to int in the result lose nothing.
  CheckPictureFits(h.width, height, "Bitmap");

  size_t entry = h.size == 12 ? 3 : 4;
  // A count of 0 means a full palette up to 8 bits: 256 colours for 8.
  uint64_t colors = bits <= 8 ? (h.colorsUsed ? h.colorsUsed : 1u << bits) : h.colorsUsed;
  if (bits <= 8 && colors > (1u << bits)) Invalid();
  uint64_t masks = (h.compression == kBitFields && h.size == 40) ? 12 : 0;
  uint64_t infoSize = h.size + masks + colors * entry;
  uint64_t offBits = U32(bytes, 10);
  // An offset of 0 or one pointing into the headers is replaced by the first byte after the
  // palette: 14 + 40 + 256 * 4 = 1078.
  if (offBits == 0 || offBits < 14 + infoSize) offBits = 14 + infoSize;
  uint64_t pixelBytes = PixelBytes(h);
  // The offset is compared first, so the unsigned subtraction cannot wrap.
  if (offBits > bytes.size() || pixelBytes > bytes.size() - offBits) Invalid();
  return {static_cast<int>(h.width), static_cast<int>(height), static_cast<size_t>(offBits),
          pixelBytes, static_cast<size_t>(infoSize)};
}

IconLayout CheckIconLayout(std::span<const uint8_t> bytes) {
  const auto invalid = [] { return EInvalidGraphic("Icon image is not valid"); };
  // ICONDIR: reserved 0, type 1, count; then 16-byte entries.
  if (bytes.size() < 22 || bytes[0] || bytes[1] || bytes[2] != 1 || bytes[3]) throw invalid();
  if ((bytes[4] | bytes[5] << 8) == 0) throw invalid();
  IconLayout icon;
  // The size is held in one byte, where 0 stands for 256.
  icon.width = bytes[6] ? bytes[6] : 256;
  icon.height = bytes[7] ? bytes[7] : 256;
  uint32_t size = U32(bytes, 14), offset = U32(bytes, 18);
  if (offset > bytes.size() || size == 0 || size > bytes.size() - offset) throw invalid();
  icon.offset = offset;
  icon.size = size;
  return icon;
}

}  // namespace kolomir
