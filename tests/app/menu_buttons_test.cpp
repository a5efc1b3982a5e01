// The real kolomir.exe: one shaped button per menu entry, hover pictures, the hand cursor, the
// face dragging between shapes, and a bad button file ending the buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "base/text1250.h"
#include "support/button_files_win32.h"
#include "support/encodings.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

constexpr uint32_t kBack = 0x406080, kIdle = 0xC02020, kLit = 0x20C020;

COLORREF Colour(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

POINT EntryPosition(int i) {
  return {30 + 10 * i, 20 + 50 * (i - 1)};
}

// Entries 1..count, each an 80 x 40 button whose shape is its left half.
void WriteMenuDisc(const DiscFolder& disc, int count) {
  std::string ini =
      "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
      "info-close-image=236 404 cdmenu\\b1\r\ninfo-install-image=16 404 cdmenu\\b1\r\n"
      "info-run-image=126 404 cdmenu\\b1\r\n\r\n[SECTIONS]\r\n";
  for (int i = 1; i <= count; ++i) {
    POINT at = EntryPosition(i);
    ini += "PIC=" + std::to_string(at.x) + " " + std::to_string(at.y) + " cdmenu\\b" +
           std::to_string(i) + "\r\nRUN=x.exe\r\n\r\n";
    WriteButtonFiles(disc, L"cdmenu\\b" + std::to_wstring(i),
                     ButtonFiles{80, 40, kIdle, kLit, {{0, 0, 40, 40}}});
  }
  disc.Write(L"cdmenu\\menu.ini", ini);
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(300, 300, kBack));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
}

BOOL CALLBACK CollectButton(HWND hwnd, LPARAM list) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (std::wstring(name) == L"TEzRgnBtn")
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// The buttons on the window, by position from the top.
std::vector<HWND> Buttons(HWND main) {
  std::vector<HWND> buttons;
  EnumChildWindows(main, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  std::sort(buttons.begin(), buttons.end(),
            [](HWND a, HWND b) { return WindowRect(a).top < WindowRect(b).top; });
  return buttons;
}

POINT At(HWND main, POINT client) {
  ClientToScreen(main, &client);
  return client;
}

// The pixel at probe once the menu has answered the pointer's move to screen: the menu's process
// answers on its own time, which on a loaded machine can be well over a quarter of a second, so
// the screen is read until it shows what is expected or two seconds have passed.
COLORREF PixelAfterMove(POINT screen, POINT probe, COLORREF expected) {
  SetCursorPos(screen.x, screen.y);
  COLORREF seen = ScreenPixel(probe.x, probe.y);
  for (int waited = 0; seen != expected && waited < 2000; waited += 50) {
    Sleep(50);
    seen = ScreenPixel(probe.x, probe.y);
  }
  return seen;
}

HCURSOR CurrentCursor() {
  CURSORINFO cursor{};
  cursor.cbSize = sizeof cursor;
  GetCursorInfo(&cursor);
  return cursor.hCursor;
}

void Close(const MenuProcess& menu) {
  PostMessageW(menu.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.WaitForExit(), 0u);
}

TEST(MenuButtons, OneHandCursorButtonPerEntryAtItsPosition) {
  DiscFolder disc;
  WriteMenuDisc(disc, 4);
  // Wine gives a window that opens under the pointer a move of its own, and a move made while the
  // menu takes that one is merged into it and lost: the menu would never see the pointer arrive on
  // a button. So the menus whose hover is looked at open with the pointer away from them.
  PointerToTheCorner();
  MenuProcess menu(disc);
  BoxWatcher boxes(menu.id());
  HWND main = menu.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  std::vector<HWND> buttons = Buttons(main);
  ASSERT_EQ(buttons.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    RECT r = WindowRect(buttons[i - 1]);
    POINT corner = At(main, EntryPosition(i));
    EXPECT_EQ(r.left, corner.x);
    EXPECT_EQ(r.top, corner.y);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(r.bottom - r.top, 40);
    POINT onShape{corner.x + 10, corner.y + 20}, offShape{corner.x + 60, corner.y + 20};
    EXPECT_EQ(PixelAfterMove(onShape, onShape, Colour(kLit)), Colour(kLit));
    // Cursor handles are each process's own under Wine, so the hand itself is checked in
    // process (dress_button_win_test); here: the shape has a cursor of its own, the face not.
    HCURSOR overShape = CurrentCursor();
    EXPECT_EQ(PixelAfterMove(offShape, onShape, Colour(kIdle)), Colour(kIdle));
    EXPECT_EQ(ScreenPixel(offShape.x, offShape.y), Colour(kBack));  // the face shows through
    EXPECT_NE(CurrentCursor(), overShape);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  Close(menu);
}

// A description with Polish names in values and file names, saved as editors save it: each
// encoding shows the buttons of the Windows-1250 file and no box.
TEST(MenuButtons, EveryEncodingOfTheDescriptionShowsTheSameButtonsAndNoBox) {
  const std::string description = Utf8ToCp1250(
      "; Menu płyty\r\n[interface]\r\nback-image=cdmenu\\tło.bmp\r\n"
      "back-info-image=cdmenu\\panel_ż.bmp\r\ninfo-close-image=236 404 cdmenu\\zamknij\r\n"
      "info-install-image=16 404 cdmenu\\zamknij\r\ninfo-run-image=126 404 cdmenu\\zamknij\r\n"
      "\r\n[SECTIONS]\r\nPIC=40 20 cdmenu\\gry_łódź\r\nRUN=gry\\żółw.exe\r\n"
      "SOUND=cdmenu\\dźwięk.wav\r\n\r\nPIC=50 70 cdmenu\\narzędzia\r\n"
      "SOUND=cdmenu\\DŹWIĘK.WAV\r\n\r\nPIC=60 120 cdmenu\\wyjście\r\nRUN=EXIT\r\n");
  for (const SavedText& saved : InEveryEncoding(description)) {
    SCOPED_TRACE(saved.encoding);
    DiscFolder disc;
    disc.Write(L"cdmenu\\menu.ini", saved.bytes);
    disc.Write(L"cdmenu\\tło.bmp", MakeBmp(300, 300, kBack));
    disc.Write(L"cdmenu\\panel_ż.bmp", MakeBmp(320, 450, 0x303030));
    disc.Write(L"cdmenu\\dźwięk.wav", std::string("RIFF"));
    for (const wchar_t* base :
         {L"cdmenu\\zamknij", L"cdmenu\\gry_łódź", L"cdmenu\\narzędzia", L"cdmenu\\wyjście"})
      WriteButtonFiles(disc, base, ButtonFiles{80, 40, kIdle, kLit, {{0, 0, 40, 40}}});
    PointerToTheCorner();
    MenuProcess menu(disc);
    BoxWatcher boxes(menu.id());
    HWND main = menu.WaitForWindow(L"frmMain");
    ASSERT_NE(main, nullptr);
    std::vector<POINT> corners;
    for (HWND button : Buttons(main))
      corners.push_back({WindowRect(button).left, WindowRect(button).top});
    const std::vector<POINT> expected = {At(main, {40, 20}), At(main, {50, 70}),
                                         At(main, {60, 120})};
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(corners[i].x, expected[i].x) << i;
      EXPECT_EQ(corners[i].y, expected[i].y) << i;
    }
    POINT onShape = At(main, {50, 40});
    // its pictures were found
    EXPECT_EQ(PixelAfterMove(onShape, onShape, Colour(kLit)), Colour(kLit));
    EXPECT_EQ(ScreenPixel(At(main, {5, 290}).x, At(main, {5, 290}).y), Colour(kBack));
    Close(menu);
    const std::vector<BoxInfo> shown = boxes.Boxes();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::wstring() : shown[0].text);
  }
}

