// The real kolomir.exe: what a click on a menu entry does — its page in the info panel beside the
// menu, the Run and Install files started in their own folders, EXIT, MINIMIZE, reloading.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "menu/wave_images.h"
#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string html, run, install, sound;
};

POINT EntryCorner(int i) {
  return {20, 20 + 50 * (i - 1)};
}

std::string Page(const char* colour) {
  return std::string("<html><body bgcolor=\"#") + colour + "\"><p>Strona</p></body></html>";
}

// A 400 x 300 menu with one 80 x 40 button per entry; the panel's Close, Install and Run buttons.
void WriteDisc(const DiscFolder& disc, const std::vector<Entry>& entries, bool hipHop = true) {
  std::string ini =
      std::string("[interface]\r\nback-image=cdmenu\\menu.bmp\r\n") +
      "back-info-image=cdmenu\\panel.bmp\r\nmouse-hip-hop=" + (hipHop ? "1" : "0") +
      "\r\ninfo-close-image=236 404 cdmenu\\close\r\n"
      "info-install-image=16 404 cdmenu\\install\r\n"
      "info-run-image=126 404 cdmenu\\run\r\nhtml-root=cdmenu\\\r\n\r\n[SECTIONS]\r\n";
  for (size_t i = 1; i <= entries.size(); ++i) {
    const Entry& e = entries[i - 1];
    POINT at = EntryCorner(static_cast<int>(i));
    ini += "PIC=" + std::to_string(at.x) + " " + std::to_string(at.y) + " cdmenu\\b" +
           std::to_string(i) + "\r\nHTML=" + e.html + "\r\nRUN=" + e.run +
           "\r\nINSTALL=" + e.install + "\r\n" +
           (e.sound.empty() ? "" : "SOUND=" + e.sound + "\r\n") + "\r\n";
    WriteButtonFiles(disc, L"cdmenu\\b" + std::to_wstring(i), ButtonFiles{});
  }
  for (const wchar_t* name : {L"close", L"install", L"run"})
    WriteButtonFiles(disc, std::wstring(L"cdmenu\\") + name,
                     ButtonFiles{60, 30, 0xC02020, 0x20C020, {}});
  disc.Write(L"cdmenu\\menu.ini", ini);
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(400, 300, 0x406080));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  disc.Write(L"cdmenu\\p.htm", Page("10A040"));
}

std::wstring MarkerAppExe() {
  std::wstring path = L"Z:";
  for (char c : std::string(MARKER_APP_EXE)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

void CopyMarkerApp(const DiscFolder& disc, const std::wstring& relative) {
  fs::create_directories(fs::path(disc.path() + relative).parent_path());
  ASSERT_TRUE(CopyFileW(MarkerAppExe().c_str(), (disc.path() + relative).c_str(), FALSE));
}

bool WaitUntil(bool (*done)(const void*), const void* what, DWORD timeoutMs = 5000) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
    if (done(what)) return true;
    Sleep(20);
  }
  return done(what);
}

bool Exists(const void* path) {
  return fs::exists(*static_cast<const std::wstring*>(path));
}
bool Hidden(const void* hwnd) {
  return !IsWindowVisible(*static_cast<const HWND*>(hwnd));
}
bool Shown(const void* hwnd) {
  return IsWindowVisible(*static_cast<const HWND*>(hwnd));
}

POINT Screen(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

// Clicks entry i near its left edge, so the pointer is left of the menu's middle.
void ClickEntry(HWND main, int i) {
  POINT corner = EntryCorner(i);
  ClickAt(Screen(main, {corner.x + 10, corner.y + 20}));
}

// The panel's buttons: Install at x 16, Run at 126, Close at 236.
void ClickPanelButton(HWND panel, int x) {
  ClickAt(Screen(panel, {x + 30, 404 + 15}));
}

struct Menu {
  explicit Menu(const DiscFolder& disc) : process(disc), boxes(process.id()) {
    main = process.WaitForWindow(L"frmMain");
    panel = process.WaitForWindow(L"frmInfo", 15000, false);
  }
  MenuProcess process;
  BoxWatcher boxes;
  HWND main = nullptr, panel = nullptr;
};

// Closes the program through its taskbar window, found by class: error boxes share its text.
void ExpectExitZero(Menu& menu) {
  PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.process.WaitForExit(), 0u);
}

