// The real kolomir.exe driven by real key input: the focus among the menu's buttons in entry
// order, shown only after the first key; Enter and Space clicking; Esc and Alt+F4; on the panel
// Esc, and Tab round Run, Install, Close and the page's links with Enter following a link.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kIdle = 0xC02020, kLit = 0x20C020;

struct Entry {
  std::string html, run;
  POINT at{-1, -1};  // none: (20, 20 + 50 (i - 1))
};

POINT Corner(const std::vector<Entry>& entries, size_t i) {
  const POINT at = entries[i - 1].at;
  return at.x >= 0 ? at : POINT{20, 20 + 50 * static_cast<int>(i - 1)};
}

// A 400 x 300 menu with one 80 x 40 button per entry, at its place; the panel's Install, Run and
// Close buttons at x 16, 126 and 236; pages with two links each.
void WriteDisc(const DiscFolder& disc, const std::vector<Entry>& entries) {
  std::string ini =
      "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
      "info-close-image=236 404 cdmenu\\close\r\ninfo-install-image=16 404 cdmenu\\install\r\n"
      "info-run-image=126 404 cdmenu\\run\r\nhtml-root=cdmenu\\\r\n\r\n[SECTIONS]\r\n";
  for (size_t i = 1; i <= entries.size(); ++i) {
    const POINT at = Corner(entries, i);
    ini += "PIC=" + std::to_string(at.x) + " " + std::to_string(at.y) + " cdmenu\\b" +
           std::to_string(i) + "\r\nHTML=" + entries[i - 1].html + "\r\nRUN=" + entries[i - 1].run +
           "\r\n\r\n";
    WriteButtonFiles(disc, L"cdmenu\\b" + std::to_wstring(i), ButtonFiles{80, 40, kIdle, kLit});
  }
  for (const wchar_t* name : {L"close", L"install", L"run"})
    WriteButtonFiles(disc, std::wstring(L"cdmenu\\") + name,
                     ButtonFiles{60, 30, 0xC02020, 0x20C020, {}});
  disc.Write(L"cdmenu\\menu.ini", ini);
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(400, 300, 0x406080));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  disc.Write(L"cdmenu\\p.htm",
             "<body bgcolor=\"#10A040\"><p><a href=\"#top\">Na g\xF3r\xEA</a>"
             "<p><a href=\"RUN!:link.exe\">Uruchom przez odno\x9Cnik</a></body>");
}

void CopyProgram(const DiscFolder& disc, const std::string& unixPath,
                 const std::wstring& relative) {
  std::wstring exe = L"Z:";
  for (char c : unixPath) exe += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  ASSERT_TRUE(CopyFileW(exe.c_str(), (disc.path() + relative).c_str(), FALSE));
}

void CopyMarkerApp(const DiscFolder& disc, const std::wstring& relative) {
  CopyProgram(disc, MARKER_APP_EXE, relative);
}

// Key presses as the user makes them, with Shift or Alt held when asked.
void Press(WORD vk, WORD modifier = 0) {
  PressKey(vk, modifier);
  Sleep(150);
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
  for (DWORD waited = 0; waited < timeoutMs && !done(); waited += 20) Sleep(20);
  return done();
}

COLORREF At(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return ScreenPixel(client.x, client.y);
}

// Which entries show their hover picture (in the middle of the button).
std::vector<int> LitEntries(HWND main, const std::vector<Entry>& entries) {
  Sleep(100);
  std::vector<int> lit;
  for (size_t i = 1; i <= entries.size(); ++i) {
    const POINT at = Corner(entries, i);
    if (At(main, {at.x + 40, at.y + 20}) == RGB(0x20, 0xC0, 0x20)) lit.push_back(int(i));
  }
  return lit;
}
std::vector<int> LitEntries(HWND main, int count) {
  return LitEntries(main, std::vector<Entry>(count));
}

struct Menu {
  explicit Menu(const DiscFolder& disc) : process(disc), boxes(process.id()) {
    main = process.WaitForWindow(L"frmMain");
    panel = process.WaitForWindow(L"frmInfo", 15000, false);
    SetCursorPos(1, 1);  // off the menu: the pointer lights nothing
    Sleep(300);
  }
  MenuProcess process;
  BoxWatcher boxes;
  HWND main = nullptr, panel = nullptr;
};

