// Text properties, display, media conditions, imported sheets and the doctype's mode, as the
// boxes they give: dumps on the fake font (16 px text is 8 px a character and 16 px a line, its
// ascent 13), with no body margin unless a case gives one.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;
using testing::LayWithSheets;

using testing::DumpCase;
using testing::ExpectDumps;

// An item's width is its characters times 8, so the widths show which blanks survived. pre keeps
// both blanks of "a  b", 4 characters or 32 px. pre-wrap breaks "aa  bb cc" (72 px) in a 60 px
// view and leaves the trailing blank in the box, 7 characters or 56 px. pre-line folds three
// blanks into one but still breaks at the newline.
TEST(StyleTextTest, WhiteSpaceKeepsBlanksAndLinesAsAsked) {
  // A row holds the page source, the view's width and the expected dump. In the dump, "0,16 8x16"
  // is left, top, width and height. The page can outgrow the view: under nowrap, 11 characters
  // need 88 px in a 40 px view. The last row keeps the smaller font of pre, 6 px a character and
  // 13 px a line, though its blanks now fold.
  const DumpCase cases[] = {
      {"<div style='white-space:pre'>a  b\nc</div>", 100,
       "page 100x32\n"
       "text 0,0 32x16 line=0 \"a  b\"\n"
       "text 0,16 8x16 line=1 \"c\"\n"},
      {"<div style='white-space:pre-wrap'>aa  bb cc\ndd</div>", 60,
       "page 60x48\n"
       "text 0,0 56x16 line=0 \"aa  bb \"\n"
       "text 0,16 16x16 line=1 \"cc\"\n"
       "text 0,32 16x16 line=2 \"dd\"\n"},
      {"<div style='white-space:pre-line'>aa   bb\ncc dd ee</div>", 60,
       "page 60x48\n"
       "text 0,0 40x16 line=0 \"aa bb\"\n"
       "text 0,16 40x16 line=1 \"cc dd\"\n"
       "text 0,32 16x16 line=2 \"ee\"\n"},
      {"<div style='white-space:nowrap'>aa bb cc dd</div>", 40,
       "page 88x16\n"
       "text 0,0 88x16 line=0 \"aa bb cc dd\"\n"},
      {"<pre style='white-space:normal'>aa\n  bb</pre>", 100,
       "page 100x26\n"
       "text 0,0 30x13 line=0 \"aa bb\"\n"},
  };
  ExpectDumps(cases);
}

// Spacing is added after each character, blanks included: "abc " takes 4 × (8 + 2) = 40 px, and
// normal inside the bold element returns it to 8 px a character. At 0.5em of a 16 px font the
// extra is 8 px, so "ab" takes 32.
TEST(StyleTextTest, LettersTakeTheirSpacingAndCase) {
  // Text is measured after its case is changed: ß becomes SS, so 14 characters turn into 15 and
  // take 120 px. Capitalize starts a new word after a hyphen but not after an apostrophe, hence
  // "Kota-I" beside "Don't". In the 40 px box "AB CD" fits exactly, 5 × 8, and only "EF" wraps.
  const DumpCase cases[] = {
      {"<p style='letter-spacing:2px;margin:0'>abc <b style='letter-spacing:normal'>de</b></p>",
       100,
       "page 100x16\n"
       "text 0,0 40x16 line=0 \"abc \"\n"
       "text 40,0 16x16 line=0 \"de\"\n"},
      {"<p style='letter-spacing:0.5em;margin:0'>ab</p>", 100,
       "page 100x16\n"
       "text 0,0 32x16 line=0 \"ab\"\n"},
      {"<style>h1 {text-transform:uppercase; font-size:16px; margin:0}</style><h1>żółw ąę "
       "straße</h1>",
       200,
       "page 200x16\n"
       "text 0,0 120x16 line=0 \"ŻÓŁW ĄĘ STRASSE\"\n"},
      {"<p style='text-transform:capitalize;margin:0'>ala ma kota-i psa don't</p>", 300,
       "page 300x16\n"
       "text 0,0 184x16 line=0 \"Ala Ma Kota-I Psa Don't\"\n"},
      {"<p style='text-transform:lowercase;margin:0'>ŁÓDŹ ŻAGIEL</p>", 300,
       "page 300x16\n"
       "text 0,0 88x16 line=0 \"łódź żagiel\"\n"},
      {"<div style='text-transform:uppercase;width:40px'>ab cd ef</div>", 300,
       "page 300x32\n"
       "text 0,0 40x16 line=0 \"AB CD\"\n"
       "text 0,16 16x16 line=1 \"EF\"\n"},
  };
  ExpectDumps(cases);
}

