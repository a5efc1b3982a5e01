// The boxes kolomir-check says the menu will show are the boxes the real menu shows: each broken
// disc is checked, then started in kolomir.exe, and every box it shows must be quoted by the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/wide.h"
#include "disc_check.h"
#include "disc_maker.h"
#include "picture_maker.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

// Each call starts again from kGoodMenu, so a second call undoes the first. Only the first match
// of from is changed. The text must occur in kGoodMenu, otherwise find gives npos and replace
// throws std::out_of_range.
void Replace(const DiscFolder& disc, const std::string& from, const std::string& to) {
  std::string menu = kGoodMenu;
  menu.replace(menu.find(from), from.size(), to);
  disc.Write(L"cdmenu\\menu.ini", menu);
}

// The good disc of the checker's tests, beside a copy of kolomir.exe.
void MakeDisc(const DiscFolder& disc) {
  TempDir made;
  MakeGoodDisc(made);
  for (const auto& entry : fs::recursive_directory_iterator(made.path())) {
    // Leaving out the made disc's kolomir.exe keeps it from overwriting the copy that the test
    // starts.
    if (!entry.is_regular_file() || entry.path().filename() == "kolomir.exe") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function named bytes.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    disc.Write(fs::relative(entry.path(), made.path()).wstring(), bytes);
  }
}

