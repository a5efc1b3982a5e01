// Style sheets: style elements and linked sheets, selectors, the cascade and its bounds. Fake
// font: 16 px text is 8 px a character and 16 px a line.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Lay;
using testing::LayWithSheets;
using testing::Text;
using testing::TextPaint;

// The named colours as a sheet yields them: "green" is 0,128,0, not full green. kBlack is the text
// colour expected where no rule applies, so those rows prove that a rule was left out.
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 128, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kBlack{0, 0, 0};

// One row: the page to lay out, the text whose display item is looked up, and the colour that item
// must have.
struct ColorCase {
  const char* page;
  const char* text;
  Color color;
};

TEST(StyleSheetTest, SelectorsAndTheCascadeChooseTheColour) {
  const ColorCase cases[] = {
      {"<style>p {color:red}</style><p>a", "a", kRed},
      {"<style>.x {color:red}</style><p class=x>a", "a", kRed},
      {"<style>.X {color:red}</style><p class='y x'>a", "a", kRed},  // names ignore case
      {"<style>#i {color:red}</style><p id=I>a", "a", kRed},
      {"<style>p.x {color:red}</style><div class=x>a</div>", "a", kBlack},
      {"<style>div p {color:red}</style><div><b><p>a</b></div>", "a", kRed},
      {"<style>div > p {color:red}</style><div><center><p>a</center></div>", "a", kBlack},
      {"<style>td > p {color:red}</style><table><tr><td><p>a</table>", "a", kRed},
      {"<style>h1, .x, p {color:red}</style><p>a", "a", kRed},
      {"<style>* {color:red}</style><p>a", "a", kRed},
      // A formatting element reopened after a misnested end tag keeps its class.
      {"<style>.x {color:red}</style><b><i class=x>a</b>b</i>", "b", kRed},
      // Specificity, then order; the style attribute above all, presentational attributes below.
      {"<style>#i {color:red} p.x {color:blue} p {color:green}</style><p id=i class=x>a", "a",
       kRed},
      {"<style>p {color:red} p {color:green}</style><p>a", "a", kGreen},
      {"<style>.x p {color:blue} p {color:red}</style><div class=x><p>a</div>", "a", kBlue},
      {"<style>p {color:red}</style><p style='color:blue'>a", "a", kBlue},
      {"<style>font {color:red}</style><font color=blue>a</font>", "a", kRed},
      {"<style>a:link {color:red} a:hover {color:blue}</style><a href=x>a</a>", "a", kRed},
      // What is not read is skipped, and the rest still applies.
      {"<style>p[x] {color:blue} p + p {color:blue} @media print {p {color:blue}} p {color:red;"
       " zoom: 2; mso-foo: bar} </style><p>a",
       "a", kRed},
      {"<style>p {color:red}</style><p>a<style>p {color:green}</style>", "a", kGreen},
      {"<style media=print>p {color:red}</style><p>a", "a", kBlack},
      {"<style type=text/javascript>p {color:red}</style><p>a", "a", kBlack},
      {"<style><!-- p {color:red} /* } */ --></style><p>a", "a", kRed},
      {"<style>p { color: red; </style><p>a", "a", kRed},  // an unclosed block ends the sheet
  };
  for (const ColorCase& c : cases) {
    auto laid = Lay(c.page, 300);
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.page;
    EXPECT_EQ(laid->page.ColorOf(*item), c.color) << c.page;
  }
}

