// The real kolomir.exe on small disc folders made by each test.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

// Gives an [interface] section and no entries. The panel's file names are fixed, so the background
// is the only part that differs between tests.
std::string Interface(const std::string& backImage) {
  return "[interface]\r\nback-image=" + backImage +
         "\r\nback-info-image=cdmenu\\panel.bmp\r\n"
         "info-close-image=236 404 cdmenu\\close\r\ninfo-install-image=16 404 cdmenu\\install\r\n"
         "info-run-image=126 404 cdmenu\\run\r\n";
}

// A disc whose description names the background; the panel's picture and buttons are there too.
void WriteDisc(const DiscFolder& disc, const std::string& backImage) {
  // The background itself is not written here: the caller adds it, or leaves it out to get the
  // missing file error.
  disc.Write(L"cdmenu\\menu.ini", Interface(backImage));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  for (const wchar_t* base : {L"cdmenu\\close", L"cdmenu\\install", L"cdmenu\\run"})
    WriteButtonFiles(disc, base, ButtonFiles{});
}

// The close is posted, so the test goes on to its own timed wait instead of being held inside the
// menu's handling of it. A failed ASSERT here only leaves this helper; the calling test carries on
// with its next line.
void CloseFromTaskbar(const MenuProcess& menu) {
  HWND app = menu.TaskbarWindow();
  ASSERT_NE(app, nullptr);
  PostMessageW(app, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.WaitForExit(), 0u);
}

TEST(Startup, BackgroundGivesABorderlessCentredWindowOfItsSize) {
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* file;
    const char* kind;
    int width, height;
  } cases[] = {{"cdmenu\\menu.bmp", "bmp", 400, 300}, {"cdmenu\\menu.jpg", "jpg", 300, 200},
               {"cdmenu\\MENU.JPG", "jpg", 250, 150}, {"cdmenu\\menu.jpeg", "jpeg", 200, 120},
               {"cdmenu\\menu.ico", "ico", 32, 32},   {"cdmenu\\menu.wmf", "wmf", 240, 160},
               {"cdmenu\\menu.emf", "emf", 180, 90},  {"wide.bmp", "bmp", screenW + 100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DiscFolder disc;
    WriteDisc(disc, c.file);
    // Widening char by char is enough because the names in the table are plain ASCII.
    std::wstring file(c.file, c.file + strlen(c.file));
    disc.Write(file, MakePicture(c.kind, c.width, c.height));
    // Taken after the last write and before the process starts, so a difference at the end comes
    // from the run.
    auto before = disc.Files();
    MenuProcess menu(disc, L"--ignored argument");
    BoxWatcher boxes(menu.id());
    HWND main = menu.WaitForWindow(L"frmMain");
    ASSERT_NE(main, nullptr);
    RECT r = WindowRect(main);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    // On a 1920 pixel screen a 400 wide menu starts at (1920 - 400) / 2 = 760. The wide case gives
    // -100 / 2 = -50, which the max turns into 0, so its left edge stays on the screen and the
    // right one runs off.
    EXPECT_EQ(r.left, std::max(0, (screenW - c.width) / 2));
    EXPECT_EQ(r.top, std::max(0, (screenH - c.height) / 2));
    LONG style = GetWindowLongW(main, GWL_STYLE);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL));
    CloseFromTaskbar(menu);
    // Read after the exit, so a box that came up during closing counts too.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(disc.Files(), before);  // the program writes nothing
  }
}

