// Layout as the browsers of the time drew pages without a doctype: margins at the top of the
// body and of cells, floats beside the next block, col widths, invisible characters, justified
// and right-aligned lines. Fake font: 16 px text is 8 px a character and 16 px a line.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Items;
using testing::Lay;
using testing::Text;

// The tables without a border attribute have no frames, so their content starts at spacing 2 +
// padding 1 = 3 instead of 5.
TEST(LayoutQuirksTest, CellsDropTheDefaultMarginsOfTheirFirstAndLastBlocks) {
  // Table frame 1, spacing 2, cell frame 1, padding 1: the content starts at y 5.
  auto cell = Lay("<table border=1><tr><td><p align=center>tekst</p></td></tr></table>x", 200);
  EXPECT_EQ(Text(cell->page, "tekst").box.top, 5) << "no top margin above the first paragraph";
  auto frames = Items(cell->page, ItemKind::kBorder);
  // An assert, because the next check indexes the second frame and must not run without it. The
  // table's frame comes first, then the cell's.
  ASSERT_EQ(frames.size(), 2u);
  // One 16 px line plus frame 1 and padding 1 both above and below.
  EXPECT_EQ(frames[1]->box.Height(), 16 + 4) << "the cell is one line tall: no bottom margin";
  auto nested = Lay("<table><tr><td><div><p>a</p><p>b</p></div></td></tr></table>", 200);
  EXPECT_EQ(Text(nested->page, "a").box.top, 3) << "through a block without margins";
  // The two 16 px margins between the paragraphs collapse into one, so "b" is at 35 and not at 51.
  EXPECT_EQ(Text(nested->page, "b").box.top, 3 + 16 + 16) << "between paragraphs they stay";
  auto styled = Lay("<table><tr><td><p style='margin-top:5px'>a</p></td></tr></table>", 200);
  EXPECT_EQ(Text(styled->page, "a").box.top, 3 + 5) << "a margin the page sets is kept";
}

// The body margin is 8 px here. Default margins of the first block vanish into it, while a margin
// set by the page collapses with it and the larger of the two counts: 20 against 8 gives 20, 4
// against 8 gives 8.
TEST(LayoutQuirksTest, AtThePageTopTheFirstBlockMarginMeetsTheBodyMargin) {
  // The expected top is that of the text "a", so every page in the table has to contain it.
  struct Case {
    const char* page;
    int top;
  };
  const Case cases[] = {
      {"<h1>a</h1>", 8},                            // the heading's default margin goes
      {"<p>a</p>", 8},                              //
      {"b<p>a</p>", 8 + 16 + 16},                   // not the first: margins as usual
      {"<p style='margin-top:20px'>a</p>", 20},     // a set margin collapses with the body's 8
      {"<p style='margin-top:4px'>a</p>", 8},       //
      {"<body topmargin=0><h2>a</h2>", 0},          //
      {"<img src=pic.gif align=left><p>a</p>", 8},  // a float is not content in front of it
  };
  for (const Case& c : cases) {
    // The explicit PageSettings bring in the 8 px body margin; the calls without them lay the page
    // out from 0.
    auto laid = Lay(c.page, 200, PageSettings{});
    EXPECT_EQ(Text(laid->page, "a").box.top, c.top) << c.page;
  }
}

// "intro" ends at 16 and the next paragraph's margin reaches to 32. The float stands between the
// two in the source, yet it must not be placed at 16 before that margin is known, or it would sit
// higher than the text beside it.
TEST(LayoutQuirksTest, TextBesideAFloatStartsLevelWithIt) {
  auto laid = Lay("<p>intro</p><img src=pic.gif align=left><p>beside</p>", 300);
  auto pictures = Items(laid->page, ItemKind::kPicture);
  ASSERT_EQ(pictures.size(), 1u);
  const DisplayItem beside = Text(laid->page, "beside");
  EXPECT_EQ(pictures[0]->box.top, beside.box.top) << "the picture waits for the paragraph's margin";
  EXPECT_EQ(beside.box.left, 40) << "and the paragraph's line flows beside it";
  EXPECT_EQ(beside.box.top, 16 + 16);
}