// Tops are counted from the highest item of the line, so raising one item pushes the others down:
// the superscript stands at 0 and "x" at 4. The line grows below as well: the subscript at 10 with
// its 13 px ends at 23, the page's height.
TEST(StyleTextTest, VerticalAlignRaisesAndLowers) {
  // A length moves the box by just that much: -4px puts "b" at 10 where "x" is at 6. With
  // text-top, "t" shares the top of its 32 px parent, while "x" stands at 13 because its ascent of
  // 13 must meet the larger font's baseline at 26. Bold text inside a superscript is not raised a
  // second time.
  const DumpCase cases[] = {
      {"x<sub>2</sub>y<sup>3</sup>", 300,
       "page 300x23\n"
       "text 0,4 8x16 line=0 \"x\"\n"
       "text 8,10 6x13 line=0 \"2\"\n"
       "text 14,4 8x16 line=0 \"y\"\n"
       "text 22,0 6x13 line=0 \"3\"\n"},
      {"x<span style='vertical-align:super'>a</span><span style='vertical-align:-4px'>b</span>",
       300,
       "page 300x26\n"
       "text 0,6 8x16 line=0 \"x\"\n"
       "text 8,0 8x16 line=0 \"a\"\n"
       "text 16,10 8x16 line=0 \"b\"\n"},
      {"x<span style='vertical-align:middle;font-size:32px'>M</span>", 300,
       "page 300x32\n"
       "text 0,7 8x16 line=0 \"x\"\n"
       "text 8,0 16x32 line=0 \"M\"\n"},
      {"x<span style='font-size:32px'>B<span "
       "style='font-size:16px;vertical-align:text-top'>t</span></span>",
       300,
       "page 300x32\n"
       "text 0,13 8x16 line=0 \"x\"\n"
       "text 8,0 16x32 line=0 \"B\"\n"
       "text 24,0 8x16 line=0 \"t\"\n"},
      {"<sup>a<b>b</b></sup>", 300,
       "page 300x20\n"
       "text 0,0 6x13 line=0 \"a\"\n"
       "text 6,0 6x13 line=0 \"b\"\n"},
      {"x<img src=pic.gif style='vertical-align:middle'>", 300,
       "page 300x30\n"
       "text 0,5 8x16 line=0 \"x\"\n"
       "picture 8,0 40x30 \"pic.gif\"\n"},
  };
  ExpectDumps(cases);
}

