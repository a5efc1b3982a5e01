// The page's links and the keyboard, and the page as screen readers see it: a focused link is
// outlined and scrolled into view, Enter follows it as a click does; through MSAA the view is a
// document with the page's title and text whose elements a reader walks: headings, paragraphs,
// lists, tables, pictures and links.
#include <gtest/gtest.h>

#include "support/accessible_win32.h"
#include "ui/keyboard_win32.h"
#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

// Two links, the second far below the first.
std::string TwoLinks() {
  std::string page =
      "<title>O grze</title><body bgcolor=\"#FFFFFF\">"
      "<p><a href=\"RUN!:gra.exe\">Zagraj</a> teraz";
  for (int i = 0; i < 60; ++i) page += "<p>akapit " + std::to_string(i);
  return page + "<p><a href=\"#top\">Na g\xF3r\xEA</a></body>";
}

TEST_F(ViewTest, AFocusedLinkIsOutlinedScrolledIntoViewAndEnterFollowsItAsAClickDoes) {
  ui::KeyPressed();
  view_->LoadPage(Write("links.htm", TwoLinks()));
  std::vector<std::string> clicked;
  view_->OnHotSpotClick = [&](html::ThtmlLite*, const std::string& src, bool& handled) {
    clicked.push_back(src);
    handled = true;
  };
  EXPECT_EQ(view_->LinkCount(), 2);
  EXPECT_EQ(view_->FocusedLink(), -1);
  SetForegroundWindow(form_->handle());
  view_->FocusLink(1);
  EXPECT_EQ(GetFocus(), view_->handle());
  EXPECT_EQ(view_->FocusedLink(), 1);
  EXPECT_GT(view_->ScrollPosition(), 0);
  Key(VK_RETURN);
  view_->FocusLink(0);
  EXPECT_LT(view_->ScrollPosition(), 40);  // back up to the first link, near the top
  Key(VK_RETURN);
  EXPECT_EQ(clicked, (std::vector<std::string>{"#top", "RUN!:gra.exe"}));

  // The outline: dark pixels round "Zagraj" on the white page, none once the focus has gone.
  auto darkPixels = [&] {
    Bitmap32 shot = Shot();
    int dark = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) dark += (shot.pixels[y * shot.width + x] & 0xFFFFFF) == 0;
    return dark;
  };
  const int focused = darkPixels();
  SetFocus(form_->handle());
  Pump(50);
  EXPECT_GT(focused, darkPixels() + 40);
  // A mouse press on the page ends the link focus; a new page starts without one.
  view_->FocusLink(0);
  Click(200, 300);
  EXPECT_EQ(view_->FocusedLink(), -1);
  view_->FocusLink(0);
  view_->LoadPage(Write("other.htm", "<p><a href=\"a.htm\">a</a>"));
  EXPECT_EQ(view_->FocusedLink(), -1);
}

