// BMP decoding (see bmp.h). The header is read into a plain layout first, then checked as a whole
// against the file before any pixel is touched.
#include <algorithm>
#include <bit>

#include "base/bmp.h"
#include "base/errors.h"
#include "base/file.h"

namespace kolomir {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int64_t kMaxBmpFileBytes = 512 * 1024 * 1024;

uint32_t U16(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}
uint32_t U32(const unsigned char* p) {
  return U16(p) | U16(p + 2) << 16;
}

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

// ReadHeaders fills this, CheckExtents settles the palette count and the stride, and Decoder reads
// the result. The 64-bit fields keep sums of 32-bit header values from wrapping.
struct Layout {
  int64_t width = 0;
  int64_t height = 0;  // absolute
  bool topDown = false;
  uint32_t bpp = 0;
  uint32_t compression = kBiRgb;
  uint64_t paletteAt = 0;
  uint32_t paletteEntry = 4;  // bytes per palette entry
  uint64_t paletteCount = 0;
  uint64_t pixelsAt = 0;
  uint64_t stride = 0;
};

// Fills the layout from the two headers; false with a reason when they cannot describe a picture.
bool ReadHeaders(std::span<const unsigned char> f, Layout& l, std::string& why) {
  // Even the shortest picture header is 12 bytes, so past this test its size field and the whole
  // 12-byte layout can be read.
  if (f.size() < kFileHeader + 12 || f[0] != 'B' || f[1] != 'M') return Fail(why, "not a BMP file");
  const unsigned char* d = f.data() + kFileHeader;
  const uint64_t dibSize = U32(d);
  if (dibSize != 12 && dibSize < 40) return Fail(why, "unknown BMP header");
  if (kFileHeader + dibSize > f.size()) return Fail(why, "the BMP header is cut off");
  uint32_t planes;
  // The 12-byte header has unsigned 16-bit sides and no compression or palette count, so the
  // defaults stand: uncompressed, and a zero count that CheckExtents turns into the full palette.
  if (dibSize == 12) {
    l.width = U16(d + 4);
    l.height = U16(d + 6);
    planes = U16(d + 8);
    l.bpp = U16(d + 10);
    l.paletteEntry = 3;
  } else {
    l.width = static_cast<int32_t>(U32(d + 4));
    // Widened before the sign is dropped, since negating the lowest 32-bit value would overflow;
    // -480 becomes a top-down picture 480 rows high.
    const int64_t h = static_cast<int32_t>(U32(d + 8));
    l.topDown = h < 0;
    l.height = h < 0 ? -h : h;
    planes = U16(d + 12);
    l.bpp = U16(d + 14);
    l.compression = U32(d + 16);
    l.paletteCount = U32(d + 32);
  }
  if (planes != 1) return Fail(why, "the plane count is not 1");
  l.paletteAt = kFileHeader + dibSize;
  if (dibSize == 40 && l.compression == kBiBitfields) l.paletteAt += 12;  // masks follow the header
  l.pixelsAt = U32(f.data() + 10);
  return true;
}

bool CheckFormat(const Layout& l, std::string& why) {
  const bool depthOk = l.bpp == 1 || l.bpp == 4 || l.bpp == 8 || l.bpp == 24 || l.bpp == 32;
  if (!depthOk) return Fail(why, std::to_string(l.bpp) + " bits per pixel are not supported");
  if (l.compression != kBiRgb && !(l.compression == kBiBitfields && l.bpp == 32))
    return Fail(why, "compressed BMP files are not supported");
  if (l.width <= 0 || l.height <= 0) return Fail(why, "the picture has no pixels");
  if (l.width > kMaxBmpSide || l.height > kMaxBmpSide || l.width * l.height > kMaxBmpPixels)
    return Fail(why, "the picture is too large");
  return true;
}

// Also corrects the palette count: with 8 bits per pixel, 4-byte entries, a palette at 54 and
// pixels at 118, (118 - 54) / 4 leaves 16 of the 256 entries.
bool CheckExtents(std::span<const unsigned char> f, Layout& l, std::string& why) {
  if (l.bpp <= 8) {
    const uint64_t full = uint64_t{1} << l.bpp;
    if (l.paletteCount == 0 || l.paletteCount > full) l.paletteCount = full;
    // Writers often store fewer entries than the depth allows; the gap before the pixels tells.
    if (l.pixelsAt > l.paletteAt)
      l.paletteCount = std::min(l.paletteCount, (l.pixelsAt - l.paletteAt) / l.paletteEntry);
    if (l.paletteAt + l.paletteCount * l.paletteEntry > f.size())
      return Fail(why, "the palette is cut off");
  }
  if (l.compression == kBiBitfields && 54 + 12 > f.size())
    return Fail(why, "the masks are cut off");
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives
  // 4 words, so 16 bytes.
  l.stride = (static_cast<uint64_t>(l.width) * l.bpp + 31) / 32 * 4;
  if (l.pixelsAt + l.stride * static_cast<uint64_t>(l.height) > f.size())
    return Fail(why, "the pixel data is cut off");
  return true;
}

// A channel of a bit-field mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m) : mask(m) {
    // An empty mask keeps max at 0, which makes Get return 0 instead of dividing by it.
    if (!m) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  // Mask 0xF800 has shift 11 and max 31, so a field of 16 becomes 16 * 255 / 31 = 131 and a full
  // field 255.
  uint32_t Get(uint32_t px) const { return max ? ((px & mask) >> shift) * 255 / max : 0; }
};