// Markers follow their item's text in the dump and end 8 px before it: with text at 40, "I." spans
// 16 to 32, "II." spans 8 to 32 and a bullet 28 to 32. Lettered and numbered markers carry
// line=-1, so they take no number from the lines of text.
TEST(StyleTextTest, ListMarkersFollowTheListStyle) {
  // A bullet's shape is its variant: none shown for a disc, v1 for a circle, v2 for a square. The
  // word inside is accepted but the marker still hangs outside the text. A style on one li changes
  // that item alone, even from a number to a bullet within the same ol.
  const DumpCase cases[] = {
      {"<ul style='list-style-type:square;margin:0'><li>a</ul>", 200,
       "page 200x16\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "bullet 28,7 4x4 #000000 v2\n"},
      {"<ul style='list-style:none;margin:0'><li>a<li>b</ul>", 200,
       "page 200x32\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "text 40,16 8x16 line=1 \"b\"\n"},
      {"<ol style='list-style:upper-roman inside;margin:0'><li>a<li>b</ol>", 200,
       "page 200x32\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "text 16,0 16x16 line=-1 \"I.\"\n"
       "text 40,16 8x16 line=1 \"b\"\n"
       "text 8,16 24x16 line=-1 \"II.\"\n"},
      {"<style>ul {margin:0} li.x {list-style-type:lower-latin}</style><ul><li class=x>a<li>b</ul>",
       200,
       "page 200x32\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "text 16,0 16x16 line=-1 \"a.\"\n"
       "text 40,16 8x16 line=1 \"b\"\n"
       "bullet 28,23 4x4 #000000\n"},
      {"<ol style='margin:0'><li style='list-style-type:decimal'>a<li "
       "style='list-style:circle'>b</ol>",
       200,
       "page 200x32\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "text 16,0 16x16 line=-1 \"1.\"\n"
       "text 40,16 8x16 line=1 \"b\"\n"
       "bullet 28,23 4x4 #000000 v1\n"},
  };
  ExpectDumps(cases);
}

TEST(StyleTextTest, DisplayChangesHowElementsFlow) {
  // Flex and grid containers lay their children out as plain blocks, and inline-block joins the
  // surrounding text, so "a b" is one 24 px run. A hidden row or cell leaves no gap: "c" moves up
  // to 16 or left to 8. The bullet comes from display:list-item and not from the tag, so a div can
  // gain one and an li can lose it.
  const DumpCase cases[] = {
      // A menu of list items in one line.
      {"<style>ul {margin:0;padding:0} li {display:inline}</style><ul><li>one<li>two</ul>", 300,
       "page 300x16\n"
       "text 0,0 48x16 line=0 \"onetwo\"\n"},
      {"a<span style='display:block'>b</span>c", 300,
       "page 300x48\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,16 8x16 line=1 \"b\"\n"
       "text 0,32 8x16 line=2 \"c\"\n"},
      {"<div style='display:inline'>a</div> <div style='display:inline-block'>b</div>", 300,
       "page 300x16\n"
       "text 0,0 24x16 line=0 \"a b\"\n"},
      {"<style>.f {display:flex} .g {display:grid}</style><div "
       "class=f><div>a</div><div>b</div></div><div class=g>c</div>",
       300,
       "page 300x48\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,16 8x16 line=1 \"b\"\n"
       "text 0,32 8x16 line=2 \"c\"\n"},
      {"<table cellspacing=0 cellpadding=0><tr><td>a<tr "
       "style='display:none'><td>b<tr><td>c</table>",
       300,
       "page 300x32\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,16 8x16 line=1 \"c\"\n"},
      {"<table cellspacing=0 cellpadding=0><tr><td>a<td style='display:none'>b<td>c</table>", 300,
       "page 300x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 8,0 8x16 line=1 \"c\"\n"},
      // A table made a column of blocks, as small-screen sheets do.
      {"<style>table, tr, td {display:block}</style><table><tr><td>a<td>b</table>", 300,
       "page 300x32\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,16 8x16 line=1 \"b\"\n"},
      {"<div style='display:table'><div style='display:table-cell'>a</div></div>b", 300,
       "page 300x32\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,16 8x16 line=1 \"b\"\n"},
      {"<div style='display:list-item;margin-left:40px'>a</div>", 300,
       "page 300x16\n"
       "text 40,0 8x16 line=0 \"a\"\n"
       "bullet 28,7 4x4 #000000\n"},
      {"<ul style='margin:0'><li style='display:block'>a</ul>", 300,
       "page 300x16\n"
       "text 40,0 8x16 line=0 \"a\"\n"},
      {"a<img src=pic.gif style='display:block'>b", 300,
       "page 300x62\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "picture 0,16 40x30 \"pic.gif\"\n"
       "text 0,46 8x16 line=1 \"b\"\n"},
      {"<a href=x style='display:block'>a</a><a href=y style='display:block'>b</a>", 300,
       "page 300x32\n"
       "text 0,0 8x16 line=0 \"a\" link=0\n"
       "text 0,16 8x16 line=1 \"b\" link=1\n"},
  };
  ExpectDumps(cases);
}

constexpr Color kRed{255, 0, 0};
// The colour of text that no rule has touched, so in the media and import cases black means that
// the rule did not apply.
constexpr Color kBlack{0, 0, 0};

// The expected text colour of one sheet in views 302 and 600 px wide. The limits of 400 and 500 px
// used below lie between the two, so a width condition that works gives different answers.
struct MediaCase {
  const char* sheet;
  Color at302, at600;
};

// Each sheet does nothing but turn the paragraph red, so the text's colour tells whether the
// condition held.
TEST(StyleTextTest, MediaConditionsAreAnsweredForTheViewsWidth) {
  // An em here is 16 px, so 20em is 320 px and holds at 600 only. One true part of a comma list is
  // enough. A leading not turns the whole query round, not just the medium: "not screen and
  // (max-width: 400px)" is false at 302 and true at 600.
  const MediaCase cases[] = {
      {"@media screen and (max-width: 400px) {p {color:red}}", kRed, kBlack},
      {"@media (min-width: 500px) {p {color:red}}", kBlack, kRed},
      {"@media only screen and (min-width: 20em) {p {color:red}}", kBlack, kRed},
      {"@media (width >= 500px) {p {color:red}}", kBlack, kBlack},  // no ranges yet
      {"@media (width: 302px) {p {color:red}}", kRed, kBlack},
      {"@media print, (max-width: 400px) {p {color:red}}", kRed, kBlack},
      {"@media not print {p {color:red}}", kRed, kRed},
      {"@media not screen and (max-width: 400px) {p {color:red}}", kBlack, kRed},
      {"@media print and (min-width: 1px) {p {color:red}}", kBlack, kBlack},
      {"@media screen { @media (max-width: 400px) {p {color:red}} }", kRed, kBlack},
      // What the view cannot answer does not hold, even under not.
      {"@media (hover: hover) {p {color:red}}", kBlack, kBlack},
      {"@media not all and (max-device-width: 480px) {p {color:red}}", kBlack, kBlack},
      {"@media (min-width: 50%) {p {color:red}}", kBlack, kBlack},
      {"@media (prefers-color-scheme: dark) {p {color:red}}", kBlack, kBlack},
      {"@media (prefers-color-scheme: light) {p {color:red}}", kRed, kRed},
  };
  for (const MediaCase& c : cases) {
    std::string page = std::string("<style>") + c.sheet + "</style><p>a";
    EXPECT_EQ(testing::TextPaint(Lay(page, 302)->page, "a").color, c.at302) << c.sheet;
    EXPECT_EQ(testing::TextPaint(Lay(page, 600)->page, "a").color, c.at600) << c.sheet;
  }
  // The media attribute of a style element must be answered like an at-rule, with the same limit
  // between the two widths.
  const char* attribute = "<style media='screen and (max-width: 400px)'>p {color:red}</style><p>a";
  EXPECT_EQ(testing::TextPaint(Lay(attribute, 302)->page, "a").color, kRed);
  EXPECT_EQ(testing::TextPaint(Lay(attribute, 600)->page, "a").color, kBlack);
  // Widths are the page's pixels: a 604-pixel view at 192 dots per inch is 302 of them.
  PageSettings sharp = testing::NoMargin();
  // If the view's 604 device pixels were compared directly, they would exceed 400 and the text
  // would stay black.
  sharp.dpi = 192;
  const char* narrow = "<style>@media (max-width: 400px) {p {color:red}}</style><p>a";
  EXPECT_EQ(testing::TextPaint(Lay(narrow, 604, sharp)->page, "a").color, kRed);
}

// An import counts as standing before its importer's own rules. Both .a rules are equally
// specific, so the green in main.css wins over the imported red as the later one.
TEST(StyleTextTest, ImportedSheetsComeBeforeTheSheetThatImportsThem) {
  // The keys are full paths, so an address resolved against the wrong base finds no file and
  // leaves its text black: deep.css, named in css/parts/a.css, must become css/parts/deep.css. A
  // charset rule and a comment may precede imports, but late.css follows a style rule and is
  // ignored. The sheet that imports itself must still end and apply its rule.
  const std::map<std::string, std::string> files = {
      {"css/main.css",
       "@charset \"utf-8\";\n/* parts */\n@import url(\"parts/a.css\");\n@import 'narrow.css' "
       "screen and (max-width: 400px);\n@import url(print.css) print;\n"
       ".a {color: green}\n@import url(late.css);"},
      {"css/parts/a.css", "@import url(deep.css); .a {color: red} .b {color: red}"},
      {"css/parts/deep.css", ".d {color: red}"},
      {"css/narrow.css", ".n {color: red}"},
      {"css/print.css", ".p {color: red}"},
      {"css/late.css", ".l {color: red}"},
      {"self.css", "@import 'self.css'; .s {color: red}"},
      {"top.css", ".t {color: red}"},
  };
  const char* page =
      "<link rel=stylesheet href='css/main.css'><link rel=stylesheet href=self.css>"
      "<style>@import url(top.css);</style>"
      "<p class=a>a<p class=b>b<p class=d>d<p class=n>n<p class=p>p<p class=l>l<p class=s>s"
      "<p class=t>t";
  const Color kGreen{0, 128, 0};
  struct Expected {
    const char* text;
    Color at302, at600;
  };
  for (const Expected& e :
       {Expected{"a", kGreen, kGreen}, Expected{"b", kRed, kRed}, Expected{"d", kRed, kRed},
        Expected{"n", kRed, kBlack}, Expected{"p", kBlack, kBlack}, Expected{"l", kBlack, kBlack},
        Expected{"s", kRed, kRed}, Expected{"t", kRed, kRed}}) {
    EXPECT_EQ(testing::TextPaint(LayWithSheets(page, 302, files)->page, e.text).color, e.at302)
        << e.text;
    EXPECT_EQ(testing::TextPaint(LayWithSheets(page, 600, files)->page, e.text).color, e.at600)
        << e.text;
  }
}

// The limit is 32 sheets, the page's own style element included. That leaves room for 31 imports,
// s0 to s30.
TEST(StyleTextTest, ImportsStopAtThePagesSheetCount) {
  std::string imports;
  std::map<std::string, std::string> files;
  for (int i = 0; i < 40; ++i) {
    imports += "@import 's" + std::to_string(i) + ".css';";
    files["s" + std::to_string(i) + ".css"] = ".c" + std::to_string(i) + " {color:red}";
  }
  // The classes stand on both sides of the limit: c30 is in the 31st import, the last to be read,
  // and c31 in the first to be left out.
  std::string page =
      "<style>" + imports + "</style><p class=c0>first<p class=c30>last<p class=c31>over";
  auto laid = LayWithSheets(page, 302, files);
  EXPECT_EQ(testing::TextPaint(laid->page, "first").color, kRed);
  EXPECT_EQ(testing::TextPaint(laid->page, "last").color, kRed) << "31 beside the page's own";
  EXPECT_EQ(testing::TextPaint(laid->page, "over").color, kBlack);
}

TEST(StyleTextTest, TheDoctypeChoosesQuirksOrStandards) {
  struct Case {
    const char* doctype;
    bool quirks;
  };
  // The name is compared without regard to case but must be html exactly, so html5 gives quirks.
  // For HTML 4.01 Transitional the system address decides: without it the page is in quirks, with
  // it in standards. HTML 4.0 Transitional stays in quirks even with an address.
  const Case cases[] = {
      {"", true},
      {"<!DOCTYPE html>", false},
      {"<!doctype HTML>", false},
      {"<!DOCTYPE html5>", true},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", true},
      {"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">", true},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/REC-html40/loose.dtd\">",
       true},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", true},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
       "\"http://www.w3.org/TR/html4/loose.dtd\">",
       false},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", false},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
       false},
      {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", false},
  };
  for (const Case& c : cases) {
    Document doc = Document::Parse(std::string(c.doctype) + "<p>a");
    EXPECT_EQ(doc.Quirks(), c.quirks) << c.doctype;
  }
  // The stored text begins right after the keyword, with the blank before the name kept.
  EXPECT_EQ(Document::Parse("<!DOCTYPE html>").Doctype(), u" html");
}

