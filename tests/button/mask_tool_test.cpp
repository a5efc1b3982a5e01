// Runs the real kolomir-mask executable on pictures made here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/bmp.h"
#include "button/mask_file.h"
#include "pixel_subtraction.h"
#include "support/temp_dir.h"

namespace kolomir::button {
namespace {

// Gives the tool's exit code, or -1 when the command did not end normally, for example when a
// signal stopped it. std::system returns a wait status, so the code has to be unpacked from it.
int RunTool(const std::string& arguments) {
  const std::string command =
      std::string("\"") + KOLOMIR_MASK_EXE + "\" " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps a path with spaces together as one argument in the shell.
std::string Quoted(const std::filesystem::path& p) {
  return "\"" + p.string() + "\"";
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shape on a key-coloured ground, with a hole and noise of a third colour.
Bitmap32 ButtonPicture(uint32_t key) {
  Bitmap32 p(37, 21, key);
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The edges shift from row to row: row 2 runs from x = 5 to 30, row 3 from 6 to 32. About one
  // pixel in five is white, which gives the command-line key test something to cut out.
  for (int y = 2; y < 19; ++y)
    for (int x = 3 + (y % 4); x < 33 - (y % 3); ++x) p.At(x, y) = rng() % 5 ? 0x3060C0 : 0xFFFFFF;
  for (int y = 8; y < 12; ++y)
    for (int x = 15; x < 20; ++x) p.At(x, y) = key;
  return p;
}

// Lists the pixels in the picture's own order, to be compared one by one with the rasterised mask.
std::vector<bool> NonKeyPixels(const Bitmap32& p, uint32_t key) {
  std::vector<bool> inside;
  for (uint32_t c : p.pixels) inside.push_back(c != key);
  return inside;
}

// Each test gets a folder of its own, so a mask written by one cannot block the next from writing.
// Mask() is the name the tool derives from Picture() when no output is given.
class MaskTool : public ::testing::Test {
 protected:
  void WritePicture(const Bitmap32& p) {
    const std::vector<unsigned char> bytes = EncodeBmp24(p);
    disc_.Write("btn_0.bmp", std::string(bytes.begin(), bytes.end()));
  }
  std::filesystem::path Picture() const { return disc_.path() / "btn_0.bmp"; }
  std::filesystem::path Mask() const { return disc_.path() / "btn_1.msk"; }

  test::TempDir disc_;
};

TEST_F(MaskTool, MaskLoadsBackToExactlyTheNonKeyPixels) {
  const Bitmap32 picture = ButtonPicture(0xFF00FF);
  WritePicture(picture);
  ASSERT_EQ(RunTool(Quoted(Picture())), 0);  // default output: btn_1.msk beside it
  const MaskRegion mask = ReadMaskFile(Mask().string());
  ASSERT_TRUE(mask.usable()) << mask.problem;
  EXPECT_EQ(ref::Rasterise(mask.rects, picture.width, picture.height),
            NonKeyPixels(picture, 0xFF00FF));
}

TEST_F(MaskTool, KeyColourFromTheCommandLine) {
  const Bitmap32 picture = ButtonPicture(0xFF00FF);
  WritePicture(picture);
  const auto out = disc_.path() / "white.msk";
  // With white as the key, the magenta ground and the hole belong to the shape, and only the white
  // noise is left out.
  ASSERT_EQ(RunTool("--key FFFFFF " + Quoted(Picture()) + " " + Quoted(out)), 0);
  const MaskRegion mask = ReadMaskFile(out.string());
  EXPECT_EQ(ref::Rasterise(mask.rects, picture.width, picture.height),
            NonKeyPixels(picture, 0xFFFFFF));
}

TEST_F(MaskTool, KeepsAnExistingOutputUnlessForced) {
  WritePicture(ButtonPicture(0x000000));
  disc_.Write("btn_1.msk", "precious");
  EXPECT_EQ(RunTool(Quoted(Picture())), 1);
  EXPECT_EQ(ReadAll(Mask()), "precious");
  EXPECT_EQ(RunTool("--force " + Quoted(Picture())), 0);
  // The old text is not a readable mask, so a usable one proves that the file was replaced.
  EXPECT_TRUE(ReadMaskFile(Mask().string()).usable());
}

TEST_F(MaskTool, ExitCodesForBadInputAndBadCommandLines) {
  disc_.Write("bad_0.bmp", "BM this is no picture");
  const std::string bad = Quoted(disc_.path() / "bad_0.bmp");
  struct Case {
    std::string arguments;
    // 1 stands for a picture that cannot be opened or decoded, 2 for a command line that makes no
    // sense. "12345G" has the right length but a digit that is not hexadecimal.
    int code;
  } cases[] = {
      {bad, 1},
      {Quoted(disc_.path() / "missing_0.bmp"), 1},
      {"", 2},
      {"--key 12345G " + bad, 2},
      {"--key " + bad, 2},  // the picture's name is taken as the colour
      {"--frobnicate " + bad, 2},
      {bad + " a.msk b.msk", 2},
      {"--help", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTool(c.arguments), c.code) << c.arguments;
  // This is the default output name for bad_0.bmp, so a failed run must not leave even a partial
  // mask there.
  EXPECT_FALSE(std::filesystem::exists(disc_.path() / "bad_1.msk"));
}

}  // namespace
}  // namespace kolomir::button
