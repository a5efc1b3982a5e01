// The real kolomir.exe on a screen set to 96 and to 144 dots per inch (Wine's LogPixels): at 144
// the menu is 1.5 times its picture with the buttons placed, shaped and pictured 1.5 times larger,
// the panel too, and the page's text, margins, rules and pictures are drawn at the larger size.
// A move to a monitor of another DPI (WM_DPICHANGED) re-scales the running menu.
// Screenshots go to artifacts/.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "base/bmp.h"
#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"
#include "support/screen_dpi_win32.h"
#include "support/window_shot_win32.h"

namespace kolomir::test {
namespace {

// Colours the text's dark rows leave out.
constexpr uint32_t kPictureColour = 0xE00000;
constexpr uint32_t kRuleColour = 0xFF8000;

// A 200 x 100 menu, one 80 x 40 button at (20, 20) shaped as its left half; its page is one
// line of black text on white, a 40 x 20 red picture and an orange rule 100 x 4, 10 pixels in.
void WriteDisc(const DiscFolder& disc) {
  disc.Write(L"cdmenu\\menu.ini",
             "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
             "info-close-image=236 404 cdmenu\\b\r\ninfo-install-image=16 404 cdmenu\\b\r\n"
             "info-run-image=126 404 cdmenu\\b\r\nhtml-root=cdmenu\\\r\n\r\n[SECTIONS]\r\n"
             "PIC=20 20 cdmenu\\b\r\nHTML=cdmenu\\p.htm\r\n\r\n");
  WriteButtonFiles(disc, L"cdmenu\\b", ButtonFiles{80, 40, 0xC02020, 0x20C020, {{0, 0, 40, 40}}});
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(200, 100, 0x406080));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  disc.Write(L"cdmenu\\p.htm",
             "<body bgcolor=\"#FFFFFF\" text=\"#000000\" leftmargin=10><p>Hamburg Kolomir"
             "<p><img src=\"pic.bmp\"><hr size=4 width=100 align=left noshade color=\"#FF8000\">"
             "</body>");
  disc.Write(L"cdmenu\\pic.bmp", MakeBmp(40, 20, kPictureColour));
}

struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The smallest box round the pixels of one colour.
Box BoxOf(const Bitmap32& shot, uint32_t colour) {
  Box box;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if ((shot.At(x, y) & 0xFFFFFF) != colour) continue;
      if (box.left < 0 || x < box.left) box.left = x;
      if (box.top < 0) box.top = y;
      box.right = std::max(box.right, x + 1);
      box.bottom = y + 1;
    }
  }
  return box;
}

struct Shown {
  RECT menu{}, panel{};
  HWND button = nullptr;
  RECT buttonRect{};
  bool buttonShaped = false;  // its right half lets the menu's face through
  int textHeight = 0;         // rows of the view holding dark pixels
  Box picture, rule;          // in the view, its one-pixel frame included
};

int DarkRows(const Bitmap32& shot) {
  int rows = 0;
  for (int y = 2; y < shot.height - 2; ++y) {
    bool dark = false;
    for (int x = 2; x < shot.width - 2 && !dark; ++x) dark = (shot.At(x, y) & 0xFFFFFF) < 0x404040;
    rows += dark;
  }
  return rows;
}