// The first entry's panel opens with no box, Close hides it, and the program then ends cleanly.
void ExpectPanelOpensQuietlyAndCloses(Menu& menu) {
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  EXPECT_TRUE(menu.boxes.Boxes().empty());
  ClickPanelButton(menu.panel, 236);
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));
  ExpectExitZero(menu);
}

TEST(MenuClick, RunStartsItsFileInItsFolderInstallWithArgumentsIsMissingCloseStartsNothing) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "bin\\run.exe", "setup.exe /s"}});
  CopyMarkerApp(disc, L"bin\\run.exe");
  CopyMarkerApp(disc, L"setup.exe");
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ASSERT_NE(menu.panel, nullptr);
  const std::wstring marker = disc.path() + L"bin\\marker.txt";

  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  ClickPanelButton(menu.panel, 236);  // Close
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));
  Sleep(300);
  EXPECT_FALSE(fs::exists(marker));

  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  ClickPanelButton(menu.panel, 126);  // Run
  ASSERT_TRUE(WaitUntil(Exists, &marker));
  EXPECT_TRUE(WaitUntil(Hidden, &menu.panel));

  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  ClickPanelButton(menu.panel, 16);  // Install
  ASSERT_TRUE(menu.boxes.WaitFor(1));
  EXPECT_EQ(menu.boxes.Boxes()[0].text, L"Brak pliku \"" + disc.path() + L"setup.exe /s\"");
  EXPECT_FALSE(fs::exists(disc.path() + L"marker.txt"));
  ExpectExitZero(menu);
}

TEST(MenuClick, ThePanelOpensOnTheHalfAwayFromThePointerLevelWithTheMenu) {
  struct Case {
    bool hipHop;
    int dx;  // the pointer's distance from the menu's left edge; half is 200
    int panelDx;
  } cases[] = {{true, 199, 200}, {true, 200, 0}, {false, 200, 200}, {false, 20, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hipHop << " " << c.dx);
    DiscFolder disc;
    // One entry as wide as the menu, so the pointer can be anywhere on it.
    WriteDisc(disc, {{"cdmenu\\p.htm", "", ""}}, c.hipHop);
    WriteButtonFiles(disc, L"cdmenu\\b1", ButtonFiles{360, 40, 0xC02020, 0x20C020, {}});
    Menu menu(disc);
    ASSERT_NE(menu.panel, nullptr);
    RECT m = WindowRect(menu.main);
    ClickAt({m.left + c.dx, m.top + 40});
    ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
    RECT p = WindowRect(menu.panel);
    EXPECT_EQ(p.left, m.left + c.panelDx);
    EXPECT_EQ(p.top, m.top);
    EXPECT_EQ(p.right - p.left, 320);
    EXPECT_EQ(p.bottom - p.top, 450);
    ExpectExitZero(menu);
  }
}