TEST(StyleSheetTest, PropertiesReachTheLayout) {
  auto laid =
      Lay("<style>body {margin:0; background:#ff0} .c {text-align:center} "
          ".big {font: bold italic 12pt/14pt 'Arial', sans-serif} .ind {text-indent:2em}"
          ".m {margin: 10px 0 20px 30px} .hide {display:none} td {background-color:#00f}</style>"
          "<p class=c>ab</p><p class=big>cd</p><p class=ind>ef</p><div class=m>gh</div>ij"
          "<span class=hide>kl</span><table><tr><td>mn</table>",
          200, PageSettings{});
  EXPECT_EQ(laid->page.Background(), (Color{255, 255, 0}));
  EXPECT_EQ(Text(laid->page, "ab").box.left, 92) << "centred in 200 with no body margin";
  EXPECT_EQ(Text(laid->page, "ab").box.top, 0);
  FontDescription big = laid->metrics.DescriptionOf(TextPaint(laid->page, "cd").font);
  EXPECT_EQ(big.sizePx, 16);
  EXPECT_TRUE(big.bold && big.italic);
  EXPECT_EQ(big.face, u"Arial");
  EXPECT_EQ(Text(laid->page, "ef").box.left, 32);
  const DisplayItem gh = Text(laid->page, "gh");
  EXPECT_EQ(gh.box.left, 30);
  EXPECT_EQ(gh.box.top, Text(laid->page, "ef").box.bottom + 16) << "the larger margin wins";
  EXPECT_EQ(Text(laid->page, "ij").box.top, gh.box.bottom + 20);
  EXPECT_EQ(FindText(laid->page, "kl"), nullptr);
  bool cellFilled = false;
  for (const DisplayItem& item : laid->page.Items())
    cellFilled |= item.kind == ItemKind::kFill && laid->page.ColorOf(item) == kBlue;
  EXPECT_TRUE(cellFilled);
}

// The shape of a page saved by an office suite: a hidden sheet of class rules, margins in
// points and centimetres, a table of paragraphs.
TEST(StyleSheetTest, AnOfficeExportKeepsItsCompactSpacing) {
  const char* page =
      "<html><head><style>\n<!--\n /* Font Definitions */\n @font-face\n\t{font-family:Tahoma;"
      "\n\tpanose-1:2 11 6 4 3 5 4 4 2 4;}\n /* Style Definitions */\n p.MsoNormal, "
      "li.MsoNormal, div.MsoNormal\n\t{mso-style-parent:\"\";\n\tmargin:0cm;\n\t"
      "margin-bottom:.0001pt;\n\tfont-size:12.0pt;\n\tfont-family:\"Times New Roman\";}\n"
      "h1\n\t{margin-top:12.0pt;\n\tmargin-right:0cm;\n\tmargin-bottom:3.0pt;\n\tmargin-left:0cm;"
      "\n\tfont-size:16.0pt;\n\tfont-family:Arial;}\n@page Section1\n\t{size:595.3pt 841.9pt;}"
      "\ndiv.Section1\n\t{page:Section1;}\n-->\n</style></head><body lang=PL>"
      "<div class=Section1><h1>Wstep</h1><p class=MsoNormal>one</p><p class=MsoNormal>two</p>"
      "<table border=1 cellspacing=0 cellpadding=0><tr><td><p class=MsoNormal align=center>"
      "three</p></td></tr></table><p class=MsoNormal>&nbsp;</p></div></body></html>";
  auto laid = Lay(page, 302, PageSettings{});
  const DisplayItem heading = Text(laid->page, "Wstep");
  EXPECT_EQ(heading.box.top, 16) << "12pt collapses with the body's 8 px";
  EXPECT_EQ(laid->metrics.DescriptionOf(laid->page.FontOf(heading)).face, u"Arial");
  EXPECT_EQ(laid->metrics.DescriptionOf(laid->page.FontOf(heading)).sizePx, 21);
  const DisplayItem one = Text(laid->page, "one");
  EXPECT_EQ(one.box.top, heading.box.bottom + 4) << "3pt below the heading, none above the text";
  EXPECT_EQ(Text(laid->page, "two").box.top, one.box.bottom);
  EXPECT_EQ(Text(laid->page, "three").box.top, one.box.bottom + 16 + 1 + 0 + 1)
      << "the table's frame and the cell's, no margins";
}