TEST(CheckAgreesWithTheMenu, EveryBoxTheMenuShowsIsQuotedByTheCheck) {
  const struct {
    const char* name;
    void (*breakIt)(const DiscFolder&);
    size_t boxes;  // the menu shows this many at start-up
  } cases[] = {
      {"a bad PIC number, and the half-read entry's button",
       [](const DiscFolder& d) { Replace(d, "PIC=40 200", "PIC=40,200"); }, 2},
      {"a missing placement key, and the panel's button without a name",
       [](const DiscFolder& d) { Replace(d, "info-run-image=230 400 cdmenu\\run\r\n", ""); }, 2},
      {"a misspelt back-image",
       [](const DiscFolder& d) { Replace(d, "back-image=", "back-imgae="); }, 1},
      {"a wrong button name",
       [](const DiscFolder& d) { Replace(d, "cdmenu\\quit", "cdmenu\\qiut"); }, 1},
      {"a BMP with an RLE8 header on 24-bit data",
       [](const DiscFolder& d) {
         std::string b = Bmp(320, 240);
         // The file header takes 14 bytes and the compression field sits 16 bytes into the info
         // header, so 14 + 16 = 30. The value 1 means RLE8, while the pixel data stays as it was.
         b[30] = 1;
         d.Write(L"cdmenu\\back.bmp", b);
       },
       1},
      {"a JPEG whose header says 65500 x 65500",
       [](const DiscFolder& d) {
         Replace(d, "back.bmp", "back.jpg");
         d.Write(L"cdmenu\\back.jpg", JpegSaying(65500, 65500));
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh disc for each case, so that one fault never mixes with the next. Being declared
    // before menu, it is also destroyed after it.
    DiscFolder disc;
    MakeDisc(disc);
    c.breakIt(disc);
    const check::CheckResult result = check::CheckDisc(Narrow(disc.path()));
    // Problems of every severity count here, since the question is only whether the box is quoted
    // somewhere.
    std::string said;
    for (const check::Problem& p : result.problems.Rows()) said += p.message + "\n";

    MenuProcess menu(disc);
    BoxWatcher boxes(menu.id());
    ASSERT_NE(menu.WaitForWindow(L"frmMain"), nullptr);
    EXPECT_TRUE(boxes.WaitFor(c.boxes));
    Sleep(500);  // no further box comes
    const std::vector<BoxInfo> shown = boxes.Boxes();
    std::string texts;
    for (const BoxInfo& box : shown) texts += Narrow(box.text) + "\n";
    // Catches a box too many: if a one-box case shows a second within the pause, the size is 2 and
    // the texts of both are printed.
    EXPECT_EQ(shown.size(), c.boxes) << texts;
    // The comparison goes one way: the check may report more than the menu shows. The quotes are
    // part of the search, so a box text that is merely a piece of a longer quoted text does not
    // pass.
    for (const BoxInfo& box : shown)
      EXPECT_NE(said.find("\"" + Narrow(box.text) + "\""), std::string::npos)
          << "the menu shows \"" << Narrow(box.text) << "\"; the check said:\n"
          << said;
  }
}

// autorun.inf starting the menu from a subfolder: the check's autorun problem quotes the boxes
// the menu shows when started there.
TEST(CheckAgreesWithTheMenu, AMenuStartedFromASubfolderShowsTheBoxesTheCheckQuotes) {
  DiscFolder bin(L"bin");  // kolomir.exe in ROOT\bin\, the disc's files in ROOT
  // Drops the four characters of "\bin", so ROOT\bin becomes ROOT. This relies on path() having no
  // trailing backslash.
  const std::wstring root = bin.path().substr(0, bin.path().size() - 4);
  TempDir made;
  MakeGoodDisc(made);
  for (const auto& entry : fs::recursive_directory_iterator(made.path())) {
    if (!entry.is_regular_file() || entry.path().filename() == "kolomir.exe") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Goes up one level: cdmenu\menu.ini is written to bin\..\cdmenu\menu.ini, which is
    // ROOT\cdmenu\menu.ini.
    bin.Write(L"..\\" + fs::relative(entry.path(), made.path()).wstring(), bytes);
  }
  // Written after the copying, so that no autorun.inf from the good disc can replace it.
  bin.Write(L"..\\autorun.inf", "[autorun]\r\nopen=bin\\kolomir.exe\r\nicon=kolomir.ico\r\n");
  const check::CheckResult result = check::CheckDisc(Narrow(root));
  std::string said;
  // Only the autorun problem is collected, so a box quoted under another code would not count.
  for (const check::Problem& p : result.problems.Rows())
    if (p.code == "autorun-open") said += p.message + "\n";
  ASSERT_FALSE(said.empty());

  MenuProcess menu(bin);
  BoxWatcher boxes(menu.id());
  ASSERT_NE(menu.WaitForWindow(L"frmMain"), nullptr);
  EXPECT_TRUE(boxes.WaitFor(2));
  Sleep(500);
  const std::vector<BoxInfo> shown = boxes.Boxes();
  EXPECT_EQ(shown.size(), 2u);
  for (const BoxInfo& box : shown)
    EXPECT_NE(said.find("\"" + Narrow(box.text) + "\""), std::string::npos)
        << "the menu shows \"" << Narrow(box.text) << "\"; the check said:\n"
        << said;
}

// What a click on the first entry does: its panel opens, or a box comes instead.
TEST(CheckAgreesWithTheMenu, AnEntryThatChecksCleanOpensItsPanelAndOneThatDoesNotShowsTheBox) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    // Decides three results: whether the check is free of errors, whether the panel is visible and
    // whether no box or one box is shown.
    bool opens;
  } cases[] = {
      {"a page name ending in a blank", "games.htm\r\n", "games.htm \r\n", true},
      {"a misspelt page name", "games.htm\r\n", "gmaes.htm\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiscFolder disc;
    MakeDisc(disc);
    Replace(disc, c.from, c.to);
    const check::CheckResult result = check::CheckDisc(Narrow(disc.path()));
    // Only errors are gathered, so a milder problem may be reported for an entry that still opens.
    std::string said;
    for (const check::Problem& p : result.problems.Rows())
      if (p.severity == check::Severity::Error) said += p.message + "\n";
    EXPECT_EQ(said.empty(), c.opens) << said;

    MenuProcess menu(disc);
    BoxWatcher boxes(menu.id());
    HWND main = menu.WaitForWindow(L"frmMain");
    // Looked up before the click, because the loop below needs the handle to see the panel become
    // visible.
    HWND panel = menu.WaitForWindow(L"frmInfo", 15000, false);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(panel, nullptr);
    Sleep(300);
    POINT at{40 + 10, 100 + 5};  // inside the first entry's 20 x 10 button
    // The point (50, 105) is relative to the window's client area. With that area's corner at
    // (200, 150) on the screen, the click lands at (250, 255).
    ClientToScreen(main, &at);
    ClickAt(at);
    // Either outcome ends the wait, so neither case normally takes the full 5 seconds, which is
    // 100 rounds of 50 ms.
    for (int waited = 0; waited < 5000 && !IsWindowVisible(panel) && boxes.Boxes().empty();
         waited += 50)
      Sleep(50);
    // Gives a box that follows the panel time to appear before the count is taken.
    Sleep(300);
    EXPECT_EQ(IsWindowVisible(panel) != FALSE, c.opens);
    const std::vector<BoxInfo> shown = boxes.Boxes();
    EXPECT_EQ(shown.size(), c.opens ? 0u : 1u);
    for (const BoxInfo& box : shown)
      EXPECT_NE(said.find("\"" + Narrow(box.text) + "\""), std::string::npos)
          << "the menu shows \"" << Narrow(box.text) << "\"; the check said:\n"
          << said;
  }
}

}  // namespace
}  // namespace kolomir::test
