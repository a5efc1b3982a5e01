// Boxes from styles: borders, heights, min-width, auto and percentage margins, floats as wide as
// their content, on blocks, tables and cells. Fake font: 16 px text is 8 px a character and 16 px
// a line; no body margin.
#include <gtest/gtest.h>

#include "html/page/painter.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

using testing::DumpCase;
using testing::ExpectDumps;

TEST(LayoutBoxesTest, StylesBoxesTakeTheirRoom) {
  const DumpCase cases[] = {
      {"<div style='border:2px solid red; padding:3px'>ab</div>c", 100,
       "page 100x42\n"
       "edges 0,0 100x26 #ff0000 v1 w=2,2,2,2\n"
       "text 5,5 16x16 line=0 \"ab\"\n"
       "text 0,26 8x16 line=1 \"c\"\n"},
      {"<p style='margin:0; color:blue; border-bottom:1px dashed'>ab</p>c", 100,
       "page 100x33\n"
       "edges 0,0 100x17 #0000ff v2 w=0,0,1,0\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 0,17 8x16 line=1 \"c\"\n"},
      {"<div style='border-style:solid dotted'>a</div>", 100,
       "page 100x22\n"
       "edges 0,0 100x22 #000000 v1 w=3,3,3,3\n"
       "text 3,3 8x16 line=0 \"a\"\n"},
      {"<div style='border:4px none red'>a</div><div style='border: thick double; border-left: "
       "0'>b</div>",
       100,
       "page 100x42\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "edges 0,16 100x26 #000000 v4 w=5,5,5,0\n"
       "text 0,21 8x16 line=1 \"b\"\n"},
      {"<div style='height:40px'>a</div>b<div style='min-height:5px'>c</div>d", 100,
       "page 100x88\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,40 8x16 line=1 \"b\"\n"
       "text 0,56 8x16 line=2 \"c\"\n"
       "text 0,72 8x16 line=3 \"d\"\n"},
      {"<div style='height:100px'><div style='height:50%'>a</div>b</div><div "
       "style='height:50%'>c</div>d",
       100,
       "page 100x132\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,50 8x16 line=1 \"b\"\n"
       "text 0,100 8x16 line=2 \"c\"\n"
       "text 0,116 8x16 line=3 \"d\"\n"},
      {"<div style='width:100px; margin:0 auto; background:red'>a</div>"
       "<div style='width:100px; margin-left:auto'>b</div><div style='margin-left:10%'>c</div>",
       300,
       "page 300x48\n"
       "fill 100,0 100x16 #ff0000\n"
       "text 100,0 8x16 line=0 \"a\"\n"
       "text 200,16 8x16 line=1 \"b\"\n"
       "text 30,32 8x16 line=2 \"c\"\n"},
      {"<div style='min-width:200px'>aaaa bbbb</div><div style='width:50px; min-width:80px'>cc dd "
       "ee</div>",
       100,
       "page 100x32\n"
       "text 0,0 72x16 line=0 \"aaaa bbbb\"\n"
       "text 0,16 64x16 line=1 \"cc dd ee\"\n"},
      {"<div style='float:left; background:red; border:1px solid'>ab</div>cd"
       "<div style='float:right; padding:2px'>ef gh</div>",
       100,
       "page 100x36\n"
       "fill 0,0 18x18 #ff0000\n"
       "edges 0,0 18x18 #000000 v1 w=1,1,1,1\n"
       "text 1,1 16x16 line=0 \"ab\"\n"
       "text 18,0 16x16 line=1 \"cd\"\n"
       "text 58,18 40x16 line=2 \"ef gh\"\n"},
      {"<div style='float:left'>aaaa bbbb cccc dddd</div>e", 100,
       "page 100x48\n"
       "text 0,0 72x16 line=0 \"aaaa bbbb\"\n"
       "text 0,16 72x16 line=1 \"cccc dddd\"\n"
       "text 0,32 8x16 line=2 \"e\"\n"},
      {"<style>table {border-collapse:collapse} td {border:1px solid; padding:0}</style>"
       "<table><tr><td>a<td>b<tr><td>c<td>d</table>",
       100,
       "page 100x35\n"
       "edges 0,0 10x18 #000000 v1 w=1,1,1,1\n"
       "text 1,1 8x16 line=0 \"a\"\n"
       "edges 10,0 9x18 #000000 v1 w=1,1,1,0\n"
       "text 10,1 8x16 line=1 \"b\"\n"
       "edges 0,18 10x17 #000000 v1 w=0,1,1,1\n"
       "text 1,18 8x16 line=2 \"c\"\n"
       "edges 10,18 9x17 #000000 v1 w=0,1,1,0\n"
       "text 10,18 8x16 line=3 \"d\"\n"},
      {"<table border=1 cellspacing=0 style='border:2px solid red'><tr><td>a</table>", 100,
       "page 100x24\n"
       "edges 0,0 16x24 #ff0000 v1 w=2,2,2,2\n"
       "border 2,2 12x20 #dfdfdf v1\n"
       "text 4,4 8x16 line=0 \"a\"\n"},
      {"<table style='margin:0 auto; border:1px solid' cellspacing=0 cellpadding=0><tr><td "
       "style='height:30px'>a</table>",
       100,
       "page 100x32\n"
       "edges 45,0 10x32 #000000 v1 w=1,1,1,1\n"
       "text 46,1 8x16 line=0 \"a\"\n"},
      {"<table cellspacing=0 cellpadding=0><tr><td><div style='border:3px solid; "
       "padding:1px'>ab</div></table>",
       100,
       "page 100x24\n"
       "edges 0,0 24x24 #000000 v1 w=3,3,3,3\n"
       "text 4,4 16x16 line=0 \"ab\"\n"},
      {"<ul style='margin:0; border:1px solid; background:red'><li>a</ul>", 100,
       "page 100x18\n"
       "fill 0,0 100x18 #ff0000\n"
       "edges 0,0 100x18 #000000 v1 w=1,1,1,1\n"
       "text 41,1 8x16 line=0 \"a\"\n"
       "bullet 29,8 4x4 #000000\n"},
      // A table's margins from a style; auto centres it (above).
      {"a<table style='margin:12px 0 5%' cellspacing=0 cellpadding=0><tr><td>b</table>c", 100,
       "page 100x65\n"
       "text 0,0 8x16 line=0 \"a\"\n"
       "text 0,28 8x16 line=1 \"b\"\n"
       "text 0,49 8x16 line=2 \"c\"\n"},
      // An office export's collapsed grid: each line once, the system colour read.
      {"<table border=1 cellspacing=0 cellpadding=0 style='border-collapse:collapse;border:none'>"
       "<tr><td style='border:solid windowtext 1.0pt'>a"
       "<td style='border:solid windowtext 1.0pt;border-left:none'>b</table>",
       100,
       "page 100x18\n"
       "edges 0,0 10x18 #000000 v1 w=1,1,1,1\n"
       "text 1,1 8x16 line=0 \"a\"\n"
       "edges 10,0 9x18 #000000 v1 w=1,1,1,0\n"
       "text 10,1 8x16 line=1 \"b\"\n"},
      // BORDER=1 collapsed: single solid lines, the frame's shared with the outer cells.
      {"<table border=1 cellpadding=0 style='border-collapse:collapse'><tr><td>a<td>b</table>", 100,
       "page 100x18\n"
       "edges 0,0 19x18 #000000 w=1,1,1,1\n"
       "edges 1,1 9x16 #000000 w=0,1,0,0\n"
       "text 1,1 8x16 line=0 \"a\"\n"
       "text 10,1 8x16 line=1 \"b\"\n"},
      // A border the engine cannot read leaves the cell's frame as it was.
      {"<table border=1 cellspacing=0 cellpadding=0><tr><td style='border:1px solid "
       "bogus'>a</table>",
       100,
       "page 100x20\n"
       "border 0,0 12x20 #dfdfdf\n"
       "border 1,1 10x18 #dfdfdf v1\n"
       "text 2,2 8x16 line=0 \"a\"\n"},
      {"<style>* {border:0}</style><table border=1 cellspacing=0 cellpadding=0><tr><td>a</table>",
       100,
       "page 100x16\n"
       "text 0,0 8x16 line=0 \"a\"\n"},  // a reset takes the frames away
      // A style's width and float on a table.
      {"<table style='width:50%; background:red; float:right' cellspacing=0 cellpadding=0><tr>"
       "<td>a</table>b",
       100,
       "page 100x16\n"
       "fill 50,0 50x16 #ff0000\n"
       "text 50,0 8x16 line=0 \"a\"\n"
       "text 0,0 8x16 line=1 \"b\"\n"},
      // A picture's border from a style: none for the link's, or one width for all sides.
      {"<style>img {border:0}</style><a href=x><img src=p.gif width=10 height=10></a>"
       "<img src=p.gif width=10 height=10 style='border:1px solid'>",
       100,
       "page 100x16\n"
       "picture 0,3 10x10 \"p.gif\" broken link=0\n"
       "border 10,1 12x12 #000000 v2\n"
       "picture 11,2 10x10 \"p.gif\" broken\n"},
      // A style's float on inline elements and pictures.
      {"<span style='float:right; background:red'>v3</span><p style='margin:0'>Title</p>"
       "<img src=p.gif width=10 height=10 style='float:right'>ab",
       100,
       "page 100x32\n"
       "fill 84,0 16x16 #ff0000\n"
       "text 84,0 16x16 line=0 \"v3\"\n"
       "text 0,0 40x16 line=1 \"Title\"\n"
       "picture 90,16 10x10 \"p.gif\" broken\n"
       "text 0,16 16x16 line=2 \"ab\"\n"},
      // box-sizing: the width and height take in the padding and border.
      {"<style>* {box-sizing:border-box}</style><div style='width:50px; height:30px; padding:4px;"
       " border:1px solid; float:left'>a</div><div style='width:50%; padding:0 10px'>b</div>",
       100,
       "page 100x46\n"
       "edges 0,0 50x30 #000000 v1 w=1,1,1,1\n"
       "text 5,5 8x16 line=0 \"a\"\n"
       "text 10,30 8x16 line=1 \"b\"\n"},  // no room beside the float in its 30 px
  };
  ExpectDumps(cases);
}