// Needs a layout that passed the checks, since rows are read with no further bounds test. It
// refers to the caller's layout and bytes and must not outlive them.
struct Decoder {
  std::span<const unsigned char> f;
  const Layout& l;
  Channel red{0xFF0000}, green{0xFF00}, blue{0xFF};

  uint32_t PaletteColour(uint32_t index) const {
    if (index >= l.paletteCount) return 0;  // a palette too short for the index gives black
    const unsigned char* p = f.data() + l.paletteAt + index * l.paletteEntry;
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }

  uint32_t Pixel(const unsigned char* row, int64_t x) const {
    switch (l.bpp) {
      case 1:
        // The leftmost pixel sits in the highest bit: x = 10 reads bit 5 of byte 1.
        return PaletteColour(row[x / 8] >> (7 - x % 8) & 1);
      case 4:
        return PaletteColour(row[x / 2] >> (x % 2 ? 0 : 4) & 15);
      case 8:
        return PaletteColour(row[x]);
      case 24: {
        const unsigned char* p = row + 3 * x;
        return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      }
      default: {
        const uint32_t px = U32(row + 4 * x);
        return red.Get(px) << 16 | green.Get(px) << 8 | blue.Get(px);
      }
    }
  }

  Bitmap32 Run() {
    if (l.compression == kBiBitfields) {
      // The masks start at 54 either way: directly after a 40-byte header, or as fields inside a
      // longer one.
      const unsigned char* m = f.data() + 54;
      red = Channel(U32(m));
      green = Channel(U32(m + 4));
      blue = Channel(U32(m + 8));
    }
    Bitmap32 out(static_cast<int>(l.width), static_cast<int>(l.height));
    for (int64_t y = 0; y < l.height; ++y) {
      // The output starts at the top row: in a bottom-up file 3 rows high, y = 0 takes file row 2.
      const int64_t fileRow = l.topDown ? y : l.height - 1 - y;
      const unsigned char* row = f.data() + l.pixelsAt + fileRow * l.stride;
      for (int64_t x = 0; x < l.width; ++x) out.At(int(x), int(y)) = Pixel(row, x);
    }
    return out;
  }
};

}  // namespace

std::optional<Bitmap32> DecodeBmp(std::span<const unsigned char> file, std::string* problem) {
  Layout layout;
  std::string why;
  // The order matters: CheckFormat limits the depth and the sides before CheckExtents shifts and
  // multiplies by them, and the first failure leaves its reason in why.
  if (!ReadHeaders(file, layout, why) || !CheckFormat(layout, why) ||
      !CheckExtents(file, layout, why)) {
    if (problem) *problem = why;
    return std::nullopt;
  }
  return Decoder{file, layout}.Run();
}

Bitmap32 ReadBmpFile(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) throw CannotOpenFile(path);
  const int64_t size = file.Size();
  if (size < 0 || size > kMaxBmpFileBytes) throw EInvalidGraphic("Bitmap image is not valid");
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  int64_t done = 0;
  // One read may return less than asked. If the file ends early, the part received is still
  // decoded, and the extent checks decide whether it is enough.
  while (done < size) {
    const int64_t got = file.Read(bytes.data() + done, size - done);
    if (got <= 0) break;
    done += got;
  }
  bytes.resize(static_cast<size_t>(done));
  std::optional<Bitmap32> picture = DecodeBmp(bytes, nullptr);
  if (!picture) throw EInvalidGraphic("Bitmap image is not valid");
  return std::move(*picture);
}

}  // namespace kolomir