TEST(StyleSheetTest, LinkedSheetsAreReadThroughTheView) {
  const char* page =
      "<link rel=File-List href=\"x_files/filelist.xml\">"
      "<link rel=stylesheet href=\"style.css\" type=\"text/css\">"
      "<link rel=\"alternate stylesheet\" href=\"alt.css\">"
      "<link rel=stylesheet href=\"missing.css\">"
      "<style>.b {color:green}</style><link rel=stylesheet href=\"late.css\">"
      "<p class=a>a</p><p class=b>b</p><p class=c>c</p>";
  auto laid = LayWithSheets(page, 300,
                            {{"style.css", ".a {color:red} .b {color:red}"},
                             {"alt.css", ".c {color:red}"},
                             {"late.css", ".c {color:blue}"},
                             {"x_files/filelist.xml", "<xml/>"}});
  EXPECT_EQ(TextPaint(laid->page, "a").color, kRed);
  EXPECT_EQ(TextPaint(laid->page, "b").color, kGreen) << "the style element comes later";
  EXPECT_EQ(TextPaint(laid->page, "c").color, kBlue) << "not the alternate sheet";
  auto unread = Lay(page, 300);
  EXPECT_EQ(TextPaint(unread->page, "a").color, kBlack) << "nothing read, nothing applied";
}

struct FontCase {
  const char* page;
  int sizePx;
  bool bold, italic;
  const char16_t* face;
};

// The font shorthand in any order, generic families and the html element's font; the text is
// always "a".
TEST(StyleSheetTest, FontsAsPagesOfTodayGiveThem) {
  const FontCase cases[] = {
      {"<style>p {font: 400 14px/22px Arial, sans-serif}</style><p>a", 14, 0, 0, u"Arial"},
      {"<style>p {font: italic 700 20px serif}</style><p>a", 20, 1, 1, u"Times New Roman"},
      {"<style>p {font: bold normal italic 1.5em / 2 'Trebuchet MS'}</style><p>a", 24, 1, 1,
       u"Trebuchet MS"},
      {"<b><p style='font: 12px monospace'>a", 12, 0, 0, u"Courier New"},  // resets the weight
      {"<b><p style='font: caption'>a", 16, 1, 0, u"Times New Roman"},     // no size: unread
      {"<p style='font-family: -apple-system, BlinkMacSystemFont, sans-serif'>a", 16, 0, 0,
       u"Arial"},
      // Quoted: the name of a face, which Windows has not.
      {"<p style='font-family: \"serif\", cursive'>a", 16, 0, 0, u"Comic Sans MS"},
      {"<p style='font-family: fantasy'>a", 16, 0, 0, u"Impact"},
      {"<font face='monospace, Courier'>a</font>", 16, 0, 0, u"Courier New"},
      {"<style>html {font-family: sans-serif; font-size: 10px} body {font-size: 1.5em}</style>a",
       15, 0, 0, u"Arial"},
      {"<style>:root {font: 18px sans-serif}</style><p>a", 18, 0, 0, u"Arial"},
      {"<style>html body p {font-size: 11px}</style><p>a", 11, 0, 0, u"Times New Roman"},
      // Fixed-pitch text at 13/16 of the text around it, once, unless a sheet sets it.
      {"<code>a</code>", 13, 0, 0, u"Courier New"},
      {"<pre><code><kbd>a</kbd></code></pre>", 13, 0, 0, u"Courier New"},
      {"<font size=4><tt>a</tt></font>", 15, 0, 0, u"Courier New"},
      {"<style>samp {font-size: 15px}</style><samp>a</samp>", 15, 0, 0, u"Courier New"},
      // A font tag's size does not pass into a table.
      {"<font size=7><table><tr><td>a</table></font>", 16, 0, 0, u"Times New Roman"},
      {"<table><tr><td><font size=1>a</font></table>", 10, 0, 0, u"Times New Roman"},
      // What cannot be read is dropped alone.
      {"<p style='font-size: clamp(1rem, 2vw, 3rem); font-weight: bold'>a", 16, 1, 0,
       u"Times New Roman"},
  };
  for (const FontCase& c : cases) {
    auto laid = Lay(c.page, 300);
    const DisplayItem* item = FindText(laid->page, "a");
    ASSERT_NE(item, nullptr) << c.page;
    FontDescription font = laid->metrics.DescriptionOf(laid->page.FontOf(*item));
    EXPECT_EQ(font.sizePx, c.sizePx) << c.page;
    EXPECT_EQ(font.bold, c.bold) << c.page;
    EXPECT_EQ(font.italic, c.italic) << c.page;
    EXPECT_EQ(font.face, c.face) << c.page;
  }
}