// A disc copied into a folder whose name Windows-1250 cannot hold (Cyrillic, Spanish, Japanese)
// starts as anywhere else: its description, background and buttons are all found.
TEST(Startup, ADiscInAFolderNamedOutsideWindows1250Starts) {
  for (const wchar_t* name : {L"Диск Ñandú", L"ディスク", L"płyta zażółć"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    DiscFolder disc(name);
    WriteDisc(disc, "cdmenu\\menu.bmp");
    disc.Write(L"cdmenu\\menu.bmp", MakeBmp(400, 300, 0x406080));
    MenuProcess menu(disc);
    BoxWatcher boxes(menu.id());
    HWND main = menu.WaitForWindow(L"frmMain");
    ASSERT_NE(main, nullptr);
    RECT r = WindowRect(main);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
    CloseFromTaskbar(menu);
    // Makes a failure out of each box, so that the log shows which file was not found.
    for (const BoxInfo& box : boxes.Boxes()) ADD_FAILURE() << "box: " << box.text;
  }
}

// In such a folder a missing file is reported with a path free of "?" that names the folder.
TEST(Startup, AMissingFileInAFolderNamedOutsideWindows1250IsReportedWithAPathThatOpens) {
  DiscFolder disc(L"Диск");
  WriteDisc(disc, "cdmenu\\missing.bmp");
  MenuProcess menu(disc);
  BoxWatcher boxes(menu.id());
  ASSERT_NE(menu.WaitForWindow(L"frmMain"), nullptr);
  ASSERT_TRUE(boxes.WaitFor(1));
  const std::wstring text = boxes.Boxes()[0].text;
  const std::wstring before = L"Cannot open file ", after = L"cdmenu\\missing.bmp.";
  ASSERT_TRUE(text.starts_with(before) && text.ends_with(after)) << text;
  // Cuts the two fixed parts off the message. What is left is the folder with its closing
  // backslash, as the fixed ending begins at cdmenu.
  std::wstring folder = text.substr(before.size(), text.size() - before.size() - after.size());
  EXPECT_EQ(folder.find(L'?'), std::wstring::npos) << folder;
  wchar_t longName[MAX_PATH] = {};
  // The message may name the folder by a short (8.3) name, so it is turned into the long one
  // before comparing. The call returns 0 for a path that does not exist, so passing also shows
  // that the reported path can be opened. Case is ignored, as Windows does in paths.
  ASSERT_NE(GetLongPathNameW(folder.c_str(), longName, MAX_PATH), 0u) << folder;
  EXPECT_EQ(_wcsicmp(longName, disc.path().c_str()), 0) << longName;
  CloseFromTaskbar(menu);
}

TEST(Startup, WithoutADescriptionTwoErrorsThenAPlainWindow) {
  DiscFolder disc;
  MenuProcess menu(disc);
  BoxWatcher boxes(menu.id());
  HWND main = menu.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(boxes.WaitFor(2));
  auto shown = boxes.Boxes();
  // The wait is met by two boxes or more; this line rules out a third. The order is checked as
  // well: the number is reported before the picture.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, L"'' is not a valid integer value.");
  EXPECT_EQ(shown[1].text, L"Unknown picture file extension (.)");
  for (const auto& box : shown) {
    EXPECT_EQ(box.caption, L"Kolomir");
    EXPECT_TRUE(box.hasIcon);
  }
  RECT r = WindowRect(main);
  EXPECT_EQ(r.right - r.left, 678);
  EXPECT_EQ(r.bottom - r.top, 490);
  // Leaves time for painting, since the next check reads the screen itself and not the window's
  // state.
  Sleep(200);
  // 339, 245 is the middle of the 678 x 490 window, where the plain button face colour shows that
  // no picture was drawn.
  EXPECT_EQ(ScreenPixel(r.left + 339, r.top + 245), GetSysColor(COLOR_BTNFACE));
  CloseFromTaskbar(menu);
}

TEST(Startup, BackgroundErrorsAreReportedAndTheWindowKeepsItsSize) {
  std::vector<uint8_t> bmp = MakeBmp(64, 64, 0x102030);
  // 70 bytes are far too few for 64 x 64 = 4096 pixels, which need 512 bytes even at one bit each,
  // so the file begins as a bitmap and breaks off early.
  std::vector<uint8_t> cutBmp(bmp.begin(), bmp.begin() + 70);
  std::vector<uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x02, 0x12, 0x34};
  // The .gif case holds a whole, valid bitmap, so its error comes from the extension and not from
  // the contents.
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;  // none: the file is missing
    std::wstring message;        // "" accepts any message
  } cases[] = {
      {"cdmenu\\missing.bmp", {}, L"Cannot open file {disc}cdmenu\\missing.bmp."},
      {"cdmenu\\menu.gif", bmp, L"Unknown picture file extension (.gif)"},
      {"cdmenu\\cut.bmp", cutBmp, L"Bitmap image is not valid."},
      {"cdmenu\\bad.jpg", badJpeg, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DiscFolder disc;
    WriteDisc(disc, c.file);
    std::wstring file(c.file, c.file + strlen(c.file));
    if (!c.bytes.empty()) disc.Write(file, c.bytes);
    MenuProcess menu(disc);
    BoxWatcher boxes(menu.id());
    HWND main = menu.WaitForWindow(L"frmMain");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(boxes.WaitFor(1));
    std::wstring expected = c.message;
    // The folder is made anew for each case, so its path can only be filled in here. The path ends
    // in a backslash, which is why the table has none after {disc}, and 6 is the length of that
    // mark.
    if (auto at = expected.find(L"{disc}"); at != std::wstring::npos)
      expected.replace(at, 6, disc.path());
    if (!expected.empty()) {
      EXPECT_EQ(boxes.Boxes()[0].text, expected);
    }
    // Matters for the bad JPEG, whose wording is left open but may not be blank.
    EXPECT_FALSE(boxes.Boxes()[0].text.empty());
    RECT r = WindowRect(main);
    EXPECT_EQ(r.right - r.left, 678);
    EXPECT_EQ(r.bottom - r.top, 490);
    CloseFromTaskbar(menu);
    // Counted again after the exit: the bad background is reported once and not a second time
    // while closing.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
}

BOOL CALLBACK CountButton(HWND hwnd, LPARAM count) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (std::wstring(name) == L"TEzRgnBtn") ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// A sound file reached again while the files read before are still open: a name of more than 30
// characters at four entries (read again at each), other spellings of it, a sound that is also the
// background. No box; the background and every button are there.
TEST(Startup, ASoundFileReachedAgainLoadsWithEverythingAfterIt) {
  DiscFolder disc;
  WriteDisc(disc, "cdmenu\\tlo.bmp");
  const char* sounds[] = {"cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",
                          "cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",
                          "cdmenu/dzwieki/klikniecie_menu_glowne.wav",
                          ".\\cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",
                          "cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",
                          "cdmenu\\tlo.bmp",
                          "cdmenu\\dzwieki\\klikniecie_menu_glowne.wav"};
  std::string ini = Interface("cdmenu\\tlo.bmp") + "\r\n[SECTIONS]\r\n";
  int y = 0;
  for (const char* sound : sounds) {
    ini += "PIC=10 " + std::to_string(y += 30) + " cdmenu\\b\r\nRUN=x.exe\r\nSOUND=" + sound +
           "\r\n\r\n";
  }
  disc.Write(L"cdmenu\\menu.ini", ini);
  disc.Write(L"cdmenu\\tlo.bmp", MakeBmp(400, 300, 0x406080));
  disc.Write(L"cdmenu\\dzwieki\\klikniecie_menu_glowne.wav", std::string("RIFF"));
  WriteButtonFiles(disc, L"cdmenu\\b", ButtonFiles{80, 20});
  MenuProcess menu(disc);
  BoxWatcher boxes(menu.id());
  HWND main = menu.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  RECT r = WindowRect(main);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  int buttons = 0;
  EnumChildWindows(main, CountButton, reinterpret_cast<LPARAM>(&buttons));
  EXPECT_EQ(buttons, static_cast<int>(std::size(sounds)));
  CloseFromTaskbar(menu);
  for (const BoxInfo& box : boxes.Boxes()) ADD_FAILURE() << "box: " << box.text;
}

// The menu on a disc with a 300 x 200 background and no entries.
class MainWindow : public ::testing::Test {
 protected:
  // WritePlainDisc hands back the disc it filled, so the files are on it before the process
  // starts. A constructor cannot use ASSERT, so the tests check main_ for null themselves.
  MainWindow() : menu_(WritePlainDisc(disc_)), main_(menu_.WaitForWindow(L"frmMain")) {}
  static const DiscFolder& WritePlainDisc(const DiscFolder& disc) {
    WriteDisc(disc, "cdmenu\\menu.bmp");
    disc.Write(L"cdmenu\\menu.bmp", MakeBmp(300, 200, 0x406080));
    return disc;
  }
  // The order of these members counts. They are initialised from the top down, so the folder
  // exists before the process and the process before the wait for its window; they are destroyed
  // in reverse, so the folder outlives the process object.
  DiscFolder disc_;
  MenuProcess menu_;
  HWND main_;
};

TEST_F(MainWindow, TheFaceDragsTheWindow) {
  ASSERT_NE(main_, nullptr);
  // The drag starts once the menu has done what it does after its first paint.
  HWND app = menu_.TaskbarWindow();
  // Waits at most 100 x 20 ms = 2 seconds, and skips the wait if there is no taskbar window.
  for (int i = 0; i < 100 && app && !IsWindowVisible(app); ++i) Sleep(20);
  Sleep(300);
  RECT before = WindowRect(main_);
  // The hit test takes screen coordinates. With HTCAPTION as the answer, Windows itself moves the
  // window as if held by a title bar, which is what the mouse drag below relies on.
  LRESULT hit = SendMessageW(main_, WM_NCHITTEST, 0, MAKELPARAM(before.left + 5, before.top + 5));
  EXPECT_EQ(hit, HTCAPTION);
  DragWithMouse({before.left + 150, before.top + 100}, 40, 30);
  RECT after = WindowRect(main_);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);
  CloseFromTaskbar(menu_);
}

TEST_F(MainWindow, TaskbarButtonMinimisesRestoresAndCloses) {
  ASSERT_NE(main_, nullptr);
  HWND app = menu_.TaskbarWindow();
  ASSERT_NE(app, nullptr);
  // The button comes once the menu is drawn.
  for (int i = 0; i < 100 && !IsWindowVisible(app); ++i) Sleep(20);
  EXPECT_TRUE(IsWindowVisible(app));
  wchar_t title[32] = {};
  GetWindowTextW(app, title, 32);
  EXPECT_STREQ(title, L"Kolomir");  // the taskbar button's text
  EXPECT_EQ(GetWindow(main_, GW_OWNER), app);  // the forms have no taskbar button of their own
  // Made before its owner, the menu was a tool window until then, and is one no more.
  EXPECT_FALSE(GetWindowLongPtrW(main_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // Sent and not posted, so the menu has handled the command by the time the next lines look at
  // its windows. Windows hides the windows owned by a minimised one, and shows them again when it
  // is restored.
  SendMessageW(app, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(main_));
  EXPECT_TRUE(IsIconic(app));
  SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsWindowVisible(main_));
  CloseFromTaskbar(menu_);
}

}  // namespace
}  // namespace kolomir::test