TEST(LayoutQuirksTest, ABlockquoteFlowsBesideARightFloat) {
  // 600 px wide, a 250 px float on the right: the quote's lines shorten, it is not moved below.
  auto laid =
      Lay("<img src=big.gif width=250 height=200 align=right><p>intro</p>"
          "<blockquote><p>quoted words</p></blockquote>",
          600, PageSettings{});
  const DisplayItem quoted = Text(laid->page, "quoted words");
  // The 8 px body margin plus the quote's 40 px indent.
  EXPECT_EQ(quoted.box.left, 48);
  EXPECT_LT(quoted.box.top, 200) << "beside the float, not below it";
  // The left edge of the float: view width less the right body margin and the picture's width,
  // 342.
  EXPECT_LE(quoted.box.right, 600 - 8 - 250);
  // A word too long for the room beside the float goes below it whole.
  auto narrow =
      Lay("<img src=big.gif width=450 height=100 align=right>"
          "<blockquote>quoted Wyszukiwanieeeeeeeeeee x</blockquote>",
          600);
  // The float leaves 150 px, of which the indent takes 40. "quoted" fits into the remaining 110 px
  // and stays at the top; only the words from the long one on move down to 100, the float's lower
  // edge.
  EXPECT_EQ(Text(narrow->page, "quoted").box.top, 0);
  EXPECT_EQ(Text(narrow->page, "Wyszukiwanieeeeeeeeeee x").box.top, 100);
}

// The four pages write the same two columns, 100 and 50 px wide, in different ways: bare cols,
// cols in a group, widths on the groups themselves, and a mixture of both with end tags left out
// or given. They must all lay out alike.
TEST(LayoutQuirksTest, ColWidthsAreTakenAndColsDrawNothing) {
  const char* pages[] = {
      "<table cellspacing=0 cellpadding=0><col width=100><col width=50><tr><td>a<td>b</table>",
      "<table cellspacing=0 cellpadding=0><colgroup><col width=100><col width=50></colgroup>"
      "<tr><td>a<td>b</table>",
      "<table cellspacing=0 cellpadding=0><colgroup span=1 width=100><colgroup width=50>"
      "<tr><td>a<td>b</table>",
      "<table cellspacing=0 cellpadding=0><colgroup width=100 span=1></colgroup><col width=50>"
      "<tbody><tr><td>a<td>b</table>",
  };
  for (const char* page : pages) {
    auto laid = Lay(page, 400);
    EXPECT_EQ(Text(laid->page, "a").box.top, 0) << "no row of its own: " << page;
    // Spacing and padding are 0 and there is no frame, so the left edge of "b" is exactly the
    // first column's width.
    EXPECT_EQ(Text(laid->page, "b").box.left, 100) << page;
    // A single line of text; a col taken for a cell or a row would make the page higher.
    EXPECT_EQ(laid->page.Height(), 16) << page;
  }
  auto spanned =
      Lay("<table border=1 cellspacing=0><colgroup span=2 width=60>"
          "<tr><td>a<td>b<td>c</table>",
          400);
  // Measured as a distance, so that the table's frame and the cells' own frame and padding cancel
  // out. With no spacing this is the whole width of a cell, so the 60 px of a column include frame
  // and padding, unlike a width on the cell itself, which has them added on top.
  EXPECT_EQ(Text(spanned->page, "c").box.left - Text(spanned->page, "b").box.left, 60);
  EXPECT_EQ(Items(spanned->page, ItemKind::kBorder).size(), 4u) << "the table and three cells";
}

// The text of all items is joined in page order with nothing put between them. A blank left behind
// by a hidden element or by a format character would therefore show in the result, and so would
// any text of the hidden block.
TEST(LayoutQuirksTest, HiddenAndFormatCharactersAreNotDrawn) {
  auto laid =
      Lay("<p>a<span style='display:none'>Wstep. 1</span>b "
          "c&#8203;d&#8206;&#8207;e&#8234;f&#8238;&#8236;g&#8288;h&#65279;i"
          "<div style=\"DISPLAY: none\"><p>hidden block</p></div>z",
          400);
  std::u16string shown;
  for (const DisplayItem& item : laid->page.Items()) shown += laid->page.TextOf(item);
  EXPECT_EQ(shown, u"ab cdefghiz");
}