Shown RunAt(DWORD dpi) {
  ScreenDpi screen(dpi);
  DiscFolder disc;
  WriteDisc(disc);
  MenuProcess process(disc);
  BoxWatcher boxes(process.id());
  Shown shown;
  HWND main = process.WaitForWindow(L"frmMain");
  HWND panel = process.WaitForWindow(L"frmInfo", 15000, false);
  if (!main || !panel) return shown;
  SetCursorPos(1, 1);
  // At the top of the screen, so that the panel beside it fits on the screen to be captured.
  SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(500);
  shown.menu = WindowRect(main);
  shown.button = FindWindowExW(main, nullptr, L"TEzRgnBtn", nullptr);
  shown.buttonRect = WindowRect(shown.button);
  POINT right{shown.buttonRect.right - 5, shown.buttonRect.top + 5};
  shown.buttonShaped = WindowFromPoint(right) == main;
  std::filesystem::create_directories(KOLOMIR_ARTIFACTS_DIR);
  const std::wstring name = L"dpi-" + std::to_wstring(dpi);
  SaveBmp(CaptureWindow(main),
          std::filesystem::path(KOLOMIR_ARTIFACTS_DIR) / (name + L"-menu.bmp"));
  ClickAt({shown.buttonRect.left + 5, shown.buttonRect.top + 5});
  for (int i = 0; i < 100 && !IsWindowVisible(panel); ++i) Sleep(50);
  Sleep(500);
  shown.panel = WindowRect(panel);
  HWND view = FindWindowExW(panel, nullptr, L"ThtmlLite", nullptr);
  Bitmap32 page = CaptureWindow(view);
  shown.textHeight = DarkRows(page);
  shown.picture = BoxOf(page, kPictureColour);
  shown.rule = BoxOf(page, kRuleColour);
  SaveBmp(CaptureWindow(panel),
          std::filesystem::path(KOLOMIR_ARTIFACTS_DIR) / (name + L"-panel.bmp"));
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  process.WaitForExit();
  return shown;
}

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

TEST(MenuDpi, At144TheMenuThePanelAndThePageTextAreOneAndAHalfTimesLarger) {
  const Shown normal = RunAt(96);
  EXPECT_EQ(Width(normal.menu), 200);
  EXPECT_EQ(Height(normal.menu), 100);
  EXPECT_EQ(normal.buttonRect.left - normal.menu.left, 20);
  EXPECT_EQ(Width(normal.buttonRect), 80);
  EXPECT_TRUE(normal.buttonShaped);
  EXPECT_EQ(Width(normal.panel), 320);
  EXPECT_EQ(Height(normal.panel), 450);
  ASSERT_GT(normal.textHeight, 5);

  const Shown large = RunAt(144);
  EXPECT_EQ(Width(large.menu), 300);
  EXPECT_EQ(Height(large.menu), 150);
  EXPECT_EQ(large.buttonRect.left - large.menu.left, 30);
  EXPECT_EQ(large.buttonRect.top - large.menu.top, 30);
  EXPECT_EQ(Width(large.buttonRect), 120);
  EXPECT_EQ(Height(large.buttonRect), 60);
  EXPECT_TRUE(large.buttonShaped);
  EXPECT_EQ(Width(large.panel), 480);
  EXPECT_EQ(Height(large.panel), 675);
  // Drawn with a font 1.5 times larger, not the small text stretched: the glyphs' rows grow
  // about as much.
  EXPECT_NEAR(large.textHeight, normal.textHeight * 1.5, 3.0)
      << normal.textHeight << " -> " << large.textHeight;
  // The page's lengths and pictures grow as its text does: the margin, the picture (resampled,
  // its flat colour kept to the edges) and the rule.
  struct Length {
    const char* name;
    int expected, at96, at144;
  } lengths[] = {
      {"left margin (after the view's frame)", 10, normal.picture.left - 1, large.picture.left - 1},
      {"picture width", 40, normal.picture.Width(), large.picture.Width()},
      {"picture height", 20, normal.picture.Height(), large.picture.Height()},
      {"rule width", 100, normal.rule.Width(), large.rule.Width()},
      {"rule height", 4, normal.rule.Height(), large.rule.Height()},
  };
  for (const Length& length : lengths) {
    SCOPED_TRACE(length.name);
    EXPECT_EQ(length.at96, length.expected);
    EXPECT_EQ(length.at144, length.expected * 3 / 2);
  }
  EXPECT_EQ(large.rule.left, large.picture.left);
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
  for (DWORD waited = 0; waited < timeoutMs && !done(); waited += 20) Sleep(20);
  return done();
}