TEST(MenuKeyboard, TabMovesTheFocusInEntryOrderAndTheArrowsAlongTheColumnShownAfterAKey) {
  DiscFolder disc;
  WriteDisc(disc, {{"", ""}, {"", ""}, {"", ""}});
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  EXPECT_EQ(LitEntries(menu.main, 3), std::vector<int>{});
  EXPECT_EQ(At(menu.main, {20, 40}), RGB(0xC0, 0x20, 0x20));  // no outline before a key
  struct Step {
    WORD key, modifier;
    int lit;
  } steps[] = {{VK_TAB, 0, 1},  {VK_TAB, 0, 2},  {VK_TAB, VK_SHIFT, 1}, {VK_DOWN, 0, 2},
               {VK_DOWN, 0, 3}, {VK_DOWN, 0, 3}, {VK_RIGHT, 0, 3},      {VK_UP, 0, 2},
               {VK_HOME, 0, 1}, {VK_END, 0, 3},  {VK_TAB, 0, 1}};
  for (const Step& s : steps) {
    Press(s.key, s.modifier);
    EXPECT_EQ(LitEntries(menu.main, 3), std::vector<int>{s.lit}) << s.key << " " << s.modifier;
  }
  // The outline: black on the button's edge, white one pixel in.
  EXPECT_EQ(At(menu.main, {20, 40}), RGB(0, 0, 0));
  EXPECT_EQ(At(menu.main, {21, 40}), RGB(255, 255, 255));
  EXPECT_EQ(At(menu.main, {99, 40}), RGB(0, 0, 0));
  PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.process.WaitForExit(), 0u);
}

// The arrows go to the nearest button that way as the buttons stand, whatever their entry order;
// Tab keeps to entry order. With the pointer over another button, that one alone is lit, and the
// outline stays on the focused one.
TEST(MenuKeyboard, TheArrowsGoToTheNearestButtonThatWayAndThePointerLightsOnlyItsButton) {
  const std::vector<Entry> grid = {{"", "", {20, 20}},    // 1 top left
                                   {"", "", {200, 150}},  // 2 bottom right
                                   {"", "", {20, 150}},   // 3 bottom left
                                   {"", "", {200, 20}}};  // 4 top right
  DiscFolder disc;
  WriteDisc(disc, grid);
  Menu menu(disc);
  ASSERT_NE(menu.main, nullptr);
  struct Step {
    WORD key;
    int lit;
  } steps[] = {{VK_TAB, 1}, {VK_RIGHT, 4}, {VK_DOWN, 2}, {VK_LEFT, 3}, {VK_UP, 1},
               {VK_UP, 1},  {VK_LEFT, 1},  {VK_DOWN, 3}, {VK_TAB, 4},  {VK_TAB, 1}};
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(LitEntries(menu.main, grid), std::vector<int>{s.lit}) << s.key;
  }
  POINT over{240, 170};  // the middle of button 2
  ClientToScreen(menu.main, &over);
  SetCursorPos(over.x, over.y);
  Sleep(200);
  EXPECT_EQ(LitEntries(menu.main, grid), std::vector<int>{2});
  EXPECT_EQ(At(menu.main, {20, 40}), RGB(0, 0, 0));  // button 1 keeps the outline
  SetCursorPos(1, 1);
  Sleep(200);
  EXPECT_EQ(LitEntries(menu.main, grid), std::vector<int>{1});
  PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.process.WaitForExit(), 0u);
}

TEST(MenuKeyboard, EnterAndSpaceClickAsTheMouseDoesAndEscLeavesThePanelWithNothingStarted) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "run.exe"}, {"", "EXIT"}});
  CopyMarkerApp(disc, L"run.exe");
  const std::wstring marker = disc.path() + L"marker.txt";
  Menu menu(disc);
  ASSERT_NE(menu.panel, nullptr);
  auto shown = [&] { return IsWindowVisible(menu.panel) != FALSE; };

  Press(VK_TAB);
  Press(VK_RETURN);
  ASSERT_TRUE(WaitUntil(shown));
  Press(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !shown(); }));
  Sleep(300);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(LitEntries(menu.main, 2), std::vector<int>{1});  // the focus came back to it

  Press(VK_SPACE);
  ASSERT_TRUE(WaitUntil(shown));
  Press(VK_TAB);  // Run, the first of the panel's stops
  Press(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); }));
  EXPECT_TRUE(WaitUntil([&] { return !shown(); }));

  Press(VK_DOWN);
  Press(VK_RETURN);  // EXIT
  EXPECT_EQ(menu.process.WaitForExit(5000), 0u);
  EXPECT_TRUE(menu.boxes.Boxes().empty());
}