// A block with overflow other than visible, or positioned absolute or fixed, holds the floats
// inside it: its background takes them in and what follows starts below them. Without, the
// floats hang out of a block of no height (a dark menu bar of floated items loses its colour).
TEST(LayoutBoxesTest, OwnFormattingContextHoldsItsFloats) {
  const DumpCase cases[] = {
      {"<div style='overflow:hidden; background:red'><span style='float:left'>ab</span></div>c",
       100,
       "page 100x32\n"
       "fill 0,0 100x16 #ff0000\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 0,16 8x16 line=1 \"c\"\n"},
      {"<div style='position:fixed; background:red; padding-bottom:2px'>"
       "<div style='float:left'>ab</div><div style='float:left'>cd</div></div><p "
       "style='margin:0'>e</p>",
       100,
       "page 100x34\n"
       "fill 0,0 100x18 #ff0000\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 16,0 16x16 line=1 \"cd\"\n"
       "text 0,18 8x16 line=2 \"e\"\n"},
      // overflow:visible and position:relative keep the floats hanging out.
      {"<div style='overflow:auto; overflow:visible; position:relative; background:red'>"
       "<span style='float:left'>ab</span></div>c",
       100,
       "page 100x16\n"
       "fill 0,0 100x0 #ff0000\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 16,0 8x16 line=1 \"c\"\n"},
      // A float beside the block from outside it does not make it taller.
      {"<div style='float:left; height:40px'>ab</div><div style='overflow:hidden'>cd</div>e",
       100,
       "page 100x40\n"
       "text 0,0 16x16 line=0 \"ab\"\n"
       "text 16,0 16x16 line=1 \"cd\"\n"
       "text 16,16 8x16 line=2 \"e\"\n"},
  };
  ExpectDumps(cases);
}

