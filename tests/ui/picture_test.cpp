/*
 * Checks picture loading through real files: each test writes generated bytes into its own
 * temporary folder, then hands the path to LoadFromFile. The first two tests compare size and
 * pixels after a good load. The last goes through files that must be refused and compares the
 * exception's kind and text, so a reworded message fails here.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "base/errors.h"
#include "base/wide.h"
#include "support/picture_files_win32.h"
#include "support/temp_dir.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

using test::MakePicture;
using test::TempDir;

// Building the string from the iterator range keeps zero bytes, which binary pictures are full of.
// The returned path is narrowed because LoadFromFile is given a std::string.
std::string Write(const TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  return Narrow(dir.Write(name, std::string(bytes.begin(), bytes.end())).wstring());
}

TEST(TPicture, LoadsEveryKindByItsExtensionAtItsOwnSize) {
  TempDir dir;
  // Mixed-case extensions check that case does not matter, and sides of unequal length would
  // expose a swapped width and height.
  struct Case {
    const char* name;
    const char* maker;
    int width, height;
  } cases[] = {{"a.bmp", "bmp", 37, 21},   {"b.jpg", "jpg", 40, 30},   {"c.JPG", "jpg", 16, 9},
               {"d.jpeg", "jpeg", 8, 64},  {"e.ico", "ico", 32, 32},   {"f.emf", "emf", 96, 48},
               {"g.wmf", "wmf", 120, 60},  {"h.Bmp", "bmp", 1, 1}};
  for (const auto& c : cases) {
    TPicture picture;
    picture.LoadFromFile(Write(dir, c.name, MakePicture(c.maker, c.width, c.height)));
    EXPECT_EQ(picture.Width(), c.width) << c.name;
    EXPECT_EQ(picture.Height(), c.height) << c.name;
  }
}

TEST(TPicture, KeepsThePixelsOfABitmap) {
  TempDir dir;
  TPicture picture;
  picture.LoadFromFile(Write(dir, "red.bmp", test::MakeBmp(3, 2, 0xC81E1E)));
  // Six values for 3 x 2 pixels. Red (C8) differs from blue (1E), so swapped channels would show
  // up as 0x1E1EC8.
  EXPECT_EQ(picture.Pixels(), std::vector<uint32_t>(6, 0xC81E1E));
}

TEST(TPicture, ReportsTheFrameworksMessages) {
  TempDir dir;
  std::vector<uint8_t> jpeg = test::MakeJpeg(20, 20, 0x808080);
  std::vector<uint8_t> bmp = test::MakeBmp(20, 20, 0x808080);
  std::string missing = Narrow((dir.path() / "missing.bmp").wstring());
  // A header that promises 60000 x 60000 pixels in a tiny file.
  std::vector<uint8_t> huge = bmp;
  // Bytes 18 and 22 start the little-endian width and height: 0x60 + 0xEA * 256 = 96 + 59904 =
  // 60000.
  huge[18] = huge[22] = 0x60;
  huge[19] = huge[23] = 0xEA;
  std::vector<uint8_t> shortBmp(bmp.begin(), bmp.begin() + 60);
  std::vector<uint8_t> garbageJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
  // Several files hold good data under the wrong extension: the error expected follows the name,
  // not the content.
  struct Case {
    std::string path;
    std::string message;  // "" checks only that an error with a message is raised
    std::string kind;
  } cases[] = {
      {missing, "Cannot open file " + missing, "EFOpenError"},
      {Write(dir, "x.gif", bmp), "Unknown picture file extension (.gif)", "EInvalidGraphic"},
      {Write(dir, "noext", bmp), "Unknown picture file extension (.)", "EInvalidGraphic"},
      {Narrow(dir.path().wstring()) + "\\", "Unknown picture file extension (.)", "EInvalidGraphic"},
      {Write(dir, "short.bmp", shortBmp), "Bitmap image is not valid", "EInvalidGraphic"},
      {Write(dir, "jpeg.bmp", jpeg), "Bitmap image is not valid", "EInvalidGraphic"},
      {Write(dir, "huge.bmp", huge), "Bitmap image is too large (60000 x 60000 pixels)",
       "EInvalidGraphic"},
      {Write(dir, "bmp.jpg", bmp), "", "EInvalidGraphic"},
      {Write(dir, "cut.jpg", garbageJpeg), "", "EInvalidGraphic"},
      {Write(dir, "empty.ico", {}), "Icon image is not valid", "EInvalidGraphic"},
      {Write(dir, "bmp.emf", bmp), "Metafile is not valid", "EInvalidGraphic"},
      {Write(dir, "bmp.wmf", bmp), "Metafile is not valid", "EInvalidGraphic"},
  };
  for (const auto& c : cases) {
    TPicture picture;
    try {
      picture.LoadFromFile(c.path);
      // This does not stop the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.kind) << c.path;
      if (!c.message.empty()) {
        EXPECT_EQ(e.Message(), c.message) << c.path;
      }
      EXPECT_FALSE(e.Message().empty());
    }
    // The picture is new for each case, so a failed load must leave nothing in it.
    EXPECT_TRUE(picture.Empty());
  }
}

}  // namespace
}  // namespace kolomir::ui
