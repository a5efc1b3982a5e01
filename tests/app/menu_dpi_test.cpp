// The real kolomir.exe on a screen set to 96 and to 144 dots per inch (Wine's LogPixels): at 144
// the menu is 1.5 times its picture with the buttons placed, shaped and pictured 1.5 times larger,
// the panel too, and the page's text is drawn at the larger size. Screenshots go to artifacts/.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"
#include "support/window_shot_win32.h"

namespace kolomir::test {
namespace {

// Sets the screen's DPI for the processes started while it lives, as Wine reads it at start.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &key_, nullptr);
    DWORD size = sizeof before_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&before_),
                            &size) == ERROR_SUCCESS;
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                   sizeof dpi);
  }
  ~ScreenDpi() {
    if (had_)
      RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_),
                     sizeof before_);
    else
      RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }

 private:
  HKEY key_ = nullptr;
  DWORD before_ = 0;
  bool had_ = false;
};

// A 200 x 100 menu, one 80 x 40 button at (20, 20) shaped as its left half; its page is one
// line of black text on white.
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
             "<body bgcolor=\"#FFFFFF\" text=\"#000000\"><p>Hamburg Kolomir</body>");
}

struct Shown {
  RECT menu{}, panel{};
  HWND button = nullptr;
  RECT buttonRect{};
  bool buttonShaped = false;  // its right half lets the menu's face through
  int textHeight = 0;         // rows of the view holding dark pixels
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
  HWND panel = process.FindWindowByText(L"frmInfo", false);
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
  POINT click{shown.buttonRect.left + 5, shown.buttonRect.top + 5};
  SetCursorPos(click.x, click.y);
  Sleep(100);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  for (int i = 0; i < 100 && !IsWindowVisible(panel); ++i) Sleep(50);
  Sleep(500);
  shown.panel = WindowRect(panel);
  HWND view = FindWindowExW(panel, nullptr, L"ThtmlLite", nullptr);
  Bitmap32 page = CaptureWindow(view);
  shown.textHeight = DarkRows(page);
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
}

}  // namespace
}  // namespace kolomir::test
