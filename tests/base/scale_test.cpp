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
    if (x <= 6) {
      EXPECT_LE(g, 20u) << x;
    }
    if (x >= 9) {
      EXPECT_GE(g, 235u) << x;
    }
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

// Shrinking by any ratio gives means of what each pixel covers: no value beyond the darkest and
// the lightest source pixel, even beside hard edges where a sharpening filter rings. The source's
// values stay inside 40..200 so that the 0..255 limits cannot hide an overshoot.
TEST(Scale, ShrinkingStaysWithinTheSourcesValues) {
  Bitmap32 stripes(12, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x)
      stripes.At(x, y) = (x / 2 + y / 3) % 2 ? 0xC8C8C8 : (x % 3 ? 0x282828 : 0x6E6E6E);
  struct Case {
    int width, height;
  } cases[] = {{6, 9}, {5, 4}, {7, 3}, {11, 8}, {1, 1}, {12, 2}};
  for (const Case& c : cases) {
    Bitmap32 out = Resample(stripes, c.width, c.height);
    ASSERT_EQ(out.width, c.width);
    for (uint32_t p : out.pixels) {
      for (int shift : {0, 8, 16}) {
        EXPECT_GE(Channel(p, shift), 0x28u) << c.width << "x" << c.height;
        EXPECT_LE(Channel(p, shift), 0xC8u) << c.width << "x" << c.height;
      }
    }
  }
  // Exact means: two pixels into one; three into two (one and a half each).
  Bitmap32 row(6, 1);
  const uint32_t values[] = {40, 200, 100, 100, 10, 250};
  for (int x = 0; x < 6; ++x) row.At(x, 0) = values[x];
  Bitmap32 halved = Resample(row, 3, 1);
  EXPECT_EQ(Channel(halved.At(0, 0), 0), 120u);
  EXPECT_EQ(Channel(halved.At(1, 0), 0), 100u);
  EXPECT_EQ(Channel(halved.At(2, 0), 0), 130u);
  Bitmap32 thirds = Resample(row, 4, 1);
  EXPECT_EQ(Channel(thirds.At(0, 0), 0), 93u) << "(40 + 200 / 2) / 1.5";
  EXPECT_EQ(Channel(thirds.At(1, 0), 0), 133u) << "(200 / 2 + 100) / 1.5";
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
