// Background pictures from styles: one tile placed in the element's box for the painter to
// repeat, on blocks, floats, tables, cells and the page. Fake font: 16 px text is 8 px a
// character and 16 px a line; no body margin; pic.gif is 40 x 30.
#include <gtest/gtest.h>

#include "html/page/painter.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

using testing::DumpCase;
using testing::ExpectDumps;

TEST(LayoutBackdropsTest, PicturesTakeTheirPlaceInTheBox) {
  const DumpCase cases[] = {
      // The shorthand: colour under the picture, which repeats across from the top left.
      {"<div style='background:#f3f3f3 url(pic.gif) repeat-x; height:50px'>a</div>", 100,
       "page 100x50\n"
       "fill 0,0 100x50 #f3f3f3\n"
       "tiles 0,0 100x50 \"pic.gif\" tile=0,0 40x30 repeat=1\n"
       "text 0,0 8x16 line=0 \"a\"\n"},
      // Keywords, percentages and pixels; one value centres the other axis.
      {"<div style='background-image:url(\"pic.gif\"); background-repeat:no-repeat; "
       "background-position:right bottom; height:50px'>a</div>"
       "<div style='background:url(pic.gif) no-repeat 100% 0; height:40px'>b</div>"
       "<div style='background:url(pic.gif) repeat-y 5px 10px; height:40px'>c</div>"
       "<div style='background:url(pic.gif) no-repeat center; height:40px'>d</div>"
       "<div style='background:url(pic.gif) no-repeat top left'>e</div>",
       100,
       "page 100x186\n"
       "tiles 0,0 100x50 \"pic.gif\" tile=60,20 40x30 repeat=0\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "tiles 0,50 100x40 \"pic.gif\" tile=60,50 40x30 repeat=0\n"
       "text 0,50 8x16 line=1 \"b\"\n"
       "tiles 0,90 100x40 \"pic.gif\" tile=5,100 40x30 repeat=2\n"
       "text 0,90 8x16 line=2 \"c\"\n"
       "tiles 0,130 100x40 \"pic.gif\" tile=30,135 40x30 repeat=0\n"
       "text 0,130 8x16 line=3 \"d\"\n"
       "tiles 0,170 100x16 \"pic.gif\" tile=0,170 40x30 repeat=0\n"
       "text 0,170 8x16 line=4 \"e\"\n"},
      // A picture that cannot be read is as if none were given: the colour stays. The
      // shorthand forgets a picture given before it; none removes one.
      {"<style>div {background-image:url(pic.gif)} .a {background:#00f} .b "
       "{background-image:none}</style>"
       "<div style='background:red url(missing.gif)'>a</div><div class=a>b</div>"
       "<div class=b>c</div>",
       100,
       "page 100x48\n"
       "fill 0,0 100x16 #ff0000\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "fill 0,16 100x16 #0000ff\n"
       "text 0,16 8x16 line=1 \"b\"\n"
       "text 0,32 8x16 line=2 \"c\"\n"},
      // Painted within the border box, under the border.
      {"<div style='border:2px solid; padding:3px; background:url(pic.gif)'>a</div>", 100,
       "page 100x26\n"
       "tiles 0,0 100x26 \"pic.gif\" tile=0,0 40x30 repeat=3\n"
       "edges 0,0 100x26 #000000 v1 w=2,2,2,2\n"
       "text 5,5 8x16 line=0 \"a\"\n"},
      // Floats, tables and cells.
      {"<div style='float:left; width:50px; background:url(pic.gif) no-repeat right'>a</div>"
       "<table cellspacing=0 cellpadding=0 style='background:url(pic.gif) repeat-x'>"
       "<tr><td style='background:url(pic.gif) no-repeat 0 100%'>bb</td></tr></table>",
       200,
       "page 200x16\n"
       "tiles 0,0 50x16 \"pic.gif\" tile=10,-7 40x30 repeat=0\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "tiles 50,0 16x16 \"pic.gif\" tile=50,0 40x30 repeat=1\n"
       "tiles 50,0 16x16 \"pic.gif\" tile=50,-14 40x30 repeat=0\n"
       "text 50,0 16x16 line=1 \"bb\"\n"},
  };
  ExpectDumps(cases);
}

// The body's picture covers the page from its top left corner; a sheet in a folder names its
// pictures from there, the page from its own.
TEST(LayoutBackdropsTest, PagePictureAndSheetFolders) {
  const struct {
    const char* page;
    const char* sheet;
    Rect tile;
    int repeat;
    const char* picture;
  } cases[] = {
      {"<body style='background:#f3f3f3 url(pic.gif) repeat-x'>a", "", {0, 0, 40, 30}, 1,
       "pic.gif"},
      {"<body background=pic.gif>a", "", {0, 0, 40, 30}, 3, "pic.gif"},
      {"<body background=missing.gif>a", "", {}, 3, "missing.gif"},
      {"<link rel=stylesheet href=css/s.css>a", "body {background:url(bg.gif) no-repeat right top}",
       {90, 0, 100, 8}, 0, "css/bg.gif"},
      {"<link rel=stylesheet href=css/s.css>a", "@import url(t.css); body {color:red}",
       {0, 0, 10, 8}, 3, "css/bg.gif"},
  };
  for (const auto& c : cases) {
    auto laid = testing::LayWithSheets(
        c.page, 100, {{"css/s.css", c.sheet}, {"css/t.css", "body {background:url('bg.gif')}"}});
    EXPECT_EQ(laid->page.BackgroundTile(), c.tile) << c.page << c.sheet;
    EXPECT_EQ(laid->page.BackgroundRepeat(), c.repeat) << c.page << c.sheet;
    EXPECT_EQ(laid->page.BackgroundPicture(), c.picture) << c.page << c.sheet;
  }
}

}  // namespace
}  // namespace kolomir::html
