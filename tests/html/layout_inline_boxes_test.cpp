// Boxes of inline elements and rules: margin and padding on an inline element's sides, a rule's
// height, border and background from a style, a picture's style size. Fake font: 16 px text is
// 8 px a character and 16 px a line; no body margin; pic.gif is 40 x 30.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

using testing::DumpCase;
using testing::ExpectDumps;

TEST(LayoutInlineBoxesTest, SidesOfInlineElementsTakeRoom) {
  const DumpCase cases[] = {
      // Margin outside, padding inside the background, around all the element's pieces.
      {"x<span style='padding:0 4px; margin:0 2px; background:red'>ab cd</span>y", 100,
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"x\"\n"
       "fill 10,0 4x16 #ff0000\n"
       "fill 14,0 16x16 #ff0000\n"
       "text 14,0 16x16 line=0 \"ab\"\n"
       "fill 30,0 8x16 #ff0000\n"
       "text 30,0 8x16 line=0 \" \"\n"
       "fill 38,0 16x16 #ff0000\n"
       "text 38,0 16x16 line=0 \"cd\"\n"
       "fill 54,0 4x16 #ff0000\n"
       "text 60,0 8x16 line=0 \"y\"\n"},
      // A menu of list items made inline, links padded; nested elements close innermost first.
      {"<ul style='margin:0; padding:0'><li style='display:inline; margin-right:10px'>a</li>"
       "<li style='display:inline; margin-right:10px'><a href=x style='padding:0 8px'>b</a></li>"
       "<li style='display:inline'><b style='margin-left:3px'><i style='padding-left:5px'>c</i>"
       "</b></li></ul>",
       200,
       "page 200x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 26,0 8x16 line=0 \"b\" link=0\n"
       "text 60,0 8x16 line=0 \"c\"\n"},
      // The gap stays with its word when the line breaks.
      {"aaaa <span style='padding-left:20px'>bbbb</span>", 60,
       "page 60x32\n"
       "text 0,0 32x16 line=0 \"aaaa\"\n"
       "text 20,16 32x16 line=1 \"bbbb\"\n"},
      // An empty element keeps its room.
      {"a<span style='margin-left:6px; margin-right:4px'></span>b", 100,
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 18,0 8x16 line=0 \"b\"\n"},
  };
  ExpectDumps(cases);
}

TEST(LayoutInlineBoxesTest, RulesAndPicturesTakeTheirStyleSize) {
  const DumpCase cases[] = {
      // A height is inside the 3D frame; a style's border or background replace the frame, and
      // the rule is then a box whose margins meet those around it.
      {"<hr style='height:2px'>", 100,
       "page 100x12\n"
       "rule 0,0 100x4 #808080 v1\n"},
      {"<hr style='height:6px; border:0; background:red'><hr style='border:0'>"
       "<hr style='border:0; border-top:1px dashed red; height:3px'>",
       100,
       "page 100x26\n"
       "fill 0,0 100x6 #ff0000\n"
       "edges 0,14 100x4 #ff0000 v2 w=1,0,0,0\n"},
      // A picture with both sizes keeps them in a narrower view (the page scrolls); a width in
      // percent fits the view.
      {"<div style='text-align:center'><img src=pic.gif style='border:0; width:508px; "
       "height:210px'></div><img src=pic.gif style='width:100%'>",
       302,
       "page 508x442\n"
       "picture 0,0 508x210 \"pic.gif\"\n"
       "picture 0,213 302x226 \"pic.gif\"\n"},
      {"<img src=pic.gif style='height:60px'>", 302,
       "page 302x63\n"
       "picture 0,0 80x60 \"pic.gif\"\n"},
  };
  ExpectDumps(cases);
}

}  // namespace
}  // namespace kolomir::html