// Quirks keep the table from the font tag around it and drop the first block's margin at the top
// of the body and of a cell; standards do neither.
TEST(StyleTextTest, StandardsModeDrawsTablesAndMarginsAsTheStandardSays) {
  const char* page =
      "<font color=red size=5><table cellpadding=0 cellspacing=0><tr><td>cell<p>p</table></font>"
      "<p>after";
  // Default settings bring back the 8 px body margin, which is why the first cell starts at 8,8.
  auto quirks = Lay(page, 302, PageSettings{});
  auto standards = Lay(std::string("<!DOCTYPE html>") + page, 302, PageSettings{});
  // The cell's text has the default 16 px, 4 × 8 = 32 wide. "after" stands at 72: the paragraph
  // ends at 40 + 16 = 56, and only one 16 px margin follows, since the one at the bottom of the
  // cell is dropped.
  EXPECT_EQ(quirks->page.Dump(),
            "page 302x112\n"
            "text 8,8 32x16 line=0 \"cell\"\n"
            "text 8,40 8x16 line=1 \"p\"\n"
            "text 8,72 40x16 line=2 \"after\"\n");
  // Size 5 is 24 px and reaches into the table, so "cell" is 4 × 12 = 48 wide and the paragraph's
  // margin is 24: 8 + 24 + 24 = 56. The paragraph ends at 80, and its bottom margin stays inside
  // the cell, so it adds to the next one instead of collapsing: 80 + 24 + 16 = 120.
  EXPECT_EQ(standards->page.Dump(),
            "page 302x160\n"
            "text 8,8 48x24 line=0 \"cell\"\n"
            "text 8,56 12x24 line=1 \"p\"\n"
            "text 8,120 40x16 line=2 \"after\"\n");
  EXPECT_EQ(testing::TextPaint(quirks->page, "cell").color, kBlack);
  EXPECT_EQ(testing::TextPaint(standards->page, "cell").color, kRed);
  auto top = Lay("<!DOCTYPE html><h1 style='font-size:16px'>h</h1>", 302, PageSettings{});
  // The larger of the two margins counts. Added together, they would put the heading at 18.
  EXPECT_EQ(testing::Text(top->page, "h").box.top, 10) << "the heading's margin collapses with 8";
}

}  // namespace
}  // namespace kolomir::html
