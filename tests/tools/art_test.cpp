// kolomir-art on small discs made by the tests: soft-edged PNG art becomes the button files the
// menu reads, blended over the background at the button's place; 2x art; an author's own files
// left alone; the preview drawn from the files the menu reads.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "art_tool.h"
#include "base/bmp.h"
#include "base/scale.h"
#include "button/mask_file.h"
#include "picture_io.h"
#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

// Colours are 0xRRGGBB. kX and kY repeat the "20 30" of the PIC line in ArtDisc, so the two must
// change together.
constexpr uint32_t kIdle = 0x20C040, kLit = 0xE04020;
constexpr int kW = 40, kH = 20, kX = 20, kY = 30;

// Alpha along a row: transparent, then a soft edge over six columns, then opaque.
int AlphaAt(int x, int scale) {
  // At scale 1, columns 0 to 2 give 0, column 5 gives 3 * 255 / 6 = 127, column 6 gives 170 and
  // columns from 8 on give 255. At scale 2 the step over one half lies between column 10 (127) and
  // column 11 (148).
  return std::clamp((x - 2 * scale) * 255 / (6 * scale), 0, 255);
}

// The alpha goes into the top byte beside a colour that is not multiplied by it, so colour must
// leave that byte 0. Transparent pixels keep the full colour, which would show if the tool ignored
// alpha.
Bitmap32 Art(uint32_t colour, int scale) {
  Bitmap32 art(kW * scale, kH * scale);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x)
      art.At(x, y) = static_cast<uint32_t>(AlphaAt(x, scale)) << 24 | colour;
  return art;
}

// No two pixels are alike: red is the column (up to 199) and green twice the row (up to 198). A
// button blended over the wrong place therefore gets visibly wrong colours.
Bitmap32 Background() {
  Bitmap32 bg(200, 100);
  for (int y = 0; y < bg.height; ++y)
    for (int x = 0; x < bg.width; ++x)
      bg.At(x, y) = static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(2 * y) << 8 | 0x60;
  return bg;
}