std::string Chain(int length) {
  std::string sheet = "<style>p {--v0: red;";
  for (int i = 1; i <= length; ++i)
    sheet += " --v" + std::to_string(i) + ": var(--v" + std::to_string(i - 1) + ");";
  return sheet + " color: var(--v" + std::to_string(length) + ", green)}</style><p>a";
}

// Custom properties, importance, media and the view's lack of history; the text is "a".
TEST(StyleSheetTest, CustomPropertiesImportanceAndMedia) {
  const std::string shortChain = Chain(5), longChain = Chain(60);
  const ColorCase cases[] = {
      {"<style>:root {--c: red} p {color: var(--c)}</style><p>a", "a", kRed},
      {"<style>p {color: var(--none, var(--none2, green))}</style><p>a", "a", kGreen},
      {"<style>div {--c: blue} span {color: var(--c)}</style><div><p><span>a", "a", kBlue},
      {"<style>div {--c: blue} p {--c: red} span {color: var(--c)}</style><div><p><span>a", "a",
       kRed},
      {"<p style='--c: #00f; color: var( --c )'>a", "a", kBlue},
      {"<style>p {--c: red; --c: green; color: var(--c)}</style><p>a", "a", kGreen},
      {"<style>p {--x: 0 0 255; color: rgb(var(--x))}</style><p>a", "a", kBlue},
      // A cycle and a chain past the bound leave the property unset: the fallback applies.
      {"<style>p {--a: var(--b); --b: var(--a); color: var(--a, green)}</style><p>a", "a", kGreen},
      {"<style>p {--a: var(--a, red); color: var(--a, green)}</style><p>a", "a", kGreen},
      {shortChain.c_str(), "a", kRed},
      {longChain.c_str(), "a", kGreen},
      // A value that cannot be computed leaves the property as if not given.
      {"<style>p {color: green} p {color: var(--missing)}</style><p>a", "a", kGreen},
      {"<style>p {color: green; color: calc(1 + 2); width: calc(100% - 2px); display: grid}"
       "</style><p>a",
       "a", kGreen},
      {"<style>p {color: rgb(255, 0, 0)}</style><p>a", "a", kRed},
      {"<style>p {color: green; color: rgba(0, 0, 0, 0)}</style><p>a", "a", kGreen},
      // Importance: sheets' above the style attribute, the attribute's above all.
      {"<style>p {color: red !important} p {color: green}</style><p>a", "a", kRed},
      {"<style>p {color: red ! important}</style><p style='color: blue'>a", "a", kRed},
      {"<style>p {color: red !important}</style><p style='color: blue!important'>a", "a", kBlue},
      {"<style>#i {color: green} p {color: red !important}</style><p id=i>a", "a", kRed},
      // Media: the screen's rules apply, the rest and queries with conditions are skipped.
      {"<style>@media screen { p {color: red} } p {}</style><p>a", "a", kRed},
      {"<style>@media all, print { p {color: red} }</style><p>a", "a", kRed},
      {"<style>@media only screen { @media print { p {color: blue} } p {color: red} }</style>"
       "<p>a",
       "a", kRed},
      {"<style>@media print { p {color: red} } @media screen and (max-width: 9px) "
       "{ p {color: red} }</style><p>a",
       "a", kBlack},
      // No visited links: the link colour stays; other pseudo-classes never match.
      {"<style>a:visited {color: red} a:hover {color: red}</style><a href=x>a</a>", "a", kBlue},
      {"<style>a:link, a:visited {color: green}</style><a href=x>a</a>", "a", kGreen},
      // A font tag's colour does not pass into a table; the body's does.
      {"<font color=red><table><tr><td>a</table></font>", "a", kBlack},
      {"<body text=blue><font color=red><table><tr><td>a</table></font>", "a", kBlue},
      {"<table><tr><td><font color=red>a</font></table>", "a", kRed},
  };
  for (const ColorCase& c : cases) {
    auto laid = Lay(c.page, 300);
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.page;
    EXPECT_EQ(laid->page.ColorOf(*item), c.color) << c.page;
  }
}