// What Windows sends a window whose monitor's DPI changed: the new DPI and a suggested rectangle,
// which the message points to. The rectangle is written into the menu's own memory, so that the
// pointer it reads is its own.
bool PostDpiChanged(const MenuProcess& process, HWND window, int dpi, const RECT& suggested) {
  HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process.id());
  if (!target) return false;
  void* remote =
      VirtualAllocEx(target, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  bool posted =
      remote && WriteProcessMemory(target, remote, &suggested, sizeof suggested, nullptr) &&
      PostMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
  CloseHandle(target);  // the few bytes stay with the menu until it ends
  return posted;
}

uint32_t PixelOf(const Bitmap32& shot, int x, int y) {
  return x >= 0 && y >= 0 && x < shot.width && y < shot.height ? shot.At(x, y) & 0xFFFFFF
                                                               : 0xFFFFFFFFu;
}

// The running menu moved to a 150 % monitor and back: at 144 it is 1.5 times larger with its
// button lit and shaped at the new size, a click still opens the panel; back at 96 it shows
// exactly what it showed at the start.
TEST(MenuDpi, AMoveToAMonitorOfAnotherDpiRescalesTheRunningMenuAndBackIsPixelIdentical) {
  DiscFolder disc;
  WriteDisc(disc);
  // A face with detail in every pixel: only a picture made again from its file at 96 matches.
  Bitmap32 face(200, 100);
  for (int y = 0; y < face.height; ++y)
    for (int x = 0; x < face.width; ++x)
      face.At(x, y) = static_cast<uint32_t>((x * 37 ^ y * 91) & 0xFF) << 8 | 0x400080;
  disc.Write(L"cdmenu\\menu.bmp", EncodeBmp24(face));
  MenuProcess process(disc);
  BoxWatcher boxes(process.id());
  HWND main = process.WaitForWindow(L"frmMain");
  HWND panel = process.WaitForWindow(L"frmInfo", 15000, false);
  ASSERT_TRUE(main && panel);
  SetCursorPos(1, 1);
  SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(500);
  const Bitmap32 start = CaptureWindow(main);
  ASSERT_EQ(start.width, 200);
  const std::filesystem::path artifacts(KOLOMIR_ARTIFACTS_DIR);
  std::filesystem::create_directories(artifacts);

  auto width = [](HWND hwnd) { return WindowRect(hwnd).right - WindowRect(hwnd).left; };
  // The panel, even hidden, is re-scaled last: then the menu is done.
  ASSERT_TRUE(PostDpiChanged(process, main, 144, RECT{0, 0, 300, 150})) << GetLastError();
  ASSERT_TRUE(WaitUntil([&] { return width(panel) == 480; })) << width(panel);
  EXPECT_EQ(width(main), 300);
  EXPECT_EQ(WindowRect(main).bottom - WindowRect(main).top, 150);
  HWND button = FindWindowExW(main, nullptr, L"TEzRgnBtn", nullptr);
  const RECT buttonRect = WindowRect(button);
  EXPECT_EQ(buttonRect.left - WindowRect(main).left, 30);
  EXPECT_EQ(buttonRect.right - buttonRect.left, 120);
  EXPECT_EQ(buttonRect.bottom - buttonRect.top, 60);
  // Lit under the pointer: the lit picture over the shape's left half (60 x 60 now), the menu's
  // face beside it.
  SetCursorPos(buttonRect.left + 10, buttonRect.top + 10);
  Sleep(400);
  const Bitmap32 lit = CaptureWindow(main);
  SaveBmp(lit, artifacts / L"dpi-moved-144-lit.bmp");
  EXPECT_EQ(PixelOf(lit, 30 + 55, 30 + 55), 0x20C020u);
  EXPECT_NE(PixelOf(lit, 30 + 65, 30 + 30), 0x20C020u);
  EXPECT_EQ(PixelOf(lit, 30 + 2, 30 + 2), 0x20C020u);

  ClickAt(POINT{buttonRect.left + 10, buttonRect.top + 10});
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
  Sleep(300);
  const RECT panelRect = WindowRect(panel);
  EXPECT_EQ(width(panel), 480);
  SaveBmp(CaptureWindow(panel), artifacts / L"dpi-moved-144-panel.bmp");
  // Its Close button, at (236, 404) at 96, shaped like the menu's.
  ClickAt(POINT{panelRect.left + 354 + 10, panelRect.top + 606 + 10});
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(panel); }));
  SetCursorPos(1, 1);
  Sleep(300);

  ASSERT_TRUE(PostDpiChanged(process, main, 96, RECT{0, 0, 200, 100})) << GetLastError();
  ASSERT_TRUE(WaitUntil([&] { return width(panel) == 320; })) << width(panel);
  Sleep(500);
  const Bitmap32 back = CaptureWindow(main);
  SaveBmp(back, artifacts / L"dpi-moved-back-96.bmp");
  ASSERT_EQ(back.width, start.width);
  ASSERT_EQ(back.height, start.height);
  size_t differing = 0;
  for (size_t i = 0; i < start.pixels.size(); ++i) differing += start.pixels[i] != back.pixels[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(boxes.Boxes().empty());
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  process.WaitForExit();
}