TEST(MenuButtons, TheFaceBetweenShapesDragsTheWindowTheShapesDoNot) {
  DiscFolder disc;
  WriteMenuDisc(disc, 1);
  MenuProcess menu(disc);
  HWND main = menu.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  RECT before = WindowRect(main);
  POINT corner = At(main, EntryPosition(1));
  DragWithMouse({corner.x + 60, corner.y + 20}, 30, 20);  // in the button's rectangle, off its shape
  RECT after = WindowRect(main);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
  corner = At(main, EntryPosition(1));
  DragWithMouse({corner.x + 10, corner.y + 20}, 30, 20);
  EXPECT_EQ(WindowRect(main).left, after.left);
  Close(menu);
}

TEST(MenuButtons, AMissingIdlePictureEndsTheButtonsAtItsEntry) {
  DiscFolder disc;
  WriteMenuDisc(disc, 5);
  std::filesystem::remove(disc.path() + L"cdmenu\\b3_0.bmp");
  PointerToTheCorner();
  MenuProcess menu(disc);
  BoxWatcher boxes(menu.id());
  HWND main = menu.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(boxes.WaitFor(1));
  EXPECT_EQ(boxes.Boxes()[0].text, L"Cannot open file " + disc.path() + L"cdmenu\\b3_0.bmp.");
  std::vector<HWND> buttons = Buttons(main);
  ASSERT_EQ(buttons.size(), 3u);  // entries 4 and 5 have none
  RECT half = WindowRect(buttons[2]);
  EXPECT_EQ(half.left, At(main, EntryPosition(3)).x);
  EXPECT_EQ(half.right - half.left, 15);  // placed, shaped, but without pictures
  for (int i = 1; i <= 2; ++i) {
    POINT corner = At(main, EntryPosition(i));
    POINT onShape{corner.x + 10, corner.y + 20};
    EXPECT_EQ(PixelAfterMove(onShape, onShape, Colour(kLit)), Colour(kLit));
  }
  Close(menu);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
}  // namespace kolomir::test
