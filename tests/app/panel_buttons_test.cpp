// The info panel's Close, Install and Run buttons, in process: made from the interface
// placements, each leaving its code and closing the modal panel.
#include <gtest/gtest.h>

#include "base/bmp.h"
#include "button/mask_file.h"
#include "info/info.h"
#include "menu/prefs.h"
#include "support/temp_dir.h"
#include "ui/application.h"

namespace kolomir {
namespace {

std::string Bytes(const std::vector<unsigned char>& b) {
  return {b.begin(), b.end()};
}

void WriteButton(const test::TempDir& folder, const std::string& base) {
  folder.Write(base + "_1.msk",
               Bytes(button::EncodeMaskFile(std::vector<button::Rect>{{0, 0, 30, 20}})));
  folder.Write(base + "_0.bmp", Bytes(EncodeBmp24(Bitmap32(30, 20, 0x808080))));
  folder.Write(base + "_1.bmp", Bytes(EncodeBmp24(Bitmap32(30, 20, 0xFFFFFF))));
}

TEST(InfoPanel, ItsThreeButtonsLeaveTheirCodeAndClose) {
  test::TempDir folder;
  MenuConfig.AppDir = folder.dir();
  MenuConfig.Interface.BackInfoImage = "panel.bmp";
  MenuConfig.Interface.InfoCloseImage = {236, 404, "close"};
  MenuConfig.Interface.InfoInstallImage = {16, 404, "install"};
  MenuConfig.Interface.InfoRunImage = {126, 404, "run"};
  folder.Write("panel.bmp", Bytes(EncodeBmp24(Bitmap32(320, 450, 0x303030))));
  for (const char* base : {"close", "install", "run"}) WriteButton(folder, base);
  ui::Application.Initialize();
  TfrmInfo panel;
  panel.CreateWindowHandle(ui::Application.handle());
  panel.DoCreate();
  struct Case {
    button::TEzRgnBtn* button;
    int left;
    int32_t code;
  } cases[] = {
      {panel.CloseButton, 236, 0}, {panel.RunButton, 126, 1}, {panel.InstallButton, 16, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(c.button->Left(), c.left);
    EXPECT_EQ(c.button->Top(), 404);
    EXPECT_EQ(c.button->Tag, 0);
    panel.InfoResult = 7;
    // Picked up by the modal loop: a click on the button.
    PostMessageW(c.button->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(c.button->handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    panel.ShowModal();
    EXPECT_EQ(panel.InfoResult, c.code);
    EXPECT_FALSE(panel.Visible());
  }
  panel.InfoResult = 7;
  panel.InfoButtonClick(nullptr);  // any other sender changes nothing
  EXPECT_EQ(panel.InfoResult, 7);
}

}  // namespace
}  // namespace kolomir