// A dark page set through custom properties: the background comes with the white text, also
// when it is a gradient, and a background that cannot be computed is none.
TEST(StyleSheetTest, ABackgroundComesWithItsText) {
  const Color kDark{0x1b, 0x1b, 0x1b};
  struct Case {
    const char* page;
    Color background;
  };
  const Case cases[] = {
      {"<style>:root {--bg: #1b1b1b} body {background: var(--bg)} strong {color: #fff}</style>"
       "<strong>a</strong>",
       kDark},
      {"<style>body {background: linear-gradient(to bottom, rgb(27, 27, 27) 0%, #000 100%)}"
       "</style>a",
       kDark},
      {"<style>html {background-color: #1b1b1b}</style>a", kDark},
      {"<style>body {background: #1b1b1b; background: var(--none)}</style>a", kDark},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 300);
    EXPECT_EQ(laid->page.Background(), c.background) << c.page;
  }
  auto unset = Lay("<style>body {background: var(--none)}</style>a", 300);
  EXPECT_EQ(unset->page.Background(), PageSettings{}.defBackground);
  auto white =
      Lay("<style>:root {--bg: #1b1b1b} body {background: var(--bg)} strong {color: #fff}</style>"
          "<strong>a</strong>",
          300);
  EXPECT_EQ(white->page.ColorOf(Text(white->page, "a")), (Color{255, 255, 255}));
}

struct BoxCase {
  const char* page;
  const char* text;
  int left, top;
};