std::string Bytes(const std::vector<unsigned char>& v) {
  return std::string(v.begin(), v.end());
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// A file that does not decode fails the test under its name, and a default picture is returned so
// that the optional is not read while empty.
Bitmap32 ReadBmp(const fs::path& file) {
  std::optional<Bitmap32> bmp = DecodeBmp(FileBytes(file), nullptr);
  EXPECT_TRUE(bmp) << file;
  return bmp ? *bmp : Bitmap32();
}

// Right and bottom are exclusive: a rectangle from 0 to 30 covers columns 0 to 29.
bool Inside(const std::vector<button::Rect>& rects, int x, int y) {
  for (const button::Rect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

std::vector<button::Rect> ReadShape(const fs::path& file) {
  button::MaskRegion mask = button::ParseMaskFile(FileBytes(file));
  EXPECT_TRUE(mask.usable()) << file;
  return mask.rects;
}

// One entry "b" on a background given as PNG; the panel's three buttons share "close" and stand
// on the author's own panel.bmp.
struct ArtDisc {
  TempDir dir;
  // back changes only the name in menu.ini; the picture itself is written as back.png in either
  // case. The default names a BMP that does not exist yet, which the tool has to make.
  ArtDisc(const std::string& back = "cdmenu\\back.bmp") {
    dir.Write("cdmenu/menu.ini", "[interface]\r\nback-image=" + back +
                                     "\r\nback-info-image=cdmenu\\panel.bmp\r\n"
                                     "info-close-image=10 60 cdmenu\\close\r\n"
                                     "info-install-image=60 60 cdmenu\\close\r\n"
                                     "info-run-image=110 60 cdmenu\\close\r\nhtml-root=cdmenu\\\r\n"
                                     "\r\n[SECTIONS]\r\nPIC=20 30 cdmenu\\b\r\n\r\n");
    dir.Write("cdmenu/back.png", Bytes(art::EncodePng(Background(), false)));
    dir.Write("cdmenu/panel.bmp", Bytes(EncodeBmp24(Bitmap32(200, 120, 0x404040))));
    for (const char* n : {"close_0", "close_1"})
      dir.Write(std::string("cdmenu/") + n + ".png", Bytes(art::EncodePng(Art(0xFFFFFF, 1), true)));
  }
  // Scale 2 writes the @2x pair alone, with no art of normal size beside it. The idle colour can
  // be changed so that a second run has something different to write.
  void WriteArt(int scale, uint32_t idle = kIdle) const {
    const std::string stem = scale == 2 ? "cdmenu/b@2x" : "cdmenu/b";
    dir.Write(stem + "_0.png", Bytes(art::EncodePng(Art(idle, scale), true)));
    dir.Write(stem + "_1.png", Bytes(art::EncodePng(Art(kLit, scale), true)));
  }
  fs::path operator/(const std::string& name) const { return dir.path() / name; }
};

struct ArtRun {
  int status = 0;
  std::string out, err;
};

// Calls the tool as a function in this process, with its two output streams caught as strings for
// the tests to search.
ArtRun RunArt(std::vector<std::string> args) {
  std::ostringstream out, err;
  ArtRun run;
  run.status = art::RunArtTool(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The art over the background as real numbers: what the picture must show, give or take the
// rounding of 8-bit steps.
uint32_t Expected(uint32_t colour, int alpha, uint32_t under) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const double a = alpha / 255.0, top = (colour >> (8 * c)) & 0xFF,
                 low = (under >> (8 * c)) & 0xFF;
    // White at alpha 127 over a channel of 0x40: 127 + 64 * 128 / 255 = 159.1, rounded to 159.
    out |= static_cast<uint32_t>(std::lround(top * a + low * (1 - a))) << (8 * c);
  }
  return out;
}

// Allows one step of difference in each colour channel; the top byte is not compared.
bool Near(uint32_t a, uint32_t b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>((a >> (8 * c)) & 0xFF) -
                 static_cast<int>((b >> (8 * c)) & 0xFF)) > 1)
      return false;
  return true;
}

TEST(ArtTool, SoftEdgesAreBlendedOverTheBackgroundAndTheShapeIsTheHalfOpaquePart) {
  ArtDisc disc;
  disc.WriteArt(1);
  const ArtRun run = RunArt({disc.dir.dir()});
  ASSERT_EQ(run.status, 0) << run.err;
  const Bitmap32 bg = Background();
  // Nothing is blended into the background, so the BMP made from the PNG must match it exactly.
  EXPECT_EQ(ReadBmp(disc / "cdmenu/back.bmp").pixels, bg.pixels);
  const std::vector<button::Rect> shape = ReadShape(disc / "cdmenu/b_1.msk");
  for (const auto& [file, colour] :
       {std::pair{"cdmenu/b_0.bmp", kIdle}, {"cdmenu/b_1.bmp", kLit}}) {
    const Bitmap32 face = ReadBmp(disc / file);
    // Checked before the loop, which reads pixels up to column kW - 1.
    ASSERT_EQ(face.width, kW);
    // The art is the same in every row but the background is not, so the first, middle and last
    // rows also catch a vertical shift.
    for (int y : {0, kH / 2, kH - 1})
      for (int x = 0; x < kW; ++x) {
        const int alpha = AlphaAt(x, 1);
        EXPECT_PRED2(Near, face.At(x, y), Expected(colour, alpha, bg.At(kX + x, kY + y)))
            << file << " at " << x << ", " << y;
        // The shape starts between column 5 (alpha 127, outside) and column 6 (alpha 170, inside).
        EXPECT_EQ(Inside(shape, x, y), alpha >= 128) << "alpha " << alpha;
      }
  }
  EXPECT_NE(run.out.find("cdmenu\\b_0.bmp"), std::string::npos) << run.out;
}

TEST(ArtTool, PanelButtonsStandOnThePanelAndTheAuthorsOwnBackgroundStays) {
  ArtDisc disc;
  disc.WriteArt(1);
  // Taken before the run, so that a rewritten panel.bmp shows up as a difference in bytes.
  const std::vector<unsigned char> panel = FileBytes(disc / "cdmenu/panel.bmp");
  ASSERT_EQ(RunArt({disc.dir.dir()}).status, 0);
  EXPECT_EQ(FileBytes(disc / "cdmenu/panel.bmp"), panel);
  const Bitmap32 close = ReadBmp(disc / "cdmenu/close_0.bmp");
  EXPECT_EQ(close.At(0, 0), 0x404040u);       // transparent: the panel itself
  EXPECT_EQ(close.At(kW - 1, 0), 0xFFFFFFu);  // opaque: the art
}

TEST(ArtTool, TwiceSizeArtGivesBothSizesAndTheBiggerOneStandsOnTheBackgroundAsScaled) {
  ArtDisc disc;
  disc.WriteArt(2);
  const ArtRun run = RunArt({disc.dir.dir()});
  ASSERT_EQ(run.status, 0) << run.err;
  const Bitmap32 one = ReadBmp(disc / "cdmenu/b_0.bmp"), two = ReadBmp(disc / "cdmenu/b@2x_0.bmp");
  ASSERT_EQ(one.width, kW);
  ASSERT_EQ(two.width, 2 * kW);
  // The expected pixels are blended over the background after scaling it to twice its size, not
  // over scaled-up results. Row 7 of the big button lies on row 2 * 30 + 7 = 67 of it.
  const Bitmap32 bg2 = Resample(Background(), 400, 200);
  const std::vector<button::Rect> shape2 = ReadShape(disc / "cdmenu/b@2x_1.msk");
  for (int x = 0; x < 2 * kW; ++x) {
    const int alpha = AlphaAt(x, 2);
    EXPECT_PRED2(Near, two.At(x, 7), Expected(kIdle, alpha, bg2.At(2 * kX + x, 2 * kY + 7))) << x;
    EXPECT_EQ(Inside(shape2, x, 7), alpha >= 128) << x;
  }
  EXPECT_EQ(one.At(kW - 1, 3), kIdle);  // opaque 2 x 2 blocks average to their colour
  // Columns 0 and 1 of the big art are fully transparent, so column 0 of the small button is the
  // unscaled background, exactly.
  EXPECT_EQ(one.At(0, 3), Background().At(kX, kY + 3));
}

TEST(ArtTool, AnAuthorsOwnButtonFilesAreLeftAloneUnlessForcedAndItsOwnAreReplaced) {
  struct Case {
    bool authorsOwn;
    bool force;
    bool replaced;
  };
  // An author's file stays without --force and is replaced with it; files the tool made in an
  // earlier run are replaced without being forced.
  for (const Case c :
       {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    ArtDisc disc;
    disc.WriteArt(1);
    if (c.authorsOwn) {
      disc.dir.Write("cdmenu/b_0.bmp", Bytes(EncodeBmp24(Bitmap32(kW, kH, 0x123456))));
    } else {
      ASSERT_EQ(RunArt({disc.dir.dir()}).status, 0);  // its own files from an earlier run
      // Blue in place of the first idle colour: with the same art the new file would equal the old
      // one and the comparison below could not tell that it was written.
      disc.WriteArt(1, 0x0000FF);
    }
    const std::vector<unsigned char> before = FileBytes(disc / "cdmenu/b_0.bmp");
    std::vector<std::string> args = {disc.dir.dir()};
    if (c.force) args.insert(args.begin(), "--force");
    const ArtRun run = RunArt(args);
    EXPECT_EQ(run.status, c.replaced ? 0 : 1) << run.err;
    EXPECT_EQ(FileBytes(disc / "cdmenu/b_0.bmp") != before, c.replaced);
    // In the first case the author made only b_0.bmp, and the missing mask shows that the tool
    // left the whole button alone, not just that one file.
    EXPECT_EQ(fs::exists(disc / "cdmenu/b_1.msk"), c.replaced || !c.authorsOwn);
    if (!c.replaced) {
      EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
    }
  }
}

TEST(ArtTool, SaysWhatTheMenuCannotShowAndWhatHasNoArt) {
  // Here menu.ini names the PNG itself; the tool must fail and quote the line to write instead.
  ArtDisc png("cdmenu\\back.png");
  png.WriteArt(1);
  const ArtRun run = RunArt({png.dir.dir()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("back-image=cdmenu\\back.bmp"), std::string::npos) << run.err;

  ArtDisc bare;  // b has neither art nor files
  const ArtRun none = RunArt({bare.dir.dir()});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("cdmenu\\b (entry 1) has no art"), std::string::npos) << none.err;
  // The failed run must not leave a picture behind for the entry without art.
  EXPECT_FALSE(fs::exists(bare / "cdmenu/b_0.bmp"));
}

// "menu at X, Y" of the preview at a DPI.
std::pair<int, int> MenuPlace(const std::string& out, int dpi) {
  // "preview at 96 dpi: menu at 12, 34" gives {12, 34}: reading into comma takes the comma, and
  // the next >> skips the space. Without such a line the result is {-1, -1}, which the caller's
  // ASSERT_GE catches.
  const std::string key = "preview at " + std::to_string(dpi) + " dpi: menu at ";
  const size_t at = out.find(key);
  if (at == std::string::npos) return {-1, -1};
  std::istringstream in(out.substr(at + key.size()));
  int x = 0, y = 0;
  char comma = 0;
  in >> x >> comma >> y;
  return {x, y};
}

TEST(ArtTool, ThePreviewShowsTheButtonsFilesWithinTheirShapesOnTheBackground) {
  ArtDisc disc;
  disc.WriteArt(2);
  // The preview is drawn from button files, so a normal run has to make them first; art of twice
  // the size gives both sizes that are compared below.
  ASSERT_EQ(RunArt({disc.dir.dir()}).status, 0);
  const std::string png = (disc.dir.path() / "preview.png").string();
  const ArtRun run = RunArt({"--preview", disc.dir.dir(), png});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::optional<Bitmap32> sheet = art::DecodePicture(FileBytes(png), nullptr);
  ASSERT_TRUE(sheet);
  struct Scale {
    int dpi;
    const char* stem;
    Bitmap32 background;
  };
  // One sheet holds the menu at both scales, each found by the place the tool printed. 96 dpi is
  // checked against the small files, 192 dpi against the @2x files and the scaled background.
  for (const Scale& s : {Scale{96, "cdmenu/b", Background()},
                         Scale{192, "cdmenu/b@2x", Resample(Background(), 400, 200)}}) {
    const auto [mx, my] = MenuPlace(run.out, s.dpi);
    ASSERT_GE(mx, 0) << run.out;
    const int k = s.dpi / 96;
    const Bitmap32 face = ReadBmp(disc / (std::string(s.stem) + "_0.bmp"));
    const std::vector<button::Rect> shape = ReadShape(disc / (std::string(s.stem) + "_1.msk"));
    for (int y = 0; y < face.height; ++y)
      for (int x = 0; x < face.width; ++x) {
        // Outside the shape the plain background is wanted, even where the face file holds a faint
        // blend: column 5 at 96 dpi has alpha 127 in the art but must not show.
        const uint32_t want =
            Inside(shape, x, y) ? face.At(x, y) : s.background.At(k * kX + x, k * kY + y);
        // At 192 dpi, pixel (3, 4) of the button is looked up at 43 right and 64 down from the
        // menu's corner. The mask drops the sheet's top byte, which is no part of the colour.
        ASSERT_EQ(sheet->At(mx + k * kX + x, my + k * kY + y) & 0xFFFFFF, want)
            << s.dpi << " dpi at " << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace kolomir::test
