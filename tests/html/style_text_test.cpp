// Text properties, display, media conditions, imported sheets and the doctype's mode, as the
// boxes they give: dumps on the fake font (16 px text is 8 px a character and 16 px a line, its
// ascent 13), with no body margin unless a case gives one.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;
using testing::LayWithSheets;

struct DumpCase {
  const char* page;
  int width;
  const char* dump;
};

void ExpectDumps(std::span<const DumpCase> cases) {
  for (const DumpCase& c : cases) {
    EXPECT_EQ(Lay(c.page, c.width)->page.Dump(), c.dump) << c.page;
  }
}

TEST(StyleTextTest, WhiteSpaceKeepsBlanksAndLinesAsAsked) {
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

TEST(StyleTextTest, LettersTakeTheirSpacingAndCase) {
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

TEST(StyleTextTest, VerticalAlignRaisesAndLowers) {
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

TEST(StyleTextTest, ListMarkersFollowTheListStyle) {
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

}  // namespace
}  // namespace kolomir::html