TEST(MenuKeyboard, EscAndAltF4CloseTheMenu) {
  for (WORD modifier : {WORD(0), WORD(VK_MENU)}) {
    SCOPED_TRACE(modifier);
    DiscFolder disc;
    WriteDisc(disc, {{"", ""}});
    Menu menu(disc);
    ASSERT_NE(menu.main, nullptr);
    Press(modifier ? VK_F4 : VK_ESCAPE, modifier);
    EXPECT_EQ(menu.process.WaitForExit(5000), 0u);
  }
}

// Tab goes round the shown buttons (Run; Install has no value here), Close, then the links; the
// second link's RUN! command starts its file, as a click on it would.
TEST(MenuKeyboard, TabOnThePanelReachesItsButtonsThenTheLinksAndEnterFollowsALink) {
  DiscFolder disc;
  WriteDisc(disc, {{"cdmenu\\p.htm", "run.exe"}});
  CopyMarkerApp(disc, L"link.exe");
  const std::wstring marker = disc.path() + L"marker.txt";
  Menu menu(disc);
  ASSERT_NE(menu.panel, nullptr);
  Press(VK_TAB);
  Press(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.panel) != FALSE; }));
  HWND view = FindWindowExW(menu.panel, nullptr, L"ThtmlLite", nullptr);
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 4; ++i) Press(VK_TAB);  // Run, Close, the first link, the second
  Press(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); }));
  EXPECT_TRUE(IsWindowVisible(menu.panel));
  Press(VK_TAB, VK_SHIFT);  // back to the first link
  Press(VK_TAB);
  Press(VK_TAB);  // round to Run
  fs::remove(marker);
  CopyMarkerApp(disc, L"run.exe");
  Press(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); }));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu.panel); }));
  PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(menu.process.WaitForExit(), 0u);
}

// A window of the test's own process in front for a moment, then gone, as another program's.
void AnotherWindowInFrontThenGone() {
  HWND other = CreateWindowExW(0, L"STATIC", L"Another program", WS_POPUP | WS_VISIBLE, 500, 500,
                               100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  for (int i = 0; i < 10; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(30);
  }
  DestroyWindow(other);
}

// However the menu loses the activation and gets it back, the button that had the focus has it
// again: the keys reach the menu at once, and Esc closes it without a click.
TEST(MenuKeyboard, TheFocusComesBackToItsButtonWhenTheMenuIsActiveAgain) {
  struct Case {
    const char* name;
    std::string run;
    std::function<void(Menu&, const DiscFolder&)> leave;
  } cases[] = {
      {"a started program ends", "win.exe",
       [](Menu& menu, const DiscFolder& disc) {
         Press(VK_RETURN);  // the panel
         ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.panel) != FALSE; }));
         Press(VK_TAB);  // Run
         Press(VK_RETURN);
         ASSERT_TRUE(WaitUntil([&] { return fs::exists(disc.path() + L"window.txt"); }));
         ASSERT_TRUE(WaitUntil([] { return !FindWindowW(L"KolomirTestWindowApp", nullptr); }));
       }},
      {"a message box is closed", "missing.exe",
       [](Menu& menu, const DiscFolder&) {
         Press(VK_RETURN);
         ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.panel) != FALSE; }));
         Press(VK_TAB);
         Press(VK_RETURN);  // Run: the file is missing
         ASSERT_TRUE(menu.boxes.WaitFor(1));
       }},
      {"minimised and restored", "",
       [](Menu& menu, const DiscFolder&) {
         PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
         ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu.main); }));
         PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
         ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.main) != FALSE; }));
       }},
      {"minimised and restored with the panel open", "",
       [](Menu& menu, const DiscFolder&) {
         Press(VK_RETURN);
         ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.panel) != FALSE; }));
         PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
         ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu.panel); }));
         PostMessageW(menu.process.TaskbarWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
         ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(menu.panel) != FALSE; }));
         Sleep(300);
         Press(VK_ESCAPE);  // reaches the panel, which closes
         ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu.panel); }));
       }},
      {"another program's window comes and goes", "",
       [](Menu&, const DiscFolder&) { AnotherWindowInFrontThenGone(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiscFolder disc;
    WriteDisc(disc, {{"cdmenu\\p.htm", c.run}, {"", ""}});
    CopyProgram(disc, WINDOW_APP_EXE, L"win.exe");
    Menu menu(disc);
    ASSERT_NE(menu.panel, nullptr);
    Press(VK_TAB);
    c.leave(menu, disc);
    Sleep(400);
    EXPECT_EQ(LitEntries(menu.main, 2), std::vector<int>{1});
    Press(VK_ESCAPE);
    EXPECT_EQ(menu.process.WaitForExit(5000), 0u);
  }
}

}  // namespace
}  // namespace kolomir::test