// Widths decide each case. "ab wyszukiwanie" needs 120 px and fits in neither 80 nor 100. At 80
// the line ends with "ab wy-" (48 px) and the rest, 10 characters, just fits. At 100 both hyphens
// are possible, "ab wyszu-" with 72 px and "ab wyszuki-" with 88, and the later one is taken. The
// character reference in the fourth page allows a break too but shows no hyphen, and inside nobr
// the soft hyphen gives no break at all.
TEST(LayoutQuirksTest, ASoftHyphenShowsOnlyWhereTheLineBreaksAtIt) {
  struct Case {
    const char* page;
    int width;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"wy&shy;szukiwanie", 400, {u"wyszukiwanie"}},
      {"ab wy&shy;szukiwanie", 80, {u"ab wy-", u"szukiwanie"}},
      {"ab wyszu&shy;ki&shy;wanie", 100, {u"ab wyszuki-", u"wanie"}},
      {"ab wy&#8203;szukiwanie", 80, {u"ab wy", u"szukiwanie"}},
      {"<nobr>ab wy&shy;szukiwanie</nobr>", 80, {u"ab wyszukiwanie"}},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, c.width);
    std::vector<std::u16string> lines;
    // Line numbers start at 0, so -1 makes the first text item open a line.
    int current = -1;
    for (size_t i = 0; i < laid->page.Items().size(); ++i) {
      const DisplayItem& item = laid->page.Items()[i];
      if (item.kind != ItemKind::kText) continue;
      // Several items may share a line. A new string starts only when the line number changes;
      // otherwise the text is appended.
      if (laid->page.LineOf(i) != current) lines.emplace_back();
      current = laid->page.LineOf(i);
      lines.back() += laid->page.TextOf(item);
    }
    EXPECT_EQ(lines, c.lines) << c.page;
  }
  // The whole word is 96 px wide and the view only 60. Finding "wy-" shows that the word was
  // broken inside the cell, so the cell's least width comes from the longest part and not from the
  // whole word.
  auto measured = Lay("<table><tr><td>wy&shy;szukiwanie</td><td>x</td></tr></table>", 60);
  EXPECT_LT(Text(measured->page, "wy-").box.right, 60) << "the cell may be as narrow as a part";
}

// "aa bb cc" is 64 px wide, and "dddd" would make it 104, more than the 100 px of the view. The 36
// px left over are shared by the two blanks, 18 each, so the words start at 0, 42 and 84.
TEST(LayoutQuirksTest, JustifiedLinesReachBothEdgesExceptTheLast) {
  // 14 characters fit in 112 px; "aa bb cc" wraps before "dddd".
  for (const char* page : {"<p align=justify>aa bb cc dddd ee<br>ff gg</p>",
                           "<p style='text-align: justify'>aa bb cc dddd ee<br>ff gg</p>"}) {
    auto laid = Lay(page, 100);
    // The pointers refer to items owned by the page and hold while laid lives and the page is not
    // changed.
    std::vector<const DisplayItem*> first;
    for (size_t i = 0; i < laid->page.Items().size(); ++i) {
      const DisplayItem& item = laid->page.Items()[i];
      if (item.kind == ItemKind::kText && laid->page.LineOf(i) == 0) first.push_back(&item);
    }
    // front() and back() need at least one item, so the test stops here if the first line has
    // none.
    ASSERT_FALSE(first.empty()) << page;
    EXPECT_EQ(first.front()->box.left, 0) << page;
    EXPECT_EQ(first.back()->box.right, 100) << page;
    // Each word starts an item at its place, so that it is drawn where it was laid out; the
    // widened blank after it is part of its item.
    EXPECT_EQ(Text(laid->page, "aa ").box.right, 16 + 8 + 18) << "36 px over two blanks" << page;
    EXPECT_EQ(Text(laid->page, "bb ").box.left, 16 + 8 + 18) << page;
    // Pointing and selecting treat the widened blank as a blank: its first half is before it,
    // the rest after it; the selection covers the blank's own width.
    FakeFontMetrics& m = laid->metrics;
    // The widened blank after "aa" runs from 16 to 42 and its middle is at 29. So x 18 gives a
    // position before the blank and x 35 one after it. At 99 the point is past the middle of the
    // last character, 96, and the whole line is selected.
    const Page& p = laid->page;
    const TextPosition start = p.PositionAt({0, 4}, m);
    EXPECT_EQ(p.SelectedText(start, p.PositionAt({18, 4}, m)), u"aa") << page;
    EXPECT_EQ(p.SelectedText(start, p.PositionAt({35, 4}, m)), u"aa ") << page;
    EXPECT_EQ(p.SelectedText(start, p.PositionAt({99, 4}, m)), u"aa bb cc") << page;
    // The selection "aa " is three characters of 8 px, hence 24 and not the 42 the item takes on
    // the line. The right edge is checked besides the sum, because boxes of the right total width
    // could still lie in the wrong place.
    int covered = 0, right = 0;
    for (const Rect& box : p.SelectionBoxes(start, p.PositionAt({35, 4}, m), m)) {
      covered += box.right - box.left;
      right = std::max(right, box.right);
    }
    EXPECT_EQ(covered, 24) << page;
    EXPECT_EQ(right, 24) << page;
    EXPECT_EQ(Text(laid->page, "cc").box.right, 100) << page;
    EXPECT_EQ(Text(laid->page, "dddd ee").box.left, 0) << "before a break: left" << page;
    EXPECT_EQ(Text(laid->page, "ff gg").box.left, 0) << "the last line: left" << page;
  }
}

