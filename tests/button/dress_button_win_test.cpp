// DressButton: a button from a base name's three files, and how far it gets when one is bad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/bmp.h"
#include "base/errors.h"
#include "button/mask_file.h"
#include "button_fixture_win32.h"
#include "menu/menu_config.h"
#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

using button::Rect;

class DressButtonTest : public ButtonTest {
 protected:
  // The base SetUp goes first because it builds the form that the tests dress buttons on. AppDir
  // then points at the temporary folder, since base names such as "b" are looked up beneath it.
  void SetUp() override {
    ButtonTest::SetUp();
    MenuConfig.AppDir = folder.dir();
  }
  // The mask covers only the left 20 of the picture's 40 columns, so x = 30 lies in the picture
  // but outside the shape. The two colours tell which picture is on show. Calling this again
  // restores files that an earlier pass removed or damaged.
  void WriteBase(const std::string& base) {
    folder.Write(base + "_1.msk", Bytes(button::EncodeMaskFile(std::vector<Rect>{{0, 0, 20, 30}})));
    folder.Write(base + "_0.bmp", Bytes(EncodeBmp24(Bitmap32(40, 30, 0xC02020))));
    folder.Write(base + "_1.bmp", Bytes(EncodeBmp24(Bitmap32(40, 30, 0x20C020))));
  }
  static std::string Bytes(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }
  // With no child to start after, the search gives the topmost button of this class, so a leftover
  // button could be mistaken for the new one.
  HWND FirstButton() const { return FindWindowExW(FormHandle(), nullptr, L"TEzRgnBtn", nullptr); }

  TempDir folder;
};

TEST_F(DressButtonTest, MakesAShapedHandCursorButtonFromTheBaseName) {
  WriteBase("btn/gry");
  button::TEzRgnBtn* made = button::DressButton(*form_, 70, 50, "btn\\gry");
  EXPECT_EQ(made->handle(), FirstButton());
  EXPECT_EQ(made->Left(), 70);
  EXPECT_EQ(made->Top(), 50);
  EXPECT_EQ(made->Width(), 40);
  EXPECT_EQ(made->Cursor, button::crHandPoint);
  EXPECT_TRUE(made->PicDown().Empty());
  EXPECT_TRUE(Hits(made, 10, 10));
  EXPECT_FALSE(Hits(made, 30, 10));  // the region came before the picture and shows in full
  // The pointer has to be over the shape before the hand cursor and the lit "_1" picture can be
  // checked.
  MoveTo(Screen(made, 10, 10));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(Shown(made, 10, 10), Colour(0x20C020));
}

// Above 100 % the place, pictures and shape are scaled; from 150 % on the "@2x" files beside the
// originals, drawn for 200 %, are the source where the disc has them.
TEST_F(DressButtonTest, ForAnotherDpiEverythingScalesAndTheDoubleSizeFilesServeFrom150) {
  WriteBase("b");
  WriteBase("d");
  folder.Write("d@2x_1.msk", Bytes(button::EncodeMaskFile(std::vector<Rect>{{0, 0, 60, 60}})));
  folder.Write("d@2x_0.bmp", Bytes(EncodeBmp24(Bitmap32(80, 60, 0x2020C0))));
  folder.Write("d@2x_1.bmp", Bytes(EncodeBmp24(Bitmap32(80, 60, 0x20C0C0))));
  // At 144 dpi the left edge is 70 * 144 / 96 = 105. The plain mask's right edge gives 20 * 1.5 =
  // 30, the double-size one 60 * 144 / 192 = 45, so the shape as well as the colour shows which
  // files were read. Halves go up: at 120 dpi, 87.5 becomes 88.
  struct Case {
    const char* base;
    int dpi;
    int left, width, height, shapeRight;
    uint32_t idle;
  } cases[] = {{"b", 144, 105, 60, 45, 30, 0xC02020},
               {"d", 144, 105, 60, 45, 45, 0x2020C0},
               {"d", 120, 88, 50, 38, 25, 0xC02020},
               {"d", 192, 140, 80, 60, 60, 0x2020C0},
               {"d", 96, 70, 40, 30, 20, 0xC02020}};
  button::TEzRgnBtn* made = button::DressButton(*form_, 70, 50, "b");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.dpi);
    // One button is dressed again and again, always from the unscaled place 70, 50, so rounding
    // cannot build up and the last case must bring it back to 96 dpi.
    button::DressForDpi(*made, 70, 50, c.base, c.dpi);
    EXPECT_EQ(made->Left(), c.left);
    EXPECT_EQ(made->Width(), c.width);
    EXPECT_EQ(made->Height(), c.height);
    // A right edge is exclusive, so shapeRight - 1 is the last column inside.
    EXPECT_TRUE(Hits(made, c.shapeRight - 1, 5));
    EXPECT_FALSE(Hits(made, c.shapeRight + 1, 5));
    EXPECT_EQ(Shown(made, 3, 3), Colour(c.idle));
  }
}

TEST_F(DressButtonTest, TheFirstBadFileEndsTheDressingAndTheButtonStaysHalfMade) {
  struct Case {
    const char* name;
    const char* remove;  // a file of the base name that is missing
    const char* damage;  // or one that holds garbage
    std::string message;
    // It stays 15 until the idle picture loads and sets it to 40, so it shows how far the dressing
    // got.
    int width;  // of the button left behind
    bool shaped;
  } cases[] = {
      {"no mask", "_1.msk", nullptr, "Cannot open file {dir}b_1.msk", 15, false},
      {"no idle picture", "_0.bmp", nullptr, "Cannot open file {dir}b_0.bmp", 15, true},
      {"bad idle picture", nullptr, "_0.bmp", "Bitmap image is not valid", 15, true},
      {"no lit picture", "_1.bmp", nullptr, "Cannot open file {dir}b_1.bmp", 40, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBase("b");
    if (c.remove) std::filesystem::remove(folder.path() / (std::string("b") + c.remove));
    if (c.damage) folder.Write(std::string("b") + c.damage, "BM garbage");
    std::string expected = c.message;
    if (auto at = expected.find("{dir}"); at != std::string::npos)
      expected.replace(at, 5, folder.dir());
    try {
      // The exception means no pointer comes back, so the half-made button has to be found through
      // its window.
      button::DressButton(*form_, 30, 40, "b");
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    HWND left = FirstButton();
    ASSERT_NE(left, nullptr);
    RECT r;
    GetWindowRect(left, &r);
    EXPECT_EQ(r.right - r.left, c.width);
    // GetWindowRect answers in screen coordinates, so the expected corner is converted from the
    // form's client area.
    POINT corner{30, 40};
    ClientToScreen(FormHandle(), &corner);
    EXPECT_EQ(r.left, corner.x);
    // GetWindowRgn copies into a region that must already exist, and returns ERROR for a window
    // that has none.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(left, shape) != ERROR, c.shaped);
    DeleteObject(shape);
    // Otherwise the next pass could find this button instead of its own.
    DestroyWindow(left);  // the button goes with its window
  }
}

}  // namespace
}  // namespace kolomir::test