// The one box of start-up (the panel's Install button lacks its lit picture) is not shown again
// when the menu crosses to a monitor of another DPI and back; nor does a crossing report the
// entry's lit picture, gone since start-up: the button keeps what it shows and moves.
TEST(MenuDpi, AMonitorCrossingShowsNoBoxAgain) {
  DiscFolder disc;
  WriteDisc(disc);
  disc.Write(L"cdmenu\\menu.ini",
             "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
             "info-close-image=236 404 cdmenu\\c\r\ninfo-install-image=16 404 cdmenu\\i\r\n"
             "info-run-image=126 404 cdmenu\\c\r\n\r\n[SECTIONS]\r\nPIC=20 20 cdmenu\\b\r\n\r\n");
  WriteButtonFiles(disc, L"cdmenu\\c", ButtonFiles{});
  WriteButtonFiles(disc, L"cdmenu\\i", ButtonFiles{});
  ASSERT_TRUE(DeleteFileW((disc.path() + L"cdmenu\\i_1.bmp").c_str()));
  MenuProcess process(disc);
  BoxWatcher boxes(process.id());
  HWND main = process.WaitForWindow(L"frmMain");
  HWND panel = process.WaitForWindow(L"frmInfo", 15000, false);
  ASSERT_TRUE(main && panel);
  ASSERT_TRUE(boxes.WaitFor(1));
  EXPECT_TRUE(boxes.Boxes()[0].text.ends_with(L"cdmenu\\i_1.bmp.")) << boxes.Boxes()[0].text;
  SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(300);  // the files read at start-up are closed by now
  ASSERT_TRUE(DeleteFileW((disc.path() + L"cdmenu\\b_1.bmp").c_str()));

  auto width = [](HWND hwnd) { return WindowRect(hwnd).right - WindowRect(hwnd).left; };
  ASSERT_TRUE(PostDpiChanged(process, main, 144, RECT{0, 0, 300, 150}));
  ASSERT_TRUE(WaitUntil([&] { return width(panel) == 480; })) << width(panel);
  EXPECT_EQ(width(main), 300);
  HWND button = FindWindowExW(main, nullptr, L"TEzRgnBtn", nullptr);
  EXPECT_EQ(WindowRect(button).left - WindowRect(main).left, 30);
  ASSERT_TRUE(PostDpiChanged(process, main, 96, RECT{0, 0, 200, 100}));
  ASSERT_TRUE(WaitUntil([&] { return width(panel) == 320; })) << width(panel);
  EXPECT_EQ(WindowRect(button).left - WindowRect(main).left, 20);
  Sleep(500);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  for (size_t i = 1; i < boxes.Boxes().size(); ++i) ADD_FAILURE() << boxes.Boxes()[i].text;
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  process.WaitForExit();
}

}  // namespace
}  // namespace kolomir::test
