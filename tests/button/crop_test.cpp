/*
 * Checks the crop rectangles on plain pixel arrays, with no window involved. Pictures come from
 * rows of characters or a seeded generator, and ExpectExactCrop compares the result both with the
 * per-pixel definition and with the slower reference that subtracts pixels. The remaining tests
 * pin down band merging, the 24-bit comparison, an explicit key and unusable sizes.
 */
#include "button/crop.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pixel_subtraction.h"

namespace kolomir::button {
namespace {

using ref::CropBySubtractingPixels;
using ref::Rasterise;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  PixelView View() const { return {width, height, pixels}; }
};

// Rows of characters, one colour per character.
Picture FromRows(const std::vector<std::string>& rows) {
  // The width is taken from the first row, so there must be at least one row and all must be
  // equally long.
  Picture p{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows)
    for (char c : row) p.pixels.push_back(static_cast<unsigned char>(c) * 0x010203u);
  return p;
}

// The fixed seed makes a failing picture repeatable; three colours give 0, 0x404040 and 0x808080.
Picture Random(int width, int height, int colours, unsigned seed) {
  std::mt19937 rng(seed);
  Picture p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.pixels.push_back(rng() % colours * 0x404040u);
  return p;
}

// The definition: every pixel except those of pixel (0, 0)'s 24-bit colour.
std::vector<bool> Definition(const Picture& p) {
  std::vector<bool> inside;
  for (uint32_t c : p.pixels) inside.push_back((c & 0xFFFFFF) != (p.pixels[0] & 0xFFFFFF));
  return inside;
}

void ExpectExactCrop(const Picture& p, const std::string& name) {
  SCOPED_TRACE(name);
  const std::vector<Rect> rects = CropRegion(p.View());
  EXPECT_EQ(Rasterise(rects, p.width, p.height), Definition(p));
  // Rasterising hides overlaps, since a pixel covered twice looks the same as one covered once.
  // The summed area counts it twice and so exceeds the number of inside pixels.
  size_t area = 0;
  for (const Rect& r : rects) {
    EXPECT_FALSE(r.Empty());
    area += static_cast<size_t>(r.right - r.left) * (r.bottom - r.top);
  }
  const std::vector<bool> inside = Definition(p);
  EXPECT_EQ(area, static_cast<size_t>(std::count(inside.begin(), inside.end(), true)))
      << "rectangles overlap";
  // Vector equality also demands the same splitting and order of rectangles as the reference, not
  // just the same area.
  EXPECT_EQ(rects, CropBySubtractingPixels(p.View()));
}

TEST(CropRegion, EqualsPixelByPixelDefinition) {
  struct Case {
    const char* name;
    Picture picture;
  } cases[] = {
      {"single colour", FromRows({"aaaa", "aaaa", "aaaa"})},
      {"1x1", FromRows({"a"})},
      {"vertical stripes", FromRows({"abab", "abab", "abab"})},
      {"horizontal stripes", FromRows({"aaaa", "bbbb", "aaaa", "cccc"})},
      {"ring with a hole", FromRows({"aaaaa", "abbba", "abaca", "abbba", "aaaaa"})},
      {"key colour inside the shape", FromRows({"abbb", "bbab", "bbba"})},
      {"one row", FromRows({"abbaab"})},
      {"one column", FromRows({"a", "b", "b", "a", "c"})},
      {"random 3 colours", Random(23, 19, 3, 1)},
      {"random 2 colours", Random(64, 48, 2, 2)},
      {"random tall", Random(3, 40, 2, 3)},
  };
  for (const Case& c : cases) ExpectExactCrop(c.picture, c.name);
}

TEST(CropRegion, RowsWithEqualRunsShareOneBand) {
  // Rows 0 to 2 share their runs and merge into rectangles from y = 0 to 3. Row 3 is all key
  // colour and ends that band, so row 4 starts new rectangles despite having the same runs.
  const Picture p = FromRows({"abaab", "abaab", "abaab", "aaaaa", "abaab"});
  const std::vector<Rect> expected = {{1, 0, 2, 3}, {4, 0, 5, 3}, {1, 4, 2, 5}, {4, 4, 5, 5}};
  EXPECT_EQ(CropRegion(p.View()), expected);
}

TEST(CropRegion, ComparesOnlyTheRgbColour) {
  // The top byte (alpha or padding of a 32-bit pixel) differs, the colour is the key's.
  Picture p{3, 1, {0x00112233, 0xFF112233, 0x00112234}};
  EXPECT_EQ(CropRegion(p.View()), std::vector<Rect>({{2, 0, 3, 1}}));
}

TEST(RegionOfNonKeyPixels, UsesTheGivenKeyNotTheCorner) {
  const Picture p = FromRows({"ab", "bb"});
  // With b as the key only the corner remains; the corner's own colour would have left the other
  // three pixels.
  EXPECT_EQ(RegionOfNonKeyPixels(p.View(), p.pixels[1]), std::vector<Rect>({{0, 0, 1, 1}}));
}

TEST(CropRegion, RefusesViewsWithTooFewPixels) {
  // Five pixels are one short of 3 x 2. They do match -1 * -5, so checking the product alone would
  // let the negative size through.
  std::vector<uint32_t> pixels(5, 7);
  EXPECT_TRUE(CropRegion({3, 2, pixels}).empty());
  EXPECT_TRUE(CropRegion({0, 2, pixels}).empty());
  EXPECT_TRUE(CropRegion({-1, -5, pixels}).empty());
}

}  // namespace
}  // namespace kolomir::button
