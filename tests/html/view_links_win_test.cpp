// The page view's names, loading, links, reloading and history, through its API and through
// mouse and key messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "base/wide.h"
#include "support/message_boxes_win32.h"
#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

// A link at the top left corner of the page: the body margin is 8 pixels.
constexpr int kLinkX = 14, kLinkY = 16;

TEST_F(ViewTest, ServerRootIsStoredTrimmedLessOneBackslash) {
  struct Case {
    const char* given;
    const char* stored;
  };
  for (Case c : {Case{"  C:\\disc\\html\\  ", "C:\\disc\\html"}, Case{"C:\\a\\\\", "C:\\a\\"},
                 Case{"C:\\a", "C:\\a"}, Case{"", ""}}) {
    view_->SetServerRoot(c.given);
    EXPECT_EQ(view_->ServerRoot(), c.stored) << c.given;
  }
}

TEST_F(ViewTest, ResolvesNamesAgainstTheRootThePageFolderAndBase) {
  EXPECT_EQ(view_->ResolveName("a.htm"), "a.htm");  // no page yet: no folder
  view_->SetServerRoot("C:\\disc\\");
  view_->LoadPage(Write("pages/index.htm", "<p>x"));
  std::string folder = Dir() + "pages\\";
  struct Case {
    const char* name;
    std::string resolved;
  };
  for (const Case& c :
       {Case{"  next.htm  ", folder + "next.htm"},
        Case{"sub/My%20Page.htm", folder + "sub\\My Page.htm"},
        Case{"/top/a.htm", "C:\\disc\\top\\a.htm"}, Case{"\\top\\a.htm", "C:\\disc\\top\\a.htm"},
        Case{"D:/games/a.htm", "D:\\games\\a.htm"},
        Case{"\\\\server\\share\\a.htm", "\\\\server\\share\\a.htm"},
        Case{"50%.htm", folder + "50%.htm"}, Case{"%4a%zz.htm", folder + "J%zz.htm"},
        Case{"http://host/a.htm", folder + "http:\\\\host\\a.htm"}}) {
    EXPECT_EQ(view_->ResolveName(c.name), c.resolved) << c.name;
  }
  view_->LoadPage(Write("pages/based.htm", "<base href=\"C:\\elsewhere\\\"><p>x"));
  EXPECT_EQ(view_->ResolveName("b.htm"), "C:\\elsewhere\\b.htm");
  view_->LoadPage(Write("pages/based2.htm", "<base href=\"more/page.htm\"><p>x"));
  EXPECT_EQ(view_->ResolveName("b.htm"), folder + "more\\b.htm");
}

