// Links clicked in the info panel's page, in process: the command each target carries, then what
// the view does with the same target. Shell requests are recorded instead of run.
#include <gtest/gtest.h>

#include "base/bmp.h"
#include "base/wide.h"
#include "button/mask_file.h"
#include "info/info.h"
#include "menu/prefs.h"
#include "support/message_boxes_win32.h"
#include "support/message_pump_win32.h"
#include "support/panel_files.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/launch.h"

namespace kolomir {
namespace {

using test::Pump;

// Clicks one link per table row in a live info panel and checks what follows: shell requests,
// message box, page shown and scroll position. Each row gets its own start page, built by LinkPage
// on top of LongPage, so the link sits at a fixed spot and the contents anchor lies 60 paragraphs
// down. Mouse messages are posted and then pumped, while the shell handler and the box watcher
// gather results to compare. MenuConfig and the application are set up before the panel is
// created.
std::string LongPage(const std::string& anchor) {
  std::string page = "<html><body>";
  for (int i = 0; i < 60; ++i) page += "<p>tekst " + std::to_string(i) + "</p>";
  return page + "<a name=\"" + anchor + "\">tu</a>" + page.substr(12) + "</body></html>";
}

// One big link at the top left of the page, then enough text to scroll to #contents.
std::string LinkPage(const std::string& src) {
  // LongPage opens with 12 characters of html and body tags, so position 12 is just inside the
  // body, before the first paragraph. The number must change along with those tags.
  std::string page = LongPage("contents");
  return page.insert(12, "<font size=7><a href=\"" + src + "\">WWWWWWWWWW</a></font>");
}

struct Row {
  const char* src;
  const char* shell;  // "verb file" below the program's folder, "" for none
  const char* box;    // "" for none; "*" stands for the program's folder, "@" for the page folder
  const char* page;   // the page shown afterwards, in the page folder
  // True when the view must end below the top of its page, as after a jump to an anchor.
  bool scrolled;
};

std::string Expand(const std::string& text, const std::string& appDir, const std::string& pages) {
  std::string out;
  for (char c : text) out += c == '*' ? appDir : c == '@' ? pages : std::string(1, c);
  return out;
}

TEST(HotSpotClick, EachLinkTargetRunsItsCommandThenTheViewFollowsIt) {
  // One row can expect both a request and a box: docs\manual.htm is opened from the program's
  // folder, then the view looks for the whole target as a page and does not find it.
  const Row rows[] = {
      {"RUN!:setup\\install.exe", "open *setup\\install.exe", "", "", false},
      {"run!:readme.txt", "open *readme.txt", "", "", false},
      {"RUN!::setup\\install.exe", "open *setup\\install.exe", "", "", false},
      {"RUN!:setup\\install.exe:more", "open *setup\\install.exe", "", "", false},
      {"RUN!:C:\\tools\\viewer.exe", "", "Brak pliku \"*C\"", "", false},
      {"RUN!:", "", "Brak pliku \"*\"", "", false},
      {"RUN!%3Asetup.exe", "open *setup.exe", "", "", false},
      {"RUN!:my%20setup.exe", "open *my setup.exe", "", "", false},
      {"RUN!:docs\\manual.htm", "open *docs\\manual.htm",
       "Can't locate file: @RUN!:docs\\manual.htm.", "", false},
      {"RUN!:x%zz.exe", "", "'$zz' is not a valid integer value.", "", false},
      {"RUN!:50%", "", "'$' is not a valid integer value.", "", false},
      {"E!:extras\\", "explore *extras\\", "", "", false},
      {"E!:extras\\tools\\viewer.exe", "explore *extras\\tools\\", "", "", false},
      {"E!:extras", "explore *", "", "", false},
      {"PROC", "", "", "", false},
      {"PROC:", "", "", "", false},
      {"back", "", "", "", false},
      {"Back:", "", "", "", false},
      {"Back", "", "", "", false},
      {"feedback.htm", "", "", "feedback.htm", false},
      {"page2.htm#part", "", "", "page2.htm", true},
      {"#contents", "", "", "", true},
  };
  test::TempDir folder;
  const std::string appDir = folder.dir(), pages = appDir + "strony\\";
  for (const char* file : {"setup\\install.exe", "readme.txt", "setup.exe", "my setup.exe",
                           "docs\\manual.htm", "extras\\tools\\viewer.exe"})
    folder.Write(file, "x");
  folder.Write("strony\\feedback.htm", "<html><body>feedback</body></html>");
  folder.Write("strony\\page2.htm", LongPage("part"));
  test::WritePanelFiles(folder);
  MenuConfig.AppDir = appDir;
  MenuConfig.Interface.BackInfoImage = "panel.bmp";
  MenuConfig.Interface.InfoCloseImage = {236, 404, "close"};
  MenuConfig.Interface.InfoInstallImage = {16, 404, "install"};
  MenuConfig.Interface.InfoRunImage = {126, 404, "run"};
  ui::Application.Initialize();
  TfrmInfo panel;
  panel.CreateWindowHandle(ui::Application.handle());
  panel.DoCreate();
  ASSERT_NE(panel.htmlInfo, nullptr);
  panel.Show();
  std::vector<std::string> shell;
  SetShellHandler([&](const ShellRequest& r) { shell.push_back(r.verb + " " + r.file); });
  test::BoxWatcher boxes;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.src);
    // The row number keeps start pages apart, so CurrentFile can tell this row's page from the
    // previous one.
    const std::string start = "start" + std::to_string(i) + ".htm";
    folder.Write("strony\\" + start, LinkPage(row.src));
    panel.htmlInfo->LoadPage(pages + start);
    // The watcher's list grows over all rows, so only the difference from this count belongs to
    // the current click.
    const size_t boxesBefore = boxes.Boxes().size();
    shell.clear();
    PostMessageW(panel.htmlInfo->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    PostMessageW(panel.htmlInfo->handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    Pump(300);  // a box runs its own loop inside this; the watcher answers it
    const std::vector<test::BoxInfo> shown = boxes.Boxes();
    // Stops the test on a wrong count, so back() below refers to a box from this row.
    ASSERT_EQ(shown.size(), boxesBefore + (*row.box ? 1 : 0));
    if (*row.box) {
      EXPECT_EQ(Narrow(shown.back().text), Expand(row.box, appDir, pages));
    }
    // The whole list is compared, so a second request or an unwanted one fails as well.
    EXPECT_EQ(shell, *row.shell ? std::vector{Expand(row.shell, appDir, pages)}
                                : std::vector<std::string>{});
    EXPECT_EQ(panel.htmlInfo->CurrentFile(), pages + (*row.page ? row.page : start));
    EXPECT_EQ(panel.htmlInfo->ScrollPosition() > 0, row.scrolled);
  }
  EXPECT_TRUE(panel.htmlInfo->PageHistory().empty());
  // The handler refers to the local vector, so it is removed while that vector still exists.
  SetShellHandler(nullptr);
}

}  // namespace
}  // namespace kolomir
