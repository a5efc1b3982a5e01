/*
 * Checks the BMP decoder against files built here byte by byte, so that an error shared by the
 * product's reader and writer cannot hide. kPicture goes through Encode into DecodeBmp, and the
 * result is compared with Expected. The same files, cut short or with a header field changed, must
 * be refused with a reason. ReadBmpFile is tested on disk, where failures come as exceptions
 * instead.
 */
#include "base/bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low bytes of v, lowest first, as BMP stores numbers. A colour such as 0xFF0000 put
// with size 3 becomes 00 00 FF: blue, green, red.
void Put(Bytes& b, uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Five pixels leave a row in need of padding at every depth below 32 bits. Each row starts two
// colours further on, so flipped or mirrored rows would not compare equal.
const Bitmap32 kPicture = [] {
  Bitmap32 p(5, 3);
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) p.At(x, y) = colours[(x + 2 * y) % 5];
  return p;
}();

struct Format {
  const char* name;
  int bpp;
  bool topDown = false;
  bool core = false;       // 12-byte header, 3-byte palette entries
  bool bitfields = false;  // 32 bits with masks (blue in the high byte here)
};

// The colours must stand in the order of the palette Encode writes. With 1 bit the index keeps
// only its parity: green and white (1 and 3) become 1, the rest 0.
uint32_t PaletteIndex(uint32_t colour, const Format& f) {
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456};
  for (uint32_t i = 0; i < 5; ++i)
    if (colours[i] == colour) return f.bpp == 1 ? i % 2 : i;
  return 0;
}

// A file of the picture in the given format, written independently of the product's writer. With
// 1 bit per pixel the picture can only keep two colours, so the test expects those.
Bytes Encode(const Bitmap32& p, const Format& f) {
  const uint32_t palette = f.bpp <= 8 ? (f.bpp == 1 ? 2 : 5) : 0;
  const uint32_t entry = f.core ? 3 : 4;
  const uint32_t header = f.core ? 12 : 40, masks = f.bitfields ? 12 : 0;
  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, 16 bytes.
  const uint32_t stride = (p.width * f.bpp + 31) / 32 * 4;
  const uint32_t offset = 14 + header + masks + palette * entry;
  Bytes b = {'B', 'M'};
  Put(b, offset + stride * p.height, 4), Put(b, 0, 4), Put(b, offset, 4), Put(b, header, 4);
  if (f.core) {
    Put(b, p.width, 2), Put(b, p.height, 2), Put(b, 1, 2), Put(b, f.bpp, 2);
  } else {
    // A negative height marks rows stored from the top down.
    Put(b, p.width, 4), Put(b, f.topDown ? -p.height : p.height, 4), Put(b, 1, 2);
    Put(b, f.bpp, 2), Put(b, f.bitfields ? 3 : 0, 4);
    // Image size and both resolutions stay zero, so decoding must not depend on them.
    for (int i = 0; i < 3; ++i) Put(b, 0, 4);
    Put(b, palette, 4), Put(b, 0, 4);
  }
  // Masks come in the order red, green, blue; 0x123456 is then stored as 0x56341200.
  if (f.bitfields) Put(b, 0xFF00, 4), Put(b, 0xFF0000, 4), Put(b, 0xFF000000, 4);
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456};
  for (uint32_t i = 0; i < palette; ++i) Put(b, colours[i], entry);
  for (int row = 0; row < p.height; ++row) {
    // Unless the file is top-down, its first row is the bottom row of the picture.
    const int y = f.topDown ? row : p.height - 1 - row;
    Bytes line(stride, 0);
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.At(x, y), i = PaletteIndex(c, f);
      // The leftmost pixel takes the highest bits of its byte, here and with 4 bits.
      if (f.bpp == 1) line[x / 8] |= i << (7 - x % 8);
      if (f.bpp == 4) line[x / 2] |= i << (x % 2 ? 0 : 4);
      if (f.bpp == 8) line[x] = i;
      if (f.bpp == 24) line[3 * x] = c, line[3 * x + 1] = c >> 8, line[3 * x + 2] = c >> 16;
      if (f.bpp == 32) {
        const uint32_t v = f.bitfields ? (c >> 16) << 8 | (c >> 8 & 0xFF) << 16 | (c & 0xFF) << 24
                                       : c | 0xAB000000;  // the top byte is padding
        for (int k = 0; k < 4; ++k) line[4 * x + k] = v >> (8 * k);
      }
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

Bitmap32 Expected(const Format& f) {
  Bitmap32 p = kPicture;
  if (f.bpp == 1)
    for (uint32_t& c : p.pixels) c = PaletteIndex(c, f) ? 0x00FF00 : 0xFF0000;
  return p;
}

// Patched uses entry 4, the plain 24-bit file, by default; keep it in that place.
const Format kFormats[] = {
    {"1 bit", 1},    {"4 bits", 4},
    {"8 bits", 8},   {"8 bits, old header", 8, false, true},
    {"24 bits", 24}, {"24 bits top-down", 24, true},
    {"32 bits", 32}, {"32 bits with masks, top-down", 32, true, false, true},
};

TEST(Bmp, DecodesEveryDepthAndRowOrder) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    std::string problem;
    std::optional<Bitmap32> got = DecodeBmp(Encode(kPicture, f), &problem);
    ASSERT_TRUE(got) << problem;
    EXPECT_EQ(got->width, 5);
    EXPECT_EQ(got->height, 3);
    EXPECT_EQ(got->pixels, Expected(f).pixels);
  }
}