// What each way of writing a border leaves: the widths of the sides and the colour drawn.
TEST(LayoutBoxesTest, BorderDeclarationsAsPagesWriteThem) {
  struct Case {
    const char* style;
    const char* edges;  // the edges item's colour, style and widths; "" none
  };
  const Case cases[] = {
      {"border:1px solid #ccc", "#cccccc v1 w=1,1,1,1"},
      {"border:dashed 2px green", "#008000 v2 w=2,2,2,2"},
      {"border:thin dotted; border-top-width:medium", "#000000 v3 w=3,1,1,1"},
      {"border-width:1px 2px 3px; border-style:solid", "#000000 v1 w=1,2,3,2"},
      {"border-width:1px 2px 3px 4px; border-style:solid; border-color:blue red",
       "#0000ff v1 w=1,2,3,4"},
      {"border-bottom:1px solid red; border-left:2px solid", "#000000 v1 w=0,0,1,2"},
      {"border-left-style:solid; border-left-width:thick; border-left-color:red",
       "#ff0000 v1 w=0,0,0,5"},
      {"border-color:red; border:1px solid", "#000000 v1 w=1,1,1,1"},  // the shorthand resets
      {"border:1px solid red; border:1px solid bogus", "#ff0000 v1 w=1,1,1,1"},  // kept
      {"border:1px solid red; border-style:hidden", ""},
      {"border:0", ""},
      {"border:2px solid; border-right:none", "#000000 v1 w=2,0,2,2"},
      {"border:1px inset red", "#ff0000 v7 w=1,1,1,1"},
      {"border:300px solid", "#000000 v1 w=255,255,255,255"},  // bounded
      {"border:-2px solid", ""},                               // unreadable: ignored
      {"border:1em solid", "#000000 v1 w=16,16,16,16"},
  };
  for (const Case& c : cases) {
    auto laid = Lay(std::string("<div style='") + c.style + "'>a</div>", 100);
    std::string dump = laid->page.Dump();
    size_t at = dump.find("edges ");
    std::string edges;
    if (at != std::string::npos) {
      size_t colour = dump.find('#', at);
      edges = dump.substr(colour, dump.find('\n', at) - colour);
    }
    EXPECT_EQ(edges, c.edges) << c.style;
  }
}