// Floats, clearing, padding and widths from style sheets, at 302 px with no body margin.
TEST(StyleSheetTest, BoxesFromSheetsPlaceTheText) {
  const BoxCase cases[] = {
      // The usual two columns: a 120 px float beside a block with a 130 px margin.
      {"<style>#nav {float:left; width:120px} #main {margin-left:130px}</style>"
       "<div id=nav>aa bb cc dd ee ff gg</div><div id=main>main text</div>",
       "main text", 130, 0},
      {"<style>#nav {float:left; width:120px} #main {margin-left:130px}</style>"
       "<div id=nav>aa bb cc dd ee ff gg</div><div id=main>main text</div>",
       "ff gg", 0, 16},
      {"<div style='float:right; width:100px'>rr</div>tt", "rr", 202, 0},
      {"<div style='float:right; width:100px'>rr</div>tt", "tt", 0, 0},
      {"<div style='float:left; width:50px; padding:4px'>ff</div>text", "text", 58, 0},
      {"<div style='float:left; width:50px; padding:4px'>ff</div>text", "ff", 4, 4},
      {"<div style='float:left; width:50px'>a</div><div style='float:left; width:50px'>b</div>",
       "b", 50, 0},
      {"<div style='float:left; width:250px'>a</div><div style='float:left; width:100px'>b</div>",
       "b", 0, 16},  // no room beside the first: below it
      {"<div style='float:left; width:50px'>a<br>b</div><div style='clear:left'>c</div>", "c", 0,
       32},
      {"<div style='float:left; width:50px'>a<br>b</div><p style='clear:both; margin:0'>c</p>", "c",
       0, 32},
      // Padding on blocks and the body keeps the text off the edges.
      {"<div style='padding:10px 20px'>pp</div>qq", "pp", 20, 10},
      {"<div style='padding:10px 20px'>pp</div>qq", "qq", 0, 36},
      {"<style>body {padding: 5px 0 0 7px}</style><p>bb", "bb", 7, 21},
      {"<div style='padding-left:2em'><div style='padding-top:3px'>x</div></div>", "x", 32, 3},
      {"<table cellpadding=0 cellspacing=0><tr><td style='padding:6px 4px'>tt</table>", "tt", 4, 6},
      {"<style>td {padding:0}</style><table cellpadding=5 cellspacing=0><tr><td>tt</table>", "tt",
       0, 0},
      {"<table cellpadding=0 cellspacing=0><tr><td style='padding:9px'>a</td><td>tt</table>", "tt",
       8 + 18, 9},  // in the middle of the row
      // Widths: px, %, and max-width.
      {"<div style='width:40px'>aaa bbb</div>", "bbb", 0, 16},
      {"<div style='max-width:50%'>aaaa bbbb cccc dddd eeee</div>", "dddd eeee", 0, 16},
      {"<div style='width:100px; max-width:60px'>aaaa bbbb</div>", "bbbb", 0, 16},
      {"<div style='width:50%'><div style='width:200%'>aaaa bbbb cccc dddd</div></div>",
       "aaaa bbbb cccc dddd", 0, 0},  // wider than its container: it overflows, as in browsers
  };
  for (const BoxCase& c : cases) {
    auto laid = Lay(c.page, 302);
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.page;
    EXPECT_EQ(item->box.left, c.left) << c.page << " " << c.text;
    EXPECT_EQ(item->box.top, c.top) << c.page << " " << c.text;
  }
  auto tall = Lay("<div style='float:left; width:50px'>a<br>b<br>c</div>x", 302);
  EXPECT_EQ(tall->page.Height(), 48) << "the page holds the float";
  auto filled =
      Lay("<div style='float:right; width:50px; padding:5px; background:red'>a</div>"
          "<div style='padding:3px; background:blue'>b</div>",
          302);
  std::vector<Rect> fills;
  for (const DisplayItem* item : testing::Items(filled->page, ItemKind::kFill))
    fills.push_back(item->box);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0], (Rect{242, 0, 302, 26})) << "the float with its padding";
  EXPECT_EQ(fills[1], (Rect{0, 0, 302, 22})) << "the block with its padding";
}

// line-height: the line is that tall, the text in its middle. Fake font: 16 px text has its
// ascent at 13 of its 16.
TEST(StyleSheetTest, LineHeightSetsTheDistanceOfLines) {
  const BoxCase cases[] = {
      {"<div style='line-height:24px'>a<br>b</div>", "b", 0, 28},
      {"<div style='line-height:1.5'>a<br>b</div>", "b", 0, 28},
      {"<div style='line-height:150%'>a<br>b</div>", "b", 0, 28},
      {"<div style='font: 400 14px/22px Arial, sans-serif'>a<br>b</div>", "b", 0, 22 + 4},
      {"<div style='line-height:normal'>a<br>b</div>", "b", 0, 16},
      // A number is inherited as a number, a length as the length.
      {"<div style='line-height:2'><p style='font-size:8px; margin:0'>a<br>b</div>", "b", 0,
       16 + 4},
      {"<div style='line-height:32px'><p style='font-size:8px; margin:0'>a<br>b</div>", "b", 0,
       32 + 12},
      {"<div style='line-height:10px'>a<br>b</div>", "b", 0, 7},  // smaller than the text
  };
  for (const BoxCase& c : cases) {
    auto laid = Lay(c.page, 302);
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.page;
    EXPECT_EQ(item->box.left, c.left) << c.page;
    EXPECT_EQ(item->box.top, c.top) << c.page;
  }
}