// A menu dragged towards the bottom right corner: the panel beside it is moved in by the least
// needed, so that it lies on the monitor's work area with its Close button in reach.
TEST(MenuClick, ThePanelOfAMenuDraggedToTheCornerStaysInsideTheWorkArea) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.panel, nullptr);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(menu.main, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  // Half the menu off the right edge, its bottom below the screen's; the entry stays on it.
  ASSERT_TRUE(SetWindowPos(menu.main, nullptr, work.right - 200, work.bottom - 150, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  RECT p = WindowRect(menu.panel);
  EXPECT_EQ(p.right, work.right);
  EXPECT_EQ(p.bottom, work.bottom);
  EXPECT_EQ(p.right - p.left, 320);
  ClickPanelButton(menu.panel, 236);  // Close is in reach
  EXPECT_TRUE(WaitUntil(Hidden, &menu.panel));
  EXPECT_TRUE(menu.boxes.Boxes().empty());
  ExpectExitZero(menu);
}

// A disc copied into a folder whose name holds "#": the entry's page opens (the view's tests show
// the anchor is found); the "#" of the folder used to cut the file name there.
TEST(MenuClick, APageOpensFromADiscFolderWhoseNameHoldsAHash) {
  DiscFolder disc(L"Numer #12");
  WriteDisc(disc, {{"cdmenu\\p.htm#dol", "", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ExpectPanelOpensQuietlyAndCloses(menu);
}

// A careless burn dates every file 1970; a clock gone wrong dates them after 2107. The menu
// reads them all, and the page opens, whatever their dates.
TEST(MenuClick, FilesDatedBefore1980OrAfter2107AreReadAndOpened) {
  const struct {
    const char* name;
    uint64_t filetime;  // 100 ns since 1601
  } cases[] = {{"1970-01-01", 116444736000000000ull}, {"2200-01-01", 189000000000000000ull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiscFolder disc;
    WriteDisc(disc, {{"cdmenu\\p.htm", "", "", "cdmenu\\klik.wav"}});
    disc.Write(L"cdmenu\\klik.wav", GoodWave());
    const FILETIME when{static_cast<DWORD>(c.filetime), static_cast<DWORD>(c.filetime >> 32)};
    for (const std::wstring& file : disc.Files()) {
      HANDLE h = CreateFileW((disc.path() + file).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE);
      EXPECT_TRUE(SetFileTime(h, &when, &when, &when));
      CloseHandle(h);
    }
    Menu menu(disc);
    ASSERT_NE(menu.main, nullptr);
    ExpectPanelOpensQuietlyAndCloses(menu);
  }
}

TEST(MenuClick, ExitInAnyCaseEndsTheProgramEvenWithAPageAndOpensNothing) {
  struct Case {
    const char* run;
    const char* html;
  } cases[] = {{"exit", ""}, {"Exit", ""}, {"EXIT", "cdmenu\\p.htm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    DiscFolder disc;
    WriteDisc(disc, {{c.html, c.run, "inst.exe"}});
    CopyMarkerApp(disc, L"inst.exe");
    Menu menu(disc);
    ASSERT_NE(menu.main, nullptr);
    ClickEntry(menu.main, 1);
    EXPECT_EQ(menu.process.WaitForExit(5000), 0u);
    EXPECT_TRUE(menu.boxes.Boxes().empty());
    EXPECT_FALSE(fs::exists(disc.path() + L"marker.txt"));
  }
}

// A click sound whose RIFF, "fmt " and "data" sizes lie: the click plays nothing, the page opens
// and the menu goes on (the player used to read past the file and end the process).
TEST(MenuClick, ASoundWithLyingChunkSizesPlaysNothingAndTheMenuGoesOn) {
  DiscFolder disc;
  WriteDisc(disc,
            {{"cdmenu\\p.htm", "", "", "cdmenu\\klik.wav"}, {"", "", "", "cdmenu\\klik.wav"}});
  disc.Write(L"cdmenu\\klik.wav", LyingKlikWave());
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ClickEntry(menu.main, 2);  // no page: only the sound
  ClickEntry(menu.main, 2);
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  ClickPanelButton(menu.panel, 236);  // Close
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));
  EXPECT_TRUE(menu.boxes.Boxes().empty());
  ExpectExitZero(menu);
}

TEST(MenuClick, ReservedWordsAreNotTrimmedAndAnEntryWithoutAPageLaunchesNothing) {
  DiscFolder disc;
  WriteDisc(disc, {{"", " EXIT", ""}, {"", "run.exe", ""}});
  CopyMarkerApp(disc, L"run.exe");
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ClickEntry(menu.main, 1);
  ClickEntry(menu.main, 2);
  EXPECT_EQ(menu.process.WaitForExit(800), static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_FALSE(IsWindowVisible(menu.panel));
  EXPECT_FALSE(fs::exists(disc.path() + L"marker.txt"));
  EXPECT_TRUE(menu.boxes.Boxes().empty());
  ExpectExitZero(menu);
}

TEST(MenuClick, MinimizeMinimisesAndThePageStillOpensWithItsRunButton) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "minimize", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  EXPECT_TRUE(IsIconic(menu.process.TaskbarWindow()));
  EXPECT_FALSE(IsWindowVisible(menu.main));
  ClickPanelButton(menu.panel, 126);  // Run: the reserved word is a file name here
  ASSERT_TRUE(menu.boxes.WaitFor(1));
  EXPECT_EQ(menu.boxes.Boxes()[0].text, L"Brak pliku \"" + disc.path() + L"minimize\"");
  ExpectExitZero(menu);
}

COLORREF PagePixel(HWND panel) {
  Sleep(300);
  POINT at = Screen(panel, {160, 300});  // inside the view, below the text
  return ScreenPixel(at.x, at.y);
}

// Pixels of our own button files are compared with the colour they were written in.
bool ButtonShown(HWND panel, int x) {
  POINT at = Screen(panel, {x + 30, 404 + 15});
  return ScreenPixel(at.x, at.y) != RGB(0x30, 0x30, 0x30);
}

TEST(MenuClick, EveryClickLoadsThePageAnewAndSetsTheButtonsAnew) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "a.exe", ""}, {"cdmenu\\p.htm", " \t", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  EXPECT_EQ(PagePixel(menu.panel), RGB(0x10, 0xA0, 0x40));
  EXPECT_TRUE(ButtonShown(menu.panel, 126));
  EXPECT_FALSE(ButtonShown(menu.panel, 16));
  ClickPanelButton(menu.panel, 236);
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));

  disc.Write(L"cdmenu\\p.htm", Page("C02040"));
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  EXPECT_EQ(PagePixel(menu.panel), RGB(0xC0, 0x20, 0x40));
  ClickPanelButton(menu.panel, 236);
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));

  ClickEntry(menu.main, 2);  // a blank Run value: Close alone
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  EXPECT_FALSE(ButtonShown(menu.panel, 126));
  EXPECT_TRUE(ButtonShown(menu.panel, 236));
  EXPECT_TRUE(menu.boxes.Boxes().empty());
  ExpectExitZero(menu);
}

