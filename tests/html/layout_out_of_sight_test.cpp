// Elements that keep their room but draw nothing (visibility) and positioned elements put out of
// sight (far off the page, clipped to nothing, shrunk to a pixel). Fake font: 16 px text is 8 px
// a character and 16 px a line; no body margin; pic.gif is 40 x 30.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

// A page and its whole expected dump. There is no width here because ExpectDumps lays every page
// out 100 px wide.
struct DumpCase {
  const char* page;
  const char* dump;
};

// Compares the dump as one string, so an extra item, a missing one or a change of order fails as
// surely as a wrong position. A mismatch prints the page and the loop goes on to the next case.
void ExpectDumps(const DumpCase* begin, const DumpCase* end) {
  for (const DumpCase* c = begin; c != end; ++c) {
    auto laid = Lay(c->page, 100);
    EXPECT_EQ(laid->page.Dump(), c->dump) << c->page;
  }
}

TEST(LayoutOutOfSightTest, HiddenElementsKeepTheirRoomAndDrawNothing) {
  const DumpCase cases[] = {
      {"a<span style='visibility:hidden'>bb</span>c",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 24,0 8x16 line=0 \"c\"\n"},
      {"a<span style='visibility:collapse'>bb</span>c",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 24,0 8x16 line=0 \"c\"\n"},
      // Inherited: a descendant made visible shows again; the box's own paint stays away.
      {"<div style='visibility:hidden; background:red; border:2px solid blue'>x"
       "<b style='visibility:visible'>y</b></div>",
       "page 100x20\n"
       "text 10,2 8x16 line=0 \"y\"\n"},
      {"<ul style='visibility:hidden'><li>a</ul><ol><li style='visibility:hidden'>b</ol>",
       "page 100x64\n"},
      {"<img src=pic.gif style='visibility:hidden' border=1>b",
       "page 100x35\n"
       "text 42,19 8x16 line=0 \"b\"\n"},
      {"<div style='float:left; width:20px; background:red; visibility:hidden'>f</div>g",
       "page 100x16\n"
       "text 20,0 8x16 line=1 \"g\"\n"},
      {"<table border=1 bgcolor=red style='visibility:hidden'><tr><td>a<td bgcolor=blue "
       "style='visibility:visible'>b</table><hr style='visibility:hidden'>",
       "page 100x44\n"
       "fill 17,3 12x20 #0000ff\n"
       "border 17,3 12x20 #dfdfdf v1\n"
       "text 19,5 8x16 line=1 \"b\"\n"},
      {"<input value=ab style='visibility:hidden'>c",
       "page 100x35\n"
       "text 0,19 8x16 line=1 \"c\"\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

// The text after the element tells the outcome: at the top left corner the element took no room,
// one line lower it stayed in the flow. An offset in em counts by the font size, so -100em is 1600
// px. The 1 px box needs overflow:hidden to vanish; without it the box stays, 1 px high, and "y"
// starts at 1. Of two position declarations the later one decides, so the last div is static.
TEST(LayoutOutOfSightTest, PositionedElementsOutOfSightTakeNoRoom) {
  const DumpCase cases[] = {
      {"<a href=#m style='position:absolute; left:-9999px'>Skip</a>text",
       "page 100x16\n"
       "text 0,0 32x16 line=0 \"text\"\n"},
      {"<div style='position:fixed; top:-10000px'>x</div>y",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"y\"\n"},
      {"<div style='position:absolute; right:-100em'>x</div>y",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"y\"\n"},
      {"<span style='position:absolute; clip:rect(0 0 0 0)'>x</span>y",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"y\"\n"},
      {"<span style='position:absolute; clip:rect(1px, 1px, 1px, 1px)'>x</span>y",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"y\"\n"},
      {"<div style='position:absolute; width:1px; height:1px; overflow:hidden'>x</div>y",
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"y\"\n"},
      // Still in the flow: not positioned, not far enough, not clipped to nothing.
      {"<div style='left:-9999px'>x</div>y",
       "page 100x32\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 0,16 8x16 line=1 \"y\"\n"},
      {"<div style='position:absolute; left:-50px'>x</div>y",
       "page 100x32\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 0,16 8x16 line=1 \"y\"\n"},
      {"<div style='position:relative; left:-9999px'>x</div>y",
       "page 100x32\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 0,16 8x16 line=1 \"y\"\n"},
      {"<span style='position:absolute; clip:rect(0 50px 20px 0)'>x</span>y",
       "page 100x16\n"
       "text 0,0 16x16 line=0 \"xy\"\n"},
      {"<div style='position:absolute; width:1px; height:1px'>x</div>y",
       "page 100x17\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 0,1 8x16 line=1 \"y\"\n"},
      {"<div style='position:absolute; left:-9999px; position:static'>x</div>y",
       "page 100x32\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "text 0,16 8x16 line=1 \"y\"\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace kolomir::html