// "r" reads the page again: the keyboard stays on the link it was on while the page still has
// that many links.
TEST_F(ViewTest, ReloadKeepsTheFocusedLinkWhileThePageStillHasIt) {
  struct Case {
    const char* name;
    std::string reloaded;
    int focused;
  } cases[] = {
      {"unchanged", TwoLinks(), 1},
      {"the text changed", "<p><a href=\"a.htm\">a</a> <a href=\"b.htm\">b</a> new", 1},
      {"one link less", "<p><a href=\"a.htm\">a</a>", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write("reload.htm", TwoLinks());
    view_->LoadPage(file);
    SetForegroundWindow(form_->handle());
    view_->FocusLink(1);
    Write("reload.htm", c.reloaded);
    view_->ReloadPage();
    EXPECT_EQ(view_->FocusedLink(), c.focused);
  }
}

TEST_F(ViewTest, ScreenReadersReadTheTitleTheTextAndTheLinksAndFollowThem) {
  view_->LoadPage(Write("links.htm", TwoLinks()));
  std::vector<std::string> clicked;
  view_->OnHotSpotClick = [&](html::ThtmlLite*, const std::string& src, bool& handled) {
    clicked.push_back(src);
    handled = true;
  };
  AccessibleRead page = ReadAccessible(view_->handle());
  ASSERT_EQ(page.result, S_OK);
  EXPECT_EQ(page.role, ROLE_SYSTEM_DOCUMENT);
  EXPECT_EQ(page.name, L"O grze");
  EXPECT_EQ(page.value.rfind(L"Zagraj teraz\r\nakapit 0\r\nakapit 1\r\n", 0), 0u) << page.value;
  EXPECT_NE(page.value.find(L"Na g\u00F3r\u0119"), std::wstring::npos);
  EXPECT_TRUE(page.state & STATE_SYSTEM_READONLY);
  EXPECT_EQ(page.childCount, 62);  // the paragraphs
  struct Link {
    std::wstring name;
    bool offScreen;  // the second lies far below the view
  } links[] = {{L"Zagraj", false}, {L"Na g\u00F3r\u0119", true}};
  std::vector<TreeRead> found;
  for (const TreeRead& e : ReadTree(view_->handle()))
    if (e.role == ROLE_SYSTEM_LINK) found.push_back(e);
  ASSERT_EQ(found.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(found[i].name, links[i].name);
    EXPECT_EQ(found[i].depth, 2);  // in its paragraph
    EXPECT_EQ(found[i].defaultAction, L"Przejd\u017A");
    EXPECT_TRUE(found[i].state & STATE_SYSTEM_LINKED);
    EXPECT_EQ((found[i].state & STATE_SYSTEM_OFFSCREEN) != 0, links[i].offScreen);
  }
  EXPECT_FALSE(DoDefaultAction(view_->handle(), ROLE_SYSTEM_TEXT, L"akapit 1"));  // no action
  ASSERT_TRUE(DoDefaultAction(view_->handle(), ROLE_SYSTEM_LINK, L"Zagraj"));
  Pump(50);
  EXPECT_EQ(clicked, std::vector<std::string>{"RUN!:gra.exe"});
}

// The text a reader reads: a wrapped line goes on after a blank, a new paragraph, heading or
// row after a line break, a cell beside another after a tab; a list item starts with its marker.
TEST_F(ViewTest, ScreenReadersReadTheTextWithParagraphBreaksOnlyAndTheListMarkers) {
  std::string words;  // enough to wrap over several lines of the view
  std::wstring wideWords;
  for (int i = 0; i < 30; ++i) {
    words += " s\xB3owo";
    wideWords += L" s\u0142owo";
  }
  struct Case {
    const char* name;
    std::string page;
    std::wstring text;
  } cases[] = {
      {"a paragraph that wraps", "<p>Pocz\xB9tek" + words + "<p>Dalej",
       L"Pocz\u0105tek" + wideWords + L"\r\nDalej"},
      {"a heading and lists", "<h2>Lista</h2><ul><li>jeden<li>dwa</ul><ol><li>trzy</ol>",
       L"Lista\r\n\u2022 jeden\r\n\u2022 dwa\r\n1. trzy"},
      {"a table", "<table><tr><td>a1<td>b1<tr><td>a2<td>b2</table>", L"a1\tb1\r\na2\tb2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->LoadPage(Write("text.htm", c.page));
    EXPECT_EQ(ReadAccessible(view_->handle()).value, c.text);
  }
}

// Each element a reader navigates by is an object of its own with its role and name; a held
// object of a page no longer shown answers no more.
TEST_F(ViewTest, ScreenReadersWalkThePageByItsHeadingsListsTablesAndPictures) {
  view_->LoadPage(Write("tree.htm",
                        "<h2>Gry</h2><ul><li>Saper</ul><table><tr><td>Rok<td>1990</table>"
                        "<p><img src=\"brak.gif\" alt=\"Logo\" width=40 height=30> <img src=x.gif>"
                        "<a href=\"a.htm\">Dalej</a>"));
  struct Seen {
    int depth;
    long role;
    std::wstring name;
  };
  std::vector<Seen> seen;
  RECT picture{}, link{};
  for (const TreeRead& e : ReadTree(view_->handle())) {
    seen.push_back({e.depth, e.role, e.name});
    if (e.role == ROLE_SYSTEM_GRAPHIC) picture = e.box;
    if (e.role == ROLE_SYSTEM_LINK) link = e.box;
    if (e.role == ROLE_SYSTEM_STATICTEXT) EXPECT_EQ(e.description, L"Nag\u0142\u00F3wek 2");
  }
  const std::vector<Seen> expected = {
      {1, ROLE_SYSTEM_STATICTEXT, L"Gry"},
      {1, ROLE_SYSTEM_LIST, L""},
      {2, ROLE_SYSTEM_LISTITEM, L"\u2022 Saper"},
      {1, ROLE_SYSTEM_TABLE, L""},
      {2, ROLE_SYSTEM_ROW, L""},
      {3, ROLE_SYSTEM_CELL, L"Rok"},
      {3, ROLE_SYSTEM_CELL, L"1990"},
      {1, ROLE_SYSTEM_TEXT, L"Logo Dalej"},
      {2, ROLE_SYSTEM_GRAPHIC, L"Logo"},
      {2, ROLE_SYSTEM_LINK, L"Dalej"},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].depth, expected[i].depth);
    EXPECT_EQ(seen[i].role, expected[i].role);
    EXPECT_EQ(seen[i].name, expected[i].name);
  }
  // The picture where the page placed it, the link to its right on the same line.
  EXPECT_GE(picture.right - picture.left, 40);
  EXPECT_GE(picture.bottom - picture.top, 30);
  EXPECT_GT(link.left, picture.right);
  EXPECT_LT(link.top, picture.bottom);
  EXPECT_EQ(ReadAccessible(view_->handle()).value,
            L"Gry\r\n\u2022 Saper\r\nRok\t1990\r\nLogo Dalej");

  // A reader keeps the heading's object while another page is shown.
  CoInitialize(nullptr);
  IAccessible* page = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(view_->handle(), static_cast<DWORD>(OBJID_CLIENT),
                                       kIAccessible, reinterpret_cast<void**>(&page)),
            S_OK);
  VARIANT first;
  VariantInit(&first);
  first.vt = VT_I4;
  first.lVal = 1;
  IDispatch* held = nullptr;
  ASSERT_EQ(page->get_accChild(first, &held), S_OK);
  IAccessible* heading = nullptr;
  ASSERT_EQ(held->QueryInterface(kIAccessible, reinterpret_cast<void**>(&heading)), S_OK);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(heading->get_accName(self, &name), S_OK);
  SysFreeString(name);
  view_->LoadPage(Write("other.htm", "<h1>Inna</h1>"));
  name = nullptr;
  EXPECT_EQ(heading->get_accName(self, &name), CO_E_OBJNOTCONNECTED);
  IDispatch* parent = nullptr;
  EXPECT_EQ(heading->get_accParent(&parent), CO_E_OBJNOTCONNECTED);
  long count = -1;
  EXPECT_EQ(page->get_accChildCount(&count), S_OK);  // the view's own object goes on
  EXPECT_EQ(count, 1);
  heading->Release();
  held->Release();
  page->Release();
  CoUninitialize();
}

}  // namespace
}  // namespace kolomir::test
