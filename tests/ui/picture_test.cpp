/*
 * Exercises picture loading through real files: sizes and pixels, the error raised for each kind
 * of bad input, and when pictures share one bitmap handle. Each test builds its bytes in memory,
 * puts them into its own temporary folder through Write, and passes the path that comes back to
 * LoadFromFile. Errors are caught as the framework's Exception and compared by class name and
 * exact text, so a reworded message fails here. The sharing test compares handles, which means
 * something only while both pictures are alive.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "base/errors.h"
#include "base/wide.h"
#include "support/picture_files_win32.h"
#include "support/temp_dir.h"
#include "ui/dpi_win32.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

using test::MakePicture;
using test::TempDir;

// The bytes go into the string by range, not as a C string, so zero bytes inside a picture are
// kept. The path comes back narrow because LoadFromFile is given a std::string.
std::string Write(const TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  return Narrow(dir.Write(name, std::string(bytes.begin(), bytes.end())).wstring());
}

TEST(TPicture, LoadsEveryKindByItsExtensionAtItsOwnSize) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* maker;
    int width, height;
  } cases[] = {{"a.bmp", "bmp", 37, 21},   {"b.jpg", "jpg", 40, 30},   {"c.JPG", "jpg", 16, 9},
               {"d.jpeg", "jpeg", 8, 64},  {"e.ico", "ico", 32, 32},   {"f.emf", "emf", 96, 48},
               {"g.wmf", "wmf", 120, 60},  {"h.Bmp", "bmp", 1, 1}};
  // The names mix upper and lower case (c.JPG, h.Bmp), so this also holds the extension match to
  // ignoring case.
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
  // Six values for 3 x 2 pixels, each 0x00RRGGBB with a zero top byte. Red and blue differ in
  // 0xC81E1E, so swapped channels would show.
  EXPECT_EQ(picture.Pixels(), std::vector<uint32_t>(6, 0xC81E1E));
}

TEST(TPicture, ReportsTheFrameworksMessages) {
  TempDir dir;
  std::vector<uint8_t> jpeg = test::MakeJpeg(20, 20, 0x808080);
  std::vector<uint8_t> bmp = test::MakeBmp(20, 20, 0x808080);
  std::string missing = Narrow((dir.path() / "missing.bmp").wstring());
  // A header that promises 60000 x 60000 pixels in a tiny file.
  std::vector<uint8_t> huge = bmp;
  // Width is stored at offset 18 and height at 22, low byte first: 0x60 + 0xEA * 256 = 96 + 59904
  // = 60000. The upper two bytes of each stay zero from the 20 x 20 original.
  huge[18] = huge[22] = 0x60;
  huge[19] = huge[23] = 0xEA;
  // 8000 x 8000: fewer pixels than a 32-bit side allows, more than the picture budget.
  std::vector<uint8_t> budget = bmp;
  // 0x40 + 0x1F * 256 = 64 + 7936 = 8000 on each side, 64 million pixels in all.
  budget[18] = budget[22] = 0x40;
  budget[19] = budget[23] = 0x1F;
  std::vector<uint8_t> shortBmp(bmp.begin(), bmp.begin() + 60);
  // Starts as a JPEG does, but its first segment gives a length of 16, which counts the two length
  // bytes; 14 should follow them and only 5 do.
  std::vector<uint8_t> garbageJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
  // Several cases put valid bytes under the wrong name. The extension alone picks the reader: BMP
  // bytes in x.gif are refused for the name, and JPEG bytes in jpeg.bmp fail as a bitmap.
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
      {Write(dir, "budget.bmp", budget), "Bitmap image is too large (8000 x 8000 pixels)",
       "EInvalidGraphic"},
      {Write(dir, "bmp.jpg", bmp), "", "EInvalidGraphic"},
      {Write(dir, "cut.jpg", garbageJpeg), "", "EInvalidGraphic"},
      {Write(dir, "empty.ico", {}), "Icon image is not valid", "EInvalidGraphic"},
      {Write(dir, "bmp.emf", bmp), "Metafile is not valid", "EInvalidGraphic"},
      {Write(dir, "bmp.wmf", bmp), "Metafile is not valid", "EInvalidGraphic"},
  };
  for (const auto& c : cases) {
    // Declared outside the try so that it can still be looked at after the throw: a failed load
    // must leave the picture empty.
    TPicture picture;
    try {
      picture.LoadFromFile(c.path);
      // Reached only when the load raised nothing. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.kind) << c.path;
      if (!c.message.empty()) {
        EXPECT_EQ(e.Message(), c.message) << c.path;
      }
      EXPECT_FALSE(e.Message().empty());
    }
    EXPECT_TRUE(picture.Empty());
  }
}

// Pictures made from the same bytes (and scaled alike) share one bitmap: a menu of many buttons
// from one file holds its pictures once. A changed file is read anew; icons are drawn over the
// system's colours and never shared.
TEST(TPicture, TheSameBytesShareOneBitmap) {
  TempDir dir;
  const std::string a = Write(dir, "a_0.bmp", test::MakeBmp(30, 20, 0x336699));
  // Another file name with equal bytes: sharing goes by content, not by path.
  const std::string same = Write(dir, "b_0.bmp", test::MakeBmp(30, 20, 0x336699));
  const std::string other = Write(dir, "c_0.bmp", test::MakeBmp(30, 20, 0x993366));
  const std::string icon = Write(dir, "d.ico", MakePicture("ico", 32, 32));
  auto load = [](const std::string& path) {
    TPicture picture;
    picture.LoadFromFile(path);
    return picture;
  };
  // Kept to the end of the test. If it were destroyed, Windows could give its handle value to a
  // new bitmap and the comparisons below would prove nothing.
  const TPicture first = load(a);
  EXPECT_EQ(load(a).Handle(), first.Handle());
  EXPECT_EQ(load(same).Handle(), first.Handle());
  EXPECT_NE(load(other).Handle(), first.Handle());
  // Held in a variable for the same reason; the second icon is a temporary that lives until its
  // comparison is done.
  const TPicture icon1 = load(icon);
  EXPECT_NE(load(icon).Handle(), icon1.Handle());
  TPicture copy;
  copy.Assign(first);
  EXPECT_EQ(copy.Handle(), first.Handle());
  EXPECT_EQ(copy.Pixels(), first.Pixels());
  // Scaled for the same DPI, shared again; for another, not.
  const TPicture big = ScaledPicture(first, 144, 96);
  EXPECT_EQ(ScaledPicture(load(same), 144, 96).Handle(), big.Handle());
  EXPECT_NE(ScaledPicture(first, 192, 96).Handle(), big.Handle());
  // 30 * 144 / 96 = 45.
  EXPECT_EQ(big.Width(), 45);
  // The file rewritten: its new pixels, not the shared ones.
  Write(dir, "a_0.bmp", test::MakeBmp(30, 20, 0x00FF00));
  // Same path, new bytes. The older picture still holds the old bitmap, so the checks below also
  // show that a reload does not paint over pixels others are using.
  const TPicture changed = load(a);
  EXPECT_NE(changed.Handle(), first.Handle());
  EXPECT_EQ(changed.Pixels()[0], 0x00FF00u);
  EXPECT_EQ(first.Pixels()[0], 0x336699u);
}

}  // namespace
}  // namespace kolomir::ui
