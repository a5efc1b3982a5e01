// The button's window region: from mask files, damaged ones included, and cropped from pictures.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "button/mask_file.h"
#include "button_fixture_win32.h"

namespace kolomir::test {
namespace {

using button::Rect;

// A point in button coordinates, and whether the pointer there should reach the button.
struct Probe {
  int x, y;
  bool hits;
};

// Right and bottom edges are exclusive, so (19, 39) is the last pixel of the first rectangle. In
// the overlapping case the union covers x from 0 to 39, which makes 35 a hit and 45 a miss, and
// the rectangle from 50 to 50 has no width and adds nothing.
TEST_F(ButtonTest, MaskFilesShapeTheButton) {
  struct Case {
    const char* name;
    std::vector<unsigned char> file;
    std::vector<Probe> probes;
  } cases[] = {
      {"two rectangles",
       button::EncodeMaskFile(std::vector<Rect>{{0, 0, 20, 40}, {40, 10, 60, 30}}),
       {{5, 5, true}, {19, 39, true}, {30, 20, false}, {50, 20, true}, {50, 5, false}}},
      {"N = 0 leaves it rectangular", {0, 0, 0, 0}, {{0, 0, true}, {30, 20, true}, {59, 39, true}}},
      {"overlapping and empty rectangles",
       button::EncodeMaskFile(std::vector<Rect>{{0, 0, 30, 10}, {10, 0, 40, 10}, {50, 0, 50, 40}}),
       {{35, 5, true}, {45, 5, false}, {50, 20, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button::TEzRgnBtn* button = NewButton();
    MaskFileOf mask(c.file);
    button->LoadRegionFile(mask.path());
    // The picture gives the button its 60 x 40 size, which makes (59, 39) its last pixel.
    button->SetPicIdle(Solid(60, 40, 0xC02020));
    for (const Probe& p : c.probes) EXPECT_EQ(Hits(button, p.x, p.y), p.hits) << p.x << "," << p.y;
    // Each case puts its button at the same place, so this one must go before the next is probed.
    delete button;
  }
}

TEST_F(ButtonTest, AThreeRectangleFileIs84BytesAndOutsideItsShapeThePointerReachesTheParent) {
  std::vector<unsigned char> file =
      button::EncodeMaskFile(std::vector<Rect>{{0, 0, 10, 10}, {10, 10, 20, 20}, {20, 20, 30, 30}});
  // 4 bytes of length, a 32-byte header and 3 * 16 bytes of rectangles.
  ASSERT_EQ(file.size(), 84u);
  button::TEzRgnBtn* button = NewButton();
  MaskFileOf mask(file);
  button->LoadRegionFile(mask.path());
  button->SetPicIdle(Solid(30, 30, 0x2020C0));
  EXPECT_TRUE(Hits(button, 15, 15));
  EXPECT_EQ(WindowFromPoint(Screen(button, 25, 5)), FormHandle());
  int downs = 0;
  button->OnMouseDown = [&](button::TWMMouse&) { ++downs; };
  MoveTo(Screen(button, 25, 5));  // inside the rectangle, outside the shape
  PressLeft();
  ReleaseLeft();
  EXPECT_EQ(downs, 0);
  // The same press inside the first rectangle does count, which shows that the zero above came
  // from the shape and not from a handler that never runs.
  MoveTo(Screen(button, 5, 5));
  PressLeft();
  ReleaseLeft();
  EXPECT_EQ(downs, 1);
}

// The mask is 80 wide but the idle picture only 40, so half of the shape lies beyond the window at
// first. Hovering brings in the 80-wide picture, the button grows, and (60, 10) becomes a hit
// without the file being loaded again.
TEST_F(ButtonTest, RectanglesBeyondThePictureAppearWhenTheButtonGrows) {
  button::TEzRgnBtn* button = NewButton();
  MaskFileOf mask(std::vector<Rect>{{0, 0, 80, 20}});
  button->LoadRegionFile(mask.path());
  button->SetPicIdle(Solid(40, 20, 0xC02020));
  button->SetPicUp(Solid(80, 20, 0x20C020));
  EXPECT_EQ(button->Width(), 40);
  EXPECT_FALSE(Hits(button, 60, 10));
  MoveTo(Screen(button, 10, 10));
  EXPECT_EQ(button->Width(), 80);
  EXPECT_TRUE(Hits(button, 60, 10));
  EXPECT_EQ(Shown(button, 60, 10), Colour(0x20C020));
}

// Overwrites four bytes at the given offset, lowest byte first: 400 is stored as 0x90, 0x01, 0, 0.
// The vector is taken by value, so the caller's good file stays intact for the next case; the
// offset must leave four bytes before the end.
std::vector<unsigned char> Patched(std::vector<unsigned char> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  return bytes;
}

TEST_F(ButtonTest, DamagedMaskFilesChangeNothing) {
  const std::vector<unsigned char> good =
      button::EncodeMaskFile(std::vector<Rect>{{0, 0, 10, 10}, {20, 0, 30, 10}});
  // The length field still promises the full data, but the last 8 bytes, half of the second
  // rectangle, are gone.
  std::vector<unsigned char> cut(good.begin(), good.end() - 8);
  std::vector<unsigned char> lengthPastEnd = Patched(good, 0, 400);
  // Offset 0 holds N, 4 the header size, 8 the type and 12 the rectangle count. In the last case N
  // agrees with the 8 bytes that follow it, so only a comparison with the 32-byte header can
  // reject it.
  struct Case {
    const char* name;
    std::vector<unsigned char> file;
  } cases[] = {
      {"empty file", {}},
      {"shorter than its length field", {1, 2}},
      {"negative N", Patched(good, 0, 0xFFFFFFF0u)},
      {"huge N", Patched(good, 0, 0x7FFFFFFFu)},
      {"fewer bytes than N", cut},
      {"N past the end", lengthPastEnd},
      {"header size not 32", Patched(good, 4, 31)},
      {"not rectangles", Patched(good, 8, 2)},
      {"more rectangles than the data", Patched(good, 12, 1000)},
      {"N too short for the header", {8, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0}},
  };
  button::TEzRgnBtn* button = NewButton();
  button->SetPicIdle(Solid(40, 20, 0xC02020));
  // This shape covers only x below 10. The point (25, 5) lies in the second rectangle of the good
  // file and inside the 40 x 20 picture, so it would become a hit if a damaged file were applied
  // after all or if the shape were dropped.
  MaskFileOf shape(std::vector<Rect>{{0, 0, 10, 20}});
  button->LoadRegionFile(shape.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MaskFileOf mask(c.file);
    EXPECT_NO_THROW(button->LoadRegionFile(mask.path()));
    EXPECT_TRUE(Hits(button, 5, 5));
    EXPECT_FALSE(Hits(button, 25, 5));  // the earlier shape is still in force
  }
}

TEST_F(ButtonTest, AMissingMaskFileFailsWithTheFrameworkMessage) {
  button::TEzRgnBtn* button = NewButton();
  try {
    button->LoadRegionFile("C:\\no-such-folder\\x_1.msk");
    // Reached only when the load returns normally; without it a silent success would pass.
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file C:\\no-such-folder\\x_1.msk");
  }
}

// The crop region computed the literal way with the window system: the picture's rectangle less
// every key-coloured pixel, one at a time.
HRGN CropPixelByPixel(const Bitmap32& picture) {
  HRGN region = CreateRectRgn(0, 0, picture.width, picture.height);
  const uint32_t key = picture.At(0, 0) & 0xFFFFFF;
  for (int x = 0; x < picture.width; ++x)
    for (int y = 0; y < picture.height; ++y) {
      // The top byte is masked off on both sides, so pixels that differ only there count as
      // key-coloured.
      if ((picture.At(x, y) & 0xFFFFFF) != key) continue;
      HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
      CombineRgn(region, region, pixel, RGN_DIFF);
      // CombineRgn has already put the result into region; keeping this one would leak a GDI
      // handle for each key-coloured pixel.
      DeleteObject(pixel);
    }
  return region;
}

// The colour is a plain function pointer, so only lambdas without captures can be passed.
Bitmap32 Pattern(int width, int height, uint32_t (*colour)(int x, int y)) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.At(x, y) = colour(x, y);
  return b;
}

TEST_F(ButtonTest, CropRegionEqualsThePixelDefinition) {
  struct Case {
    const char* name;
    Bitmap32 picture;
  } cases[] = {
      {"single colour", Bitmap32(30, 20, 0x123456)},
      {"1 x 1", Bitmap32(1, 1, 0xFF0000)},
      {"vertical stripes", Pattern(31, 17, [](int x, int) { return x % 3 ? 0xFFu : 0u; })},
      {"horizontal stripes", Pattern(20, 21, [](int, int y) { return y % 2 ? 0xFF00u : 0u; })},
      {"holes", Pattern(40, 30,
                        [](int x, int y) {
                          return (x > 5 && x < 35 && y > 5 && y < 25 && (x % 7 || y % 5))
                                     ? 0xAA5500u
                                     : 0u;
                        })},
      {"noise",
       Pattern(37, 23, [](int x, int y) { return ((x * 7919 + y * 104729) % 5) ? 1u : 0u; })},
      {"key differs only above 24 bits",
       Pattern(10, 10, [](int x, int) { return x < 5 ? 0x00102030u : 0xFF102030u; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button::TEzRgnBtn* button = NewButton();
    button->SetPicIdle(PictureOf(c.picture));
    button->SetPaintMode(button::pmCrop);
    EXPECT_TRUE(button->CropApplied());
    // GetWindowRgn copies into a region that must already exist, hence the empty one.
    ui::Region shape(CreateRectRgn(0, 0, 0, 0));
    // ERROR means that the window has no region at all. A picture of one colour crops to an empty
    // region, which is a different result and passes here.
    ASSERT_NE(GetWindowRgn(button->handle(), shape.get()), ERROR);
    ui::Region literal(CropPixelByPixel(c.picture));
    EXPECT_TRUE(EqualRgn(shape.get(), literal.get()));
    delete button;
  }
}

// Columns 0 to 19 have the colour of pixel (0, 0), so the crop removes them: (10, 10) misses and
// (30, 10) hits. The file's 5 x 5 shape contains neither point, so the hit at (30, 10) also shows
// that the crop replaced it.
TEST_F(ButtonTest, LeavingCropGivesTheIdleRectangleAndLaterIdleChangesKeepTheRegion) {
  button::TEzRgnBtn* button = NewButton();
  MaskFileOf mask(std::vector<Rect>{{0, 0, 5, 5}});
  button->LoadRegionFile(mask.path());
  button->SetPicIdle(PictureOf(Pattern(40, 20, [](int x, int) { return x < 20 ? 0u : 0xFFu; })));
  button->SetPaintMode(button::pmCrop);
  EXPECT_FALSE(Hits(button, 10, 10));
  EXPECT_TRUE(Hits(button, 30, 10));
  button->SetPicIdle(Solid(40, 20, 0x00FF00));  // the crop was made once, at the switch
  EXPECT_FALSE(Hits(button, 10, 10));
  button->SetPaintMode(button::pmTransparent);
  EXPECT_FALSE(button->CropApplied());
  EXPECT_TRUE(Hits(button, 10, 10));  // the full rectangle, not the file's shape
  EXPECT_TRUE(Hits(button, 39, 19));
}

// With no idle picture there is no corner pixel to take a key from, so the button keeps its whole
// area.
TEST_F(ButtonTest, CropOfAnEmptyIdlePictureAppliesNothing) {
  button::TEzRgnBtn* button = NewButton();
  button->SetPaintMode(button::pmCrop);
  EXPECT_FALSE(button->CropApplied());
  EXPECT_TRUE(Hits(button, 7, 7));
}

}  // namespace
}  // namespace kolomir::test