// Each page has a blank or a newline after "ab" at the end of its line. It must not count in the
// line's width: if it did, the text would start at 76 and not at 84. The paragraph, a line before
// a break and a nowrap cell each get a case.
TEST(LayoutQuirksTest, ARightAlignedLineEndsAtTheRightEdge) {
  for (const char* page : {"<p align=right>ab\n</p>", "<div align=right>ab <br>cd</div>",
                           "<table width=100 cellpadding=0 cellspacing=0><tr>"
                           "<td align=right nowrap>ab\n</td></tr></table>"}) {
    auto laid = Lay(page, 100);
    EXPECT_EQ(Text(laid->page, "ab").box.left, 100 - 16) << page;
  }
}

// "aaaa bbbb" is 72 px wide and with the indent of 24 fills the 96 px exactly, so "cccc" wraps and
// starts at 0 again. A negative indent pulls the line out of its margin: 40 - 16 = 24.
TEST(LayoutQuirksTest, TextIndentMovesTheFirstLineOnly) {
  auto laid =
      Lay("<p style='text-indent:24px'>aaaa bbbb cccc</p>"
          "<div style='margin-left:40px;text-indent:-16px'>dd ee</div>",
          96);
  EXPECT_EQ(Text(laid->page, "aaaa bbbb").box.left, 24);
  EXPECT_EQ(Text(laid->page, "cccc").box.left, 0);
  EXPECT_EQ(Text(laid->page, "dd ee").box.left, 24);
}

