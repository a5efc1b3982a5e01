#include "base/scale.h"

#include <gtest/gtest.h>

namespace kolomir {
namespace {

TEST(Scale, LengthsScaleByTheDpiRoundedToTheNearestPixel) {
  struct Case {
    int value, dpi, scaled;
  } cases[] = {{100, 96, 100},
               {0, 144, 0},
               {1, 144, 2},
               {2, 144, 3},
               {3, 144, 5},
               {-3, 144, -5},
               {10, 120, 13},
               {320, 144, 480},
               {450, 192, 900},
               {7, 72, 5},
               {-2147483, 192, -4294966}};
  for (const Case& c : cases)
    EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

uint32_t Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

TEST(Scale, ResamplingKeepsFlatColoursAndTheSizeAsked) {
  const Bitmap32 flat(7, 5, 0x3080C0);
  struct Case {
    int width, height;
  } cases[] = {{7, 5}, {11, 8}, {14, 10}, {3, 2}, {1, 1}};
  for (const Case& c : cases) {
    Bitmap32 out = Resample(flat, c.width, c.height);
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    for (uint32_t p : out.pixels) EXPECT_EQ(p, 0x3080C0u) << c.width << "x" << c.height;
  }
  EXPECT_EQ(Resample(Bitmap32(), 4, 4).pixels.size(), 0u);
  EXPECT_EQ(Resample(flat, 0, 4).pixels.size(), 0u);
}

// Enlarging keeps an edge sharp (a pixel or two of blend, no colour beyond the two sides);
// shrinking averages what each pixel covers.
TEST(Scale, EnlargingKeepsEdgesSharpAndShrinkingAverages) {
  Bitmap32 edge(8, 2, 0x000000);
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 8; ++x) edge.At(x, y) = 0xFFFFFF;
  Bitmap32 big = Resample(edge, 16, 4);
  for (int x = 0; x < 16; ++x) {
    uint32_t g = Channel(big.At(x, 1), 8);
    if (x <= 6) EXPECT_LE(g, 20u) << x;
    if (x >= 9) EXPECT_GE(g, 235u) << x;
  }
  Bitmap32 checker(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.At(x, y) = (x + y) % 2 ? 0xFFFFFF : 0x000000;
  Bitmap32 small = Resample(checker, 4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Inside, the filter covers both colours alike; at the border the edge pixels repeat.
      const int tolerance = x == 0 || y == 0 || x == 3 || y == 3 ? 8 : 3;
      EXPECT_NEAR(static_cast<int>(Channel(small.At(x, y), 16)), 128, tolerance) << x << "," << y;
      EXPECT_NEAR(static_cast<int>(Channel(small.At(x, y), 0)), 128, tolerance) << x << "," << y;
    }
  }
}

// Pictures with transparency: alpha is filtered like a colour, and where the filter overshoots at
// an edge between opaque and clear, no premultiplied colour rises above its alpha.
TEST(Scale, PremultipliedResamplingFiltersAlphaAndKeepsColoursWithinIt) {
  const Bitmap32 flat(5, 3, 0x80402010);
  for (uint32_t p : ResamplePremultiplied(flat, 8, 5).pixels) EXPECT_EQ(p, 0x80402010u);
  Bitmap32 edge(8, 2, 0x00000000);
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 8; ++x) edge.At(x, y) = 0xFFFFFFFF;
  Bitmap32 big = ResamplePremultiplied(edge, 16, 4);
  ASSERT_EQ(big.width, 16);
  for (int x = 0; x < 16; ++x) {
    const uint32_t p = big.At(x, 2);
    const uint32_t alpha = Channel(p, 24);
    if (x <= 6) {
      EXPECT_LE(alpha, 20u) << x;
    }
    if (x >= 9) {
      EXPECT_GE(alpha, 235u) << x;
    }
    for (int shift : {0, 8, 16}) EXPECT_LE(Channel(p, shift), alpha) << x;
  }
  EXPECT_EQ(Channel(Resample(edge, 16, 4).At(15, 0), 24), 0u) << "the plain filter drops alpha";
}

}  // namespace
}  // namespace kolomir
