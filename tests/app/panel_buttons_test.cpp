// The info panel's Close, Install and Run buttons, in process: made from the interface
// placements, each leaving its code and closing the modal panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/bmp.h"
#include "button/mask_file.h"
#include "info/info.h"
#include "menu/prefs.h"
#include "support/accessible_win32.h"
#include "support/message_boxes_win32.h"
#include "support/panel_files.h"
#include "support/temp_dir.h"
#include "ui/application.h"

namespace kolomir {
namespace {

// The panel's picture and its three buttons, Install, Run and Close from left to right.
void DescribePanel(const test::TempDir& folder) {
  MenuConfig.AppDir = folder.dir();
  MenuConfig.Interface.BackInfoImage = "panel.bmp";
  MenuConfig.Interface.InfoCloseImage = {236, 404, "close"};
  MenuConfig.Interface.InfoInstallImage = {16, 404, "install"};
  MenuConfig.Interface.InfoRunImage = {126, 404, "run"};
  test::WritePanelFiles(folder);
}

// The panel made as at start-up, from that description.
void MakePanel(TfrmInfo& panel, const test::TempDir& folder) {
  DescribePanel(folder);
  ui::Application.Initialize();
  panel.CreateWindowHandle(ui::Application.handle());
  panel.DoCreate();
}

TEST(InfoPanel, ItsThreeButtonsLeaveTheirCodeAndClose) {
  test::TempDir folder;
  TfrmInfo panel;
  MakePanel(panel, folder);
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

// At start-up the panel reads its files, and a bad one is reported then, in its turn; its windows
// come when it is first needed, from what was read, without reading or reporting anything again.
TEST(InfoPanel, ReadsItsFilesAtCreationAndMakesItsWindowsWhenFirstNeeded) {
  test::TempDir folder;
  DescribePanel(folder);
  std::filesystem::remove(folder.path() / "install_0.bmp");
  ui::Application.Initialize();
  TfrmInfo panel;
  panel.WaitForWindow(ui::Application.handle());
  {
    test::BoxWatcher boxes;
    panel.DoCreate();
    ASSERT_TRUE(boxes.WaitFor(1));
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"Cannot open file " + (folder.path() / "install_0.bmp").wstring() + L".");
  }
  EXPECT_EQ(panel.handle(), nullptr);
  EXPECT_EQ(panel.htmlInfo, nullptr);
  EXPECT_EQ(panel.CloseButton, nullptr);
  EXPECT_EQ(panel.Width(), 320);
  for (const char* file : {"panel.bmp", "close_1.msk", "close_0.bmp", "close_1.bmp"})
    std::filesystem::remove(folder.path() / file);

  test::BoxWatcher boxes;
  panel.HandleNeeded();
  ASSERT_NE(panel.handle(), nullptr);
  EXPECT_NE(panel.htmlInfo, nullptr);
  EXPECT_FALSE(panel.imgBody.Picture.Empty());
  struct Case {
    const char* name;
    button::TEzRgnBtn* button;
    int left, width;  // a button half made keeps its first size
  } cases[] = {{"close", panel.CloseButton, 236, 30}, {"install", panel.InstallButton, 16, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(c.button->Left(), c.left);
    EXPECT_EQ(c.button->Top(), 404);
    EXPECT_EQ(c.button->Width(), c.width);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(c.button->handle(), shape), ERROR);
    DeleteObject(shape);
  }
  EXPECT_EQ(panel.RunButton, nullptr);  // its files were never read
  Sleep(300);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Screen readers name the panel's buttons by their role and press them as a click does.
TEST(InfoPanel, ItsButtonsAreNamedByTheirRoleForScreenReaders) {
  test::TempDir folder;
  TfrmInfo panel;
  MakePanel(panel, folder);
  struct Case {
    button::TEzRgnBtn* button;
    const wchar_t* name;
    int32_t code;
  } cases[] = {{panel.CloseButton, L"Zamknij", 0},
               {panel.RunButton, L"Uruchom", 1},
               {panel.InstallButton, L"Instaluj", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code);
    ASSERT_NE(c.button, nullptr);
    test::AccessibleRead read = test::ReadAccessible(c.button->handle());
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(read.defaultAction, L"Naci\u015Bnij");
    panel.InfoResult = 7;
    ASSERT_TRUE(test::DoDefaultAction(c.button->handle()));  // picked up by the modal loop
    panel.ShowModal();
    EXPECT_EQ(panel.InfoResult, c.code);
  }
}

// Moved to a monitor of another DPI, the panel lays itself out again: its size, the page view and
// the buttons (place, picture and shape) 1.5 times larger at 144, and exactly as before at 96.
TEST(InfoPanel, ItLaysItselfOutAgainForAnotherDpi) {
  test::TempDir folder;
  TfrmInfo panel;
  MakePanel(panel, folder);
  ASSERT_NE(panel.CloseButton, nullptr);
  struct Case {
    int dpi;
    RECT panel, view, close;
  } cases[] = {{144, {0, 0, 480, 675}, {14, 18, 467, 599}, {354, 606, 399, 636}},
               {96, {0, 0, 320, 450}, {9, 12, 311, 399}, {236, 404, 266, 424}}};
  auto inPanel = [&](HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, panel.handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    panel.Rescale(c.dpi);
    EXPECT_EQ(panel.Width(), c.panel.right);
    EXPECT_EQ(panel.Height(), c.panel.bottom);
    EXPECT_EQ(panel.imgBody.Width(), c.panel.right);
    RECT view = inPanel(panel.htmlInfo->handle());
    EXPECT_TRUE(EqualRect(&c.view, &view));
    RECT close = inPanel(panel.CloseButton->handle());
    EXPECT_TRUE(EqualRect(&c.close, &close))
        << close.left << "," << close.top << " " << close.right << "," << close.bottom;
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(panel.CloseButton->handle(), shape);
    RECT box;
    GetRgnBox(shape, &box);
    DeleteObject(shape);
    EXPECT_EQ(box.right, c.close.right - c.close.left);
  }
}

// A hidden button is no stop for a reader: not focusable, and a press on it is refused and does
// nothing; a shown one, in a panel not yet on the screen, is pressed as usual.
TEST(InfoPanel, AHiddenButtonIsNeitherFocusableNorPressable) {
  test::TempDir folder;
  TfrmInfo panel;
  MakePanel(panel, folder);
  ASSERT_NE(panel.InstallButton, nullptr);
  ASSERT_NE(panel.RunButton, nullptr);
  panel.InstallButton->SetVisible(false);
  struct Case {
    button::TEzRgnBtn* button;
    bool shown;
  } cases[] = {{panel.InstallButton, false}, {panel.RunButton, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const long state = test::ReadAccessible(c.button->handle()).state;
    EXPECT_EQ((state & STATE_SYSTEM_FOCUSABLE) != 0, c.shown);
    EXPECT_EQ(test::DoDefaultAction(c.button->handle()), c.shown);
  }
  panel.InfoResult = 7;
  panel.ShowModal();  // the Run press, picked up by the modal loop
  EXPECT_EQ(panel.InfoResult, 1);
}

}  // namespace
}  // namespace kolomir