TEST(Bmp, WriterOutputReadsBack) {
  const Bytes file = EncodeBmp24(kPicture);
  EXPECT_EQ(file.size(), 54u + 3 * 16);  // rows of 15 bytes padded to 16
  std::optional<Bitmap32> got = DecodeBmp(file, nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->pixels, kPicture.pixels);
}

// Even a file that lacks just the last padding byte of its final row counts as cut off.
TEST(Bmp, EveryTruncationIsRefused) {
  for (const Format& f : kFormats) {
    const Bytes whole = Encode(kPicture, f);
    for (size_t size = 0; size < whole.size(); ++size) {
      Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
      std::string problem;
      EXPECT_FALSE(DecodeBmp(cut, &problem)) << f.name << " cut to " << size;
      EXPECT_FALSE(problem.empty());
    }
  }
}

// The 24-bit file, or the given one, with a header field changed.
Bytes Patched(size_t at, uint32_t value, int size = 4, Bytes b = Encode(kPicture, kFormats[4])) {
  // The file is taken by value, so calls can be nested to change two fields, as "huge area" does
  // with width and height.
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<unsigned char>(value >> (8 * i));
  return b;
}

// Values near the integer limits guard the arithmetic: INT_MIN has no positive counterpart, and in
// 32 bits 0xFFFFFFF0 plus the 48 bytes of pixels would wrap to 32, which lies inside the file.
TEST(Bmp, RefusesWhatItCannotDescribe) {
  struct Case {
    const char* name;
    Bytes file;
    const char* problem;
  } cases[] = {
      {"not BMP", Patched(0, 'X', 1), "not a BMP file"},
      {"huge width", Patched(18, 1000000), "the picture is too large"},
      {"huge area", Patched(18, 30000, 4, Patched(22, 30000)), "the picture is too large"},
      {"lowest height", Patched(22, static_cast<uint32_t>(INT_MIN)), "the picture is too large"},
      {"zero width", Patched(18, 0), "the picture has no pixels"},
      {"16 bits", Patched(28, 16, 2), "16 bits per pixel are not supported"},
      {"run-length coded", Patched(30, 1), "compressed BMP files are not supported"},
      {"two planes", Patched(26, 2, 2), "the plane count is not 1"},
      {"pixel data offset past the end", Patched(10, 0xFFFFFFF0), "the pixel data is cut off"},
      {"header size past the end", Patched(14, 0x7FFFFFF0), "the BMP header is cut off"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(DecodeBmp(c.file, &problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}

// Bad content gives one fixed message instead of the decoder's reason, and a missing file gives a
// different exception type.
TEST(Bmp, FileErrorsUseTheFrameworkMessages) {
  test::TempDir disc;
  disc.Write("bad.bmp", "BM not really");
  try {
    ReadBmpFile(disc.dir() + "bad.bmp");
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Bitmap image is not valid");
  }
  EXPECT_THROW(ReadBmpFile(disc.dir() + "none.bmp"), EFOpenError);
  const Bytes good = EncodeBmp24(kPicture);
  disc.Write("Good.BMP", std::string(good.begin(), good.end()));
  EXPECT_EQ(ReadBmpFile(disc.dir() + "good.bmp").pixels, kPicture.pixels);
}

}  // namespace
}  // namespace kolomir