TEST(MenuClick, RReloadsThePageOnceTheViewHasTheFocusAndAGonePageIsReported) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  ClickAt(Screen(menu.panel, {160, 300}));  // a press on the page gives the view the focus
  struct Case {
    const char* colour;
    bool shift;
  } cases[] = {{"C02040", false}, {"2040C0", true}};
  for (const Case& c : cases) {
    disc.Write(L"cdmenu\\p.htm", Page(c.colour));
    PressKey('R', c.shift ? VK_SHIFT : 0);
    const unsigned rgb = std::stoul(c.colour, nullptr, 16);
    EXPECT_EQ(PagePixel(menu.panel), RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)) << c.colour;
  }
  PressKey('X');
  fs::remove(disc.path() + L"cdmenu\\p.htm");
  PressKey('R');
  ASSERT_TRUE(menu.boxes.WaitFor(1));
  EXPECT_EQ(menu.boxes.Boxes()[0].text, L"Can't locate file: " + disc.path() + L"cdmenu\\p.htm.");
  Sleep(200);
  EXPECT_TRUE(IsWindowVisible(menu.panel));
  EXPECT_EQ(PagePixel(menu.panel), RGB(0x20, 0x40, 0xC0));

  // At the next showing the view still has the focus: "r" works without a click.
  ClickPanelButton(menu.panel, 236);
  ASSERT_TRUE(WaitUntil(Hidden, &menu.panel));
  disc.Write(L"cdmenu\\p.htm", Page("10A040"));
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(WaitUntil(Shown, &menu.panel));
  disc.Write(L"cdmenu\\p.htm", Page("C02040"));
  PressKey('R');
  EXPECT_EQ(PagePixel(menu.panel), RGB(0xC0, 0x20, 0x40));
  ExpectExitZero(menu);
}

// A panel whose buttons could not be made is not shown: without Close it could never be left.
TEST(MenuClick, APanelWithoutItsButtonsIsReportedNotShown) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "a.exe", ""}});
  fs::remove(disc.path() + L"cdmenu\\close_0.bmp");
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  ASSERT_TRUE(menu.boxes.WaitFor(1));  // the start-up report of the missing picture
  ClickEntry(menu.main, 1);
  ASSERT_TRUE(menu.boxes.WaitFor(2));
  EXPECT_EQ(menu.boxes.Boxes()[1].text, L"Panel informacji jest niekompletny.");
  EXPECT_FALSE(IsWindowVisible(menu.panel));
  ExpectExitZero(menu);
}

}  // namespace
}  // namespace kolomir::test