// Small pages whose whole layout shows a quirk of the browsers of the time: stray end tags, words
// wider than the line, fixed cell widths in a narrow view, rules of a size, missing pictures.
TEST(LayoutQuirksTest, SmallPagesLayOutAsBrowsersDrawThem) {
  // The name states the rule a page shows and is what a failure prints. Names that begin with dots
  // carry on from the case before.
  struct Case {
    const char* name;
    const char* page;
    int width;
    const char* dump;
  };
  // Table widths follow from frame 1, spacing 2, cell frame 1 and padding 1. In 286 px two columns
  // share 286 - 2 - 6 = 278: fixed cells get 139 each, while a cell that keeps 180 + 4 = 184
  // leaves 94 for the other. A single column has 286 - 2 - 4 = 280. Three lines make the neighbour
  // 52 px high, so "aa bb" is centred at 3 + 18 = 21. The long ALT text has 100 px less a link
  // frame of 2 on each side, which is 96.
  const Case cases[] = {
      {"</b> inside a list ends neither the list nor its item", "<b>x<ul><li>a</b> y<li>b</ul>z",
       200,
       "page 200x96\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 40,32 24x16 line=1 \"a y\"\n"
       "bullet 28,39 4x4 #000000\n"
       "text 40,48 8x16 line=2 \"b\"\n"
       "bullet 28,55 4x4 #000000\n"
       "text 0,80 8x16 line=3 \"z\"\n"},
      {"a lone </p> is an empty paragraph: its margins part the lines", "a</p>b", 200,
       "page 200x48\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,32 8x16 line=1 \"b\"\n"},
      {"a word wider than the line overflows whole; the page widens", "ab averyveryverylongword cd",
       80,
       "page 168x48\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 0,16 168x16 line=1 \"averyveryverylongword\"\n"
       "text 0,32 16x16 line=2 \"cd\"\n"},
      {"... and widens its cell and table",
       "<table border=1><tr><td>averyveryverylongword</td><td>x</td></tr></table>", 80,
       "page 192x26\n"
       "border 0,0 192x26 #dfdfdf\n"
       "border 3,3 172x20 #dfdfdf v1\n"
       "text 5,5 168x16 line=0 \"averyveryverylongword\"\n"
       "border 177,3 12x20 #dfdfdf v1\n"
       "text 179,5 8x16 line=1 \"x\"\n"},
      {"two fixed cells wider than the view shrink alike",
       "<table border=1><tr><td width=180>a</td><td width=180>b</td></tr></table>", 286,
       "page 286x26\n"
       "border 0,0 286x26 #dfdfdf\n"
       "border 3,3 139x20 #dfdfdf v1\n"
       "text 5,5 8x16 line=0 \"a\"\n"
       "border 144,3 139x20 #dfdfdf v1\n"
       "text 146,5 8x16 line=1 \"b\"\n"},
      {"a fixed cell keeps its width, frame and padding on top; the text beside wraps",
       "<table border=1><tr><td width=180>aa bb</td>"
       "<td>cc dd ee ff gg hh ii jj kk ll mm nn</td></tr></table>",
       286,
       "page 286x58\n"
       "border 0,0 286x58 #dfdfdf\n"
       "border 3,3 184x52 #dfdfdf v1\n"
       "text 5,21 40x16 line=0 \"aa bb\"\n"
       "border 189,3 94x52 #dfdfdf v1\n"
       "text 191,5 88x16 line=1 \"cc dd ee ff\"\n"
       "text 191,21 88x16 line=2 \"gg hh ii jj\"\n"
       "text 191,37 88x16 line=3 \"kk ll mm nn\"\n"},
      {"a nowrap fixed cell keeps its width, the other gives way",
       "<table border=1><tr><td width=180 nowrap>a</td><td width=180>b</td></tr></table>", 286,
       "page 286x26\n"
       "border 0,0 286x26 #dfdfdf\n"
       "border 3,3 184x20 #dfdfdf v1\n"
       "text 5,5 8x16 line=0 \"a\"\n"
       "border 189,3 94x20 #dfdfdf v1\n"
       "text 191,5 8x16 line=1 \"b\"\n"},
      {"a cell wider than the view fits it",
       "<table border=1><tr><td width=400>a</td></tr></table>", 286,
       "page 286x26\n"
       "border 0,0 286x26 #dfdfdf\n"
       "border 3,3 280x20 #dfdfdf v1\n"
       "text 5,5 8x16 line=0 \"a\"\n"},
      {"... and keeps its width where there is room",
       "<table border=1><tr><td width=400>a</td></tr></table>", 584,
       "page 584x26\n"
       "border 0,0 410x26 #dfdfdf\n"
       "border 3,3 404x20 #dfdfdf v1\n"
       "text 5,5 8x16 line=0 \"a\"\n"},
      {"rules of a size: sunken, solid and coloured, with width and alignment",
       "<hr size=8><hr size=8 noshade width=100 align=right>"
       "<hr size=8 color=red width=50% align=left>",
       200,
       "page 200x48\n"
       "rule 0,0 200x8 #808080 v1\n"
       "rule 100,16 100x8 #808080\n"
       "rule 0,32 100x8 #ff0000\n"},
      {"missing pictures: sized to the ALT text, none for an empty ALT, the placeholder without",
       "a<img src=gone.gif alt=\"gone  away\">b<img src=gone.gif alt=\"\">c<img src=gone.gif>d",
       400,
       "page 400x19\n"
       "text 0,3 8x16 line=0 \"a\"\n"
       "picture 8,3 88x16 \"gone.gif\" broken\n"
       "text 96,3 8x16 line=0 \"b\"\n"
       "picture 104,16 0x0 \"gone.gif\" broken\n"
       "text 104,3 8x16 line=0 \"c\"\n"
       "picture 112,0 16x16 \"gone.gif\" broken\n"
       "text 128,3 8x16 line=0 \"d\"\n"},
      {"a missing picture keeps the size it is given",
       "<img src=gone.gif alt=gone width=100 height=40><img src=gone.gif alt=gone height=40>", 400,
       "page 400x43\n"
       "picture 0,0 100x40 \"gone.gif\" broken\n"
       "picture 100,0 40x40 \"gone.gif\" broken\n"},
      {"a long ALT text is no wider than the line, its link frame included",
       "<a href=x><img src=gone.gif alt=\"a picture that is gone for good\"></a>", 100,
       "page 100x20\n"
       "border 0,0 100x20 #0000ff v2 link=0\n"
       "picture 2,2 96x16 \"gone.gif\" broken link=0\n"},
      {"... and a cell holding it may be as narrow as its widest word",
       "<table border=1><tr><td><img src=gone.gif alt=\"aaaa bbbb cccc\"></td></tr></table>", 100,
       "page 100x26\n"
       "border 0,0 100x26 #dfdfdf\n"
       "border 3,3 94x20 #dfdfdf v1\n"
       "picture 5,5 90x16 \"gone.gif\" broken\n"},
  };
  // Each case is laid out on its own, so a failing dump does not keep the later ones from being
  // checked.
  for (const Case& c : cases) {
    auto laid = Lay(c.page, c.width);
    EXPECT_EQ(laid->page.Dump(), c.dump) << c.name;
  }
}

}  // namespace
}  // namespace kolomir::html
