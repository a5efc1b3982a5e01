// The real kolomir.exe as a screen reader meets it, through MSAA from another process: the menu
// named by its disc and its buttons by their pages, the panel a dialog named by its page, and the
// focus and name-change events a reader announces a page by.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "support/accessible_win32.h"
#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

// Two entries whose pages share the disc's title; the first page links to a third page. The
// panel's Install, Run and Close buttons stand left to right at the bottom.
void WriteDisc(const DiscFolder& disc) {
  std::string ini =
      "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
      "info-close-image=236 404 cdmenu\\close\r\ninfo-install-image=16 404 cdmenu\\install\r\n"
      "info-run-image=126 404 cdmenu\\run\r\nhtml-root=cdmenu\\\r\n\r\n[SECTIONS]\r\n"
      "PIC=20 20 cdmenu\\b1\r\nHTML=cdmenu\\gry.htm\r\nRUN=gry.exe\r\nINSTALL=setup.exe\r\n\r\n"
      "PIC=20 70 cdmenu\\b2\r\nHTML=cdmenu\\programy.htm\r\n\r\n";
  for (const wchar_t* name : {L"b1", L"b2"})
    WriteButtonFiles(disc, std::wstring(L"cdmenu\\") + name, ButtonFiles{});
  for (const wchar_t* name : {L"close", L"install", L"run"})
    WriteButtonFiles(disc, std::wstring(L"cdmenu\\") + name,
                     ButtonFiles{60, 30, 0xC02020, 0x20C020, {}});
  disc.Write(L"cdmenu\\menu.ini", ini);
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(400, 300, 0x406080));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  disc.Write(L"cdmenu\\gry.htm",
             "<title>Bitownik 12/2026: Gry</title><p>Gry.<p><a href=\"druga.htm\">Dalej</a>");
  disc.Write(L"cdmenu\\programy.htm", "<title>Bitownik 12/2026: Programy</title><p>Programy.");
  disc.Write(L"cdmenu\\druga.htm", "<title>Druga strona</title><p>Tekst.");
}

bool WaitUntilShown(HWND hwnd) {
  for (int i = 0; i < 250 && !IsWindowVisible(hwnd); ++i) Sleep(20);
  return IsWindowVisible(hwnd) != FALSE;
}

std::vector<std::wstring> Names(const std::vector<ChildRead>& children) {
  std::vector<std::wstring> names;
  for (const ChildRead& child : children) names.push_back(child.name);
  return names;
}

TEST(MenuAccessible, TheMenuIsNamedByItsDiscAndItsButtonsLeaveTheSharedTitleOut) {
  DiscFolder disc;
  WriteDisc(disc);
  MenuProcess process(disc);
  HWND main = process.WaitForWindow(L"frmMain");
  ASSERT_NE(main, nullptr);
  AccessibleRead menu = ReadAccessible(main);
  EXPECT_EQ(menu.name, L"Bitownik 12/2026");
  std::vector<ChildRead> buttons = ReadChildren(main);
  EXPECT_EQ(Names(buttons), (std::vector<std::wstring>{L"Gry", L"Programy"}));
  for (const ChildRead& button : buttons) {
    EXPECT_EQ(button.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_TRUE(button.object);
  }
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(process.WaitForExit(), 0u);
}

// The first focus a reader hears on opening the panel names its page; the panel is a dialog of
// that name (its caption stays); a link followed puts the focus on the new page, announced.
TEST(MenuAccessible, ThePanelOpensWithTheFocusOnItsPageAndANewPageIsAnnounced) {
  DiscFolder disc;
  WriteDisc(disc);
  MenuProcess process(disc);
  ASSERT_NE(process.WaitForWindow(L"frmMain"), nullptr);
  HWND panel = process.WaitForWindow(L"frmInfo", 15000, false);
  ASSERT_NE(panel, nullptr);
  SetCursorPos(1, 1);
  PressKey(VK_TAB);
  Sleep(300);
  EventListener reader(process.id());
  reader.Listen(200);
  reader.Clear();
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntilShown(panel));
  reader.Listen(500);
  std::vector<HeardEvent> focus = reader.Heard(EVENT_OBJECT_FOCUS);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.front().name, L"Bitownik 12/2026: Gry");
  EXPECT_EQ(focus.front().role, ROLE_SYSTEM_DOCUMENT);  // on the page, not on the panel
  HWND view = FindWindowExW(panel, nullptr, L"ThtmlLite", nullptr);
  EXPECT_EQ(focus.front().hwnd, view);

  AccessibleRead dialog = ReadAccessible(panel);
  EXPECT_EQ(dialog.role, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(dialog.name, L"Bitownik 12/2026: Gry");
  wchar_t caption[32] = {};
  GetWindowTextW(panel, caption, 32);
  EXPECT_STREQ(caption, L"frmInfo");
  // The page first, then the buttons as they stand, left to right.
  EXPECT_EQ(
      Names(ReadChildren(panel)),
      (std::vector<std::wstring>{L"Bitownik 12/2026: Gry", L"Instaluj", L"Uruchom", L"Zamknij"}));

  ASSERT_NE(view, nullptr);
  // Tab from the page: the buttons as they stand, left to right, then the link.
  reader.Clear();
  for (int i = 0; i < 4; ++i) {
    PressKey(VK_TAB);
    reader.Listen(150);
  }
  std::vector<std::wstring> stops;
  // The page's own focus, which Wine raises for the window after the link's, is left out.
  for (const HeardEvent& e : reader.Heard(EVENT_OBJECT_FOCUS))
    if (e.role != ROLE_SYSTEM_DOCUMENT) stops.push_back(e.name);
  EXPECT_EQ(stops, (std::vector<std::wstring>{L"Instaluj", L"Uruchom", L"Zamknij", L"Dalej"}));
  PressKey(VK_TAB, VK_SHIFT);  // back to Close: the page takes the focus from it
  reader.Listen(150);
  reader.Clear();
  ASSERT_TRUE(DoDefaultAction(view, ROLE_SYSTEM_LINK, L"Dalej"));  // the link
  reader.Listen(800);
  focus = reader.Heard(EVENT_OBJECT_FOCUS);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back().name, L"Druga strona");
  EXPECT_EQ(focus.back().hwnd, view);
  EXPECT_EQ(std::count_if(focus.begin(), focus.end(),
                          [](const HeardEvent& e) { return e.name == L"Druga strona"; }),
            1);  // announced once
  std::vector<HeardEvent> renamed = reader.Heard(EVENT_OBJECT_NAMECHANGE);
  ASSERT_FALSE(renamed.empty());
  EXPECT_EQ(renamed.back().name, L"Druga strona");
  EXPECT_EQ(ReadAccessible(panel).name, L"Druga strona");
  PressKey(VK_ESCAPE);
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(process.WaitForExit(), 0u);
}

}  // namespace
}  // namespace kolomir::test