class FillRecorder : public Painter {
 public:
  std::vector<std::pair<Rect, Color>> fills;
  void FillRect(const Rect& b, Color c) override { fills.push_back({b, c}); }
  void DrawText(int, int, FontId, Color, std::u16string_view) override {}
  void DrawPicture(const Rect&, const std::string&) override {}
  void DrawMissingPicture(const Rect&, FontId, Color, std::u16string_view) override {}
  void DrawFrame(const Rect&, int, Color, Color) override {}
  void DrawBullet(const Rect&, int, Color) override {}
  void DrawControl(const Rect&, ControlLook, int) override {}
};

// The painter draws each style from filled rectangles: dashes and dots along the side, two
// lines for double, the shaded sides of inset and outset darker.
TEST(LayoutBoxesTest, BorderStylesArePaintedAsRectangles) {
  constexpr Color kRed{255, 0, 0}, kDarkRed{153, 0, 0};
  struct Case {
    int style;
    uint32_t edges;
    std::vector<std::pair<Rect, Color>> fills;
  };
  const Rect box{0, 0, 20, 10};
  const Case cases[] = {
      {1, 0x00010000, {{{0, 9, 20, 10}, kRed}}},  // solid bottom only
      {2,
       0x00000001,
       {{{0, 0, 3, 1}, kRed},
        {{6, 0, 9, 1}, kRed},
        {{12, 0, 15, 1}, kRed},
        {{18, 0, 20, 1}, kRed}}},  // dashed: three times as long as thick
      {3, 0x02000000, {{{0, 0, 2, 2}, kRed}, {{0, 4, 2, 6}, kRed}, {{0, 8, 2, 10}, kRed}}},
      {4, 0x00000004, {{{0, 0, 20, 1}, kRed}, {{0, 3, 20, 4}, kRed}}},  // double, 4 px
      {4, 0x00000002, {{{0, 0, 20, 2}, kRed}}},  // too thin for two lines: solid
      {7,
       0x01010101,
       {{{0, 0, 20, 1}, kDarkRed},
        {{19, 1, 20, 9}, kRed},
        {{0, 9, 20, 10}, kRed},
        {{0, 1, 1, 9}, kDarkRed}}},  // inset: sunken
      {8, 0x00010001, {{{0, 0, 20, 1}, kRed}, {{0, 9, 20, 10}, kDarkRed}}},
  };
  for (const Case& c : cases) {
    FillRecorder painter;
    PaintEdges(box, c.edges, c.style, kRed, Rect{0, 0, 100, 100}, painter);
    ASSERT_EQ(painter.fills.size(), c.fills.size()) << c.style;
    for (size_t i = 0; i < c.fills.size(); ++i) {
      EXPECT_EQ(painter.fills[i].first, c.fills[i].first) << c.style << " " << i;
      EXPECT_EQ(painter.fills[i].second, c.fills[i].second) << c.style << " " << i;
    }
  }
  // Double: two frames whose corners meet.
  FillRecorder framed;
  PaintEdges(Rect{0, 0, 20, 20}, 0x06060606, 4, kRed, Rect{0, 0, 100, 100}, framed);
  const Rect frames[] = {{0, 0, 20, 2}, {18, 2, 20, 18}, {0, 18, 20, 20}, {0, 2, 2, 18},
                         {4, 4, 16, 6}, {14, 6, 16, 14}, {4, 14, 16, 16}, {4, 6, 6, 14}};
  ASSERT_EQ(framed.fills.size(), std::size(frames));
  for (size_t i = 0; i < std::size(frames); ++i) EXPECT_EQ(framed.fills[i].first, frames[i]) << i;
  // A long dashed side costs what shows of it, and the dashes stay where they are when scrolled.
  FillRecorder tall;
  PaintEdges(Rect{0, 0, 10, 100000}, 0x01000000, 2, kRed, Rect{0, 50000, 10, 50020}, tall);
  ASSERT_EQ(tall.fills.size(), 4u);
  EXPECT_EQ(tall.fills[0].first, (Rect{0, 49998, 1, 50001}));
  EXPECT_EQ(tall.fills[3].first, (Rect{0, 50016, 1, 50019}));
}

}  // namespace
}  // namespace kolomir::html