TEST_F(ViewTest, LinkedStyleSheetsAreReadFromBesideThePage) {
  Write("pages/css/look.css", "body {background: #00ff00} .gone {display: none}");
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "<p>Line " + std::to_string(i) + "</p>";
  view_->LoadPage(Write("pages/styled.htm",
                        "<link rel=stylesheet href=\"css/look.css\">"
                        "<p>shown</p><div class=gone>" +
                            lines + "</div>"));
  EXPECT_EQ(Shown(200, 200), RGB(0, 255, 0));
  view_->SetScrollPosition(500);
  EXPECT_EQ(view_->ScrollPosition(), 0) << "the long part is hidden by the sheet";
  // Laid out again at another width, the page keeps the sheet it was loaded with.
  ASSERT_TRUE(DeleteFileA((Dir() + "pages\\css\\look.css").c_str()));
  int layouts = view_->LayoutCount();
  RECT r;
  GetWindowRect(view_->handle(), &r);
  SetWindowPos(view_->handle(), nullptr, 0, 0, r.right - r.left - 20, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_GT(view_->LayoutCount(), layouts);
  EXPECT_EQ(Shown(150, 200), RGB(0, 255, 0));
  view_->SetScrollPosition(500);
  EXPECT_EQ(view_->ScrollPosition(), 0);
  view_->LoadPage(Write("pages/unstyled.htm", "<link rel=stylesheet href=\"css/none.css\"><p>x"));
  EXPECT_EQ(Shown(200, 200), RGB(255, 253, 161)) << "a missing sheet leaves the page as written";
}

// Imported sheets are named from the sheet that imports them and read once with the page.
TEST_F(ViewTest, ImportedStyleSheetsAreReadAsLinkedOnesAre) {
  Write("pages/css/base.css", "body {background: #00ff00}");
  Write("pages/css/print.css", "body {background: #ff0000}");
  Write("pages/css/look.css",
        "@import url(base.css);\n@import 'print.css' print;\n.x {color: red}");
  Write("pages/hide.css", ".gone {display: none}");
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "<p>Line " + std::to_string(i) + "</p>";
  view_->LoadPage(Write("pages/imports.htm",
                        "<link rel=stylesheet href=\"css/look.css\"><style>@import \"hide.css\";"
                        "</style><p>shown</p><div class=gone>" +
                            lines + "</div>"));
  EXPECT_EQ(Shown(200, 200), RGB(0, 255, 0))
      << "base.css beside look.css; print.css not for the view";
  view_->SetScrollPosition(500);
  EXPECT_EQ(view_->ScrollPosition(), 0) << "the sheet the style element imports hides the rest";
  for (const char* gone : {"pages\\css\\base.css", "pages\\hide.css"})
    ASSERT_TRUE(DeleteFileA((Dir() + gone).c_str()));
  RECT r;
  GetWindowRect(view_->handle(), &r);
  SetWindowPos(view_->handle(), nullptr, 0, 0, r.right - r.left - 20, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Shown(150, 200), RGB(0, 255, 0)) << "laid out again with the sheets read at load";
  view_->SetScrollPosition(500);
  EXPECT_EQ(view_->ScrollPosition(), 0);
}

TEST_F(ViewTest, LoadPageOpensAtTheAnchorAndAMissingFileLeavesThePageShown) {
  std::string page = Write("long.htm", LongPage(80, "<a name=\"Mid\"></a>") + "<a name=end>e</a>");
  view_->LoadPage(page + "#end");
  EXPECT_GT(view_->ScrollPosition(), 0);
  std::string other = Write("other.htm", LongPage(80));
  view_->LoadPage(other + "#nowhere");  // no such anchor: the top
  EXPECT_EQ(view_->ScrollPosition(), 0);
  view_->SetScrollPosition(100);
  try {
    view_->LoadPage(Dir() + "gone.htm#end");
    FAIL() << "no error";
  } catch (const EHtmlViewError& e) {
    EXPECT_EQ(e.Message(), "Can't locate file: " + Dir() + "gone.htm");
  }
  EXPECT_EQ(view_->CurrentFile(), other);
  EXPECT_EQ(view_->ScrollPosition(), 100);
}

// A disc copied into a folder whose name holds "#": the anchor is looked for in the page's own
// name and the link's, never in the folder, so the pages open and their anchors still work.
TEST_F(ViewTest, AHashInTheDiscsFolderIsNoAnchor) {
  const std::string folder = Dir() + "Numer #12\\";
  const std::string page = Write("Numer #12/a.htm", "<a href=\"b.htm#end\">b</a>" + LongPage(80) +
                                                        "<a name=end>e</a>");
  const std::string other = Write("Numer #12/b.htm", LongPage(80) + "<a name=end>e</a>");
  view_->LoadPage(folder, "a.htm#end");
  EXPECT_EQ(view_->CurrentFile(), page);
  EXPECT_GT(view_->ScrollPosition(), 0);
  view_->SetScrollPosition(0);
  Click(kLinkX, kLinkY);
  EXPECT_EQ(view_->CurrentFile(), other);
  EXPECT_GT(view_->ScrollPosition(), 0);
  view_->FollowLink("a.htm#end");  // from the page shown, in that folder
  EXPECT_EQ(view_->CurrentFile(), page);
  EXPECT_GT(view_->ScrollPosition(), 0);
  try {
    view_->LoadPage(folder, "gone.htm#end");
    FAIL() << "no error";
  } catch (const EHtmlViewError& e) {
    EXPECT_EQ(e.Message(), "Can't locate file: " + folder + "gone.htm");
  }
}

// A page file over the cap is refused before it is read, in Polish with the limit; the page
// shown stays.
TEST_F(ViewTest, APageOverTheSizeCapIsReportedAsTooLarge) {
  const std::string small = Write("small.htm", LongPage(5));
  const std::string huge = Write("huge.htm", "<p>x");
  std::filesystem::resize_file(dir_.path() / "huge.htm", html::kMaxPageFileSize + 1);
  view_->LoadPage(small);
  try {
    view_->LoadPage(huge + "#x");
    FAIL() << "no error";
  } catch (const EHtmlViewError& e) {
    EXPECT_EQ(e.Message(), "Strona jest za du\xBF" "a (ponad " +
                               std::to_string(html::kMaxPageFileSize >> 20) + " MB): \"" + huge +
                               "\"");
  }
  EXPECT_EQ(view_->CurrentFile(), small);
}

TEST_F(ViewTest, ClickOnALinkRaisesTheEventWithTheRawTargetAndHandledStopsFollowing) {
  Write("sub/Page Two.htm", LongPage(60) + "<a name=part>here</a>");
  struct Case {
    std::string href;
    std::string src;
  };
  for (const Case& c : {Case{"\" sub/Page%20Two.htm#part \"", "sub/Page%20Two.htm#part"},
                        Case{"1abc.txt", "1ABC.TXT"}, Case{"'#x'", "#x"}}) {
    std::string index = Write("index.htm", "<a href=" + c.href + ">link</a>");
    view_->LoadPage(index);
    std::vector<std::string> seen;
    view_->OnHotSpotClick = [&](html::ThtmlLite* sender, const std::string& src, bool& handled) {
      EXPECT_EQ(sender, view_);
      EXPECT_FALSE(handled);
      seen.push_back(src);
      handled = true;
    };
    Click(kLinkX, kLinkY);
    EXPECT_EQ(seen, std::vector<std::string>{c.src}) << c.href;
    EXPECT_EQ(view_->CurrentFile(), index);  // handled: the view did not follow
  }
  // Left unhandled, the link is followed: the page loads at its anchor.
  view_->LoadPage(Write("index.htm", "<a href=\" sub/Page%20Two.htm#part \">link</a>"));
  view_->OnHotSpotClick = [](html::ThtmlLite*, const std::string&, bool&) {};
  Click(kLinkX, kLinkY);
  EXPECT_EQ(view_->CurrentFile(), Dir() + "sub\\Page Two.htm");
  EXPECT_GT(view_->ScrollPosition(), 0);
}

TEST_F(ViewTest, NoEventWithoutALinkOrWhenTheClickSelectedText) {
  view_->LoadPage(Write("index.htm", "<a href=a.htm>a long link text</a><p>plain text"));
  int events = 0;
  view_->OnHotSpotClick = [&](html::ThtmlLite*, const std::string&, bool& handled) {
    ++events;
    handled = true;
  };
  Click(200, 300);  // below everything
  Press(kLinkX, kLinkY);
  Move(kLinkX + 60, kLinkY);
  Release(kLinkX + 60, kLinkY);  // released over the link, but text was selected
  EXPECT_FALSE(view_->SelectedText().empty());
  Release(kLinkX, kLinkY);  // a release without a press in the view
  EXPECT_EQ(events, 0);
}

TEST_F(ViewTest, ALinkToAMissingPageIsReportedAndThePageStays) {
  std::string index = Write("index.htm", "<a href=\"Missing.HTM#top\">link</a>");
  view_->LoadPage(index);
  BoxWatcher boxes;
  Click(kLinkX, kLinkY);
  ASSERT_TRUE(boxes.WaitFor(1));
  EXPECT_EQ(boxes.Boxes()[0].text, Widen("Can't locate file: " + Dir() + "Missing.HTM."));
  EXPECT_EQ(boxes.Boxes()[0].caption, L"Kolomir");
  EXPECT_EQ(view_->CurrentFile(), index);
  // Targets of other kinds do nothing, even when missing; a missing picture is an error too.
  for (const char* target : {"x.txt", "RUN!:setup.exe", "", "x.PNG"}) {
    try {
      view_->FollowLink(target);
      EXPECT_STRNE(target, "x.PNG");
    } catch (const EHtmlViewError& e) {
      EXPECT_EQ(e.Message(), "Can't locate file: " + Dir() + "x.PNG");
    }
    EXPECT_EQ(view_->CurrentFile(), index) << target;
  }
}

TEST_F(ViewTest, ALinkToAPictureShowsThePictureAlone) {
  std::string png = SamplePagesDir() + "pic_alpha.png";
  view_->LoadPage(Write("index.htm", "<a href=\"" + png + "\">picture</a>"));
  Click(kLinkX, kLinkY);
  EXPECT_EQ(view_->CurrentFile(), png);
  // The red disc of the picture, blended over the page colour, at the body margin.
  COLORREF centre = Shown(8 + 40, 8 + 22);
  EXPECT_GT(GetRValue(centre), 190);
  EXPECT_LT(GetGValue(centre), 130);
  // Outside the picture: the page colour.
  EXPECT_EQ(Shown(200, 200), RGB(255, 253, 161));
  view_->ReloadPage();
  EXPECT_EQ(view_->CurrentFile(), png);
}

TEST_F(ViewTest, AnchorLinksScrollAndSamePageLinksOnlyScroll) {
  std::string page =
      Write("long.htm", "<a href=\"#End\">down</a> <a href=\"LONG.HTM#end\">again</a>" +
                            LongPage(80) + "<a name=end>end</a>");
  view_->LoadPage(page);
  Click(kLinkX, kLinkY);  // "#End": the anchor's name compared letter case aside
  int atEnd = view_->ScrollPosition();
  EXPECT_GT(atEnd, 0);
  view_->FollowLink("#nowhere");
  EXPECT_EQ(view_->ScrollPosition(), atEnd);
  view_->SetScrollPosition(0);
  std::filesystem::remove(dir_.path() / "long.htm");  // a reload now would fail
  view_->FollowLink("LONG.HTM#end");
  EXPECT_EQ(view_->ScrollPosition(), atEnd);
  EXPECT_EQ(view_->CurrentFile(), page);
}

TEST_F(ViewTest, ReloadKeepsTheScrollPositionAndReadsTheFileAgain) {
  view_->ReloadPage();  // nothing shown: nothing happens
  EXPECT_EQ(view_->CurrentFile(), "");
  std::string page = Write("page.htm", LongPage(80));
  view_->LoadPage(page);
  view_->SetScrollPosition(250);
  Write("page.htm", "<body bgcolor=#00ff00>" + LongPage(80));
  // The panel's key handler: "r" reloads the view that sent it.
  std::vector<char> keys;
  view_->OnKeyPress = [&](html::ThtmlLite* sender, char& key) {
    keys.push_back(key);
    if (key == 'r' || key == 'R') sender->ReloadPage();
  };
  Char(L'r');
  EXPECT_EQ(view_->ScrollPosition(), 250);
  EXPECT_EQ(Shown(150, 150), RGB(0, 255, 0));
  Char(L'\x0105');  // a-ogonek arrives as its Windows-1250 byte
  EXPECT_EQ(keys, (std::vector<char>{'r', '\xB9'}));
  // The file gone: the error, and the page stays where it was.
  std::filesystem::remove(dir_.path() / "page.htm");
  EXPECT_THROW(view_->ReloadPage(), EHtmlViewError);
  EXPECT_EQ(view_->ScrollPosition(), 250);
  EXPECT_EQ(view_->CurrentFile(), page);
}

TEST_F(ViewTest, HistoryIsKeptUpToItsMaximumAndZeroKeepsNone) {
  std::string a = Write("a.htm", "a"), b = Write("b.htm", "b"), c = Write("c.htm", "c"),
              d = Write("d.htm", "d");
  view_->LoadPage(a);
  view_->LoadPage(b);
  EXPECT_TRUE(view_->PageHistory().empty());
  view_->SetPageHistoryIndex(1);  // nothing to show
  EXPECT_EQ(view_->CurrentFile(), b);

  view_->HistoryMaxCount = 2;
  view_->LoadPage(a);
  view_->LoadPage(b);
  view_->LoadPage(c);
  EXPECT_EQ(view_->PageHistory(), (std::vector<std::string>{c, b}));
  EXPECT_EQ(view_->PageHistoryIndex(), 0);
  view_->SetPageHistoryIndex(view_->PageHistoryIndex() + 1);  // back
  EXPECT_EQ(view_->CurrentFile(), b);
  EXPECT_EQ(view_->PageHistoryIndex(), 1);
  view_->SetPageHistoryIndex(2);  // past the oldest: ignored
  EXPECT_EQ(view_->CurrentFile(), b);
  view_->LoadPage(d);  // the newer page c is dropped
  EXPECT_EQ(view_->PageHistory(), (std::vector<std::string>{d, b}));
}

}  // namespace
}  // namespace kolomir::test