// A background on an inline element is drawn under its text only; a block's is drawn once.
TEST(StyleSheetTest, AnInlineBackgroundIsUnderItsText) {
  const Color kYellow{255, 255, 0};
  auto laid = Lay("ab <span style='background:yellow'>cd <b>ef</b></span> gh", 302);
  std::vector<Rect> fills;
  for (const DisplayItem* item : testing::Items(laid->page, ItemKind::kFill)) {
    EXPECT_EQ(laid->page.ColorOf(*item), kYellow);
    fills.push_back(item->box);
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front().left, 24) << "from the span's first letter";
  EXPECT_EQ(fills.back().right, 64) << "to its last";
  for (const Rect& r : fills) EXPECT_EQ(r.Height(), 16);
  auto block = Lay("<div style='background:yellow'>ab <i>cd</i></div>", 302);
  EXPECT_EQ(testing::Items(block->page, ItemKind::kFill).size(), 1u);
}

TEST(StyleSheetTest, APictureTakesTheWidthAStyleGives) {
  struct Case {
    const char* page;
    int width, height;
  };
  const Case cases[] = {
      {"<img src=pic.gif style='width:100%'>", 302, 226},
      {"<img src=pic.gif style='width:80px'>", 80, 60},
      {"<img src=pic.gif width=400 height=300 style='max-width:50%'>", 151, 113},
      {"<img src=pic.gif style='max-width:100%'>", 40, 30},  // smaller: as it is
      {"<div style='padding:0 51px'><img src=pic.gif style='width:50%'></div>", 100, 75},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 302);
    auto pictures = testing::Items(laid->page, ItemKind::kPicture);
    ASSERT_EQ(pictures.size(), 1u) << c.page;
    EXPECT_EQ(pictures[0]->box.Width(), c.width) << c.page;
    EXPECT_EQ(pictures[0]->box.Height(), c.height) << c.page;
  }
}

// Sheets made to be slow or to overflow: the page is still laid out whole, the first elements
// get the sheet's colour, and sizes stay within the engine's bounds. (Their cost is measured by
// html_bench's BM_HostileStyleSheet.)
TEST(StyleSheetTest, HostileSheetsAreBounded) {
  std::string manyRules = "<style>";
  for (int i = 0; i < 100000; ++i)
    manyRules += "p .c" + std::to_string(i % 50) + ", p {color:red}\n";
  manyRules += "</style>";
  std::string deep = "<style>";
  for (int i = 0; i < 200; ++i) {
    for (int k = 0; k < 15; ++k) deep += "div ";
    deep += "p {color:red}\n";
  }
  deep += "</style>";
  std::string longSelector = "<style>" + std::string(200000, 'a') + " {color:blue} p" +
                             std::string(100000, '.') + "{x:y} p {color:red}</style>";
  std::string body;
  for (int i = 0; i < 150; ++i) body += "<div>";
  for (int i = 0; i < 3000; ++i) body += "<p class='c1 c2'>x";
  // var() that doubles at each step, on every element.
  std::string doubling = "<style>p {color: red} * {--a0: x;";
  for (int i = 1; i < 60; ++i) {
    std::string previous = "var(--a" + std::to_string(i - 1) + ")";
    doubling += " --a" + std::to_string(i) + ": " + previous + previous + ";";
  }
  doubling += " background: var(--a59); --self: var(--self)}</style>";
  for (const std::string& sheet : {manyRules, deep, longSelector, doubling}) {
    auto laid = Lay(sheet + body, 300);
    EXPECT_EQ(laid->page.Items().size(), 3000u) << "every paragraph" << sheet.substr(0, 40);
    EXPECT_EQ(TextPaint(laid->page, "x").color, kRed) << sheet.substr(0, 40);
  }
  auto huge =
      Lay("<style>p {font-size: 99999999999999999999pt; margin: 1e999999px -9999999999cm;"
          " text-indent: 123456789012345678901234567890px}</style><p>x</p>",
          300);
  const DisplayItem x = Text(huge->page, "x");
  EXPECT_EQ(huge->metrics.DescriptionOf(huge->page.FontOf(x)).sizePx, 200);
  EXPECT_LE(x.box.left, 300);
  EXPECT_LE(huge->page.Height(), 1000);
}

}  // namespace
}  // namespace kolomir::html
