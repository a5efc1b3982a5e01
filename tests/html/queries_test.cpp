// What the view asks while the user points, clicks and selects, and what it is asked to paint.
#include <gtest/gtest.h>

#include "html/page/painter.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Lay;
using testing::Text;

// Lays out small pages at a fixed width with Lay and asks the resulting Page what lies under a
// point, what text and boxes a selection covers, and which items meet a rectangle. Painting is
// checked by handing PaintPage a RecordingPainter, which turns the calls into strings that can be
// compared in order. Small pages have their answers written out by hand; for large ones a plain
// scan over Items() gives the expected answer. The hand-written numbers rest on the test font
// metrics, where a character is 8 px wide and a line of text 16 px high.
TEST(QueriesTest, LinkUnderAPoint) {
  auto laid = Lay("<a href=\"x.htm#a\">link</a> text <a href=RUN!:setup.exe>run it</a>", 96);
  const Page& page = laid->page;
  ASSERT_EQ(page.Links().size(), 2u);
  EXPECT_EQ(page.Links()[0], "x.htm#a");
  EXPECT_EQ(page.Links()[1], "RUN!:setup.exe");
  EXPECT_EQ(page.LinkAt({4, 8}), 0);
  // Boxes leave out their right and bottom edges: the four letters of "link" cover x from 0 to 31,
  // so 31 hits and 32 does not.
  EXPECT_EQ(page.LinkAt({31, 15}), 0);
  EXPECT_EQ(page.LinkAt({32, 8}), -1) << "the blank after the link is not part of it";
  EXPECT_EQ(page.LinkAt({60, 8}), -1);
  EXPECT_EQ(page.LinkAt({4, 24}), 1) << "a link wrapped to the next line";
  EXPECT_EQ(page.LinkAt({4, -1}), -1);
  EXPECT_EQ(page.LinkAt({4, 10000}), -1);
  // "link text run" would need 13 characters, 104 px, and the page has 96, so the break falls
  // before "run". The whole second link then stands on one line and has a single box.
  EXPECT_EQ(page.LinkBoxes(1).size(), 1u);
}

TEST(QueriesTest, SelectionFollowsTheTextWithLineBreaks) {
  // At 60 px seven characters fit, 56 px, which gives the lines "aaa bbb" and "ccc ddd" and then
  // the paragraph "eee".
  auto laid = Lay("aaa bbb ccc ddd<p>eee</p>", 60);
  const Page& page = laid->page;
  FakeFontMetrics& m = laid->metrics;
  // A point goes to the nearer gap between characters. 12 px is halfway through the second letter
  // and counts as past it, offset 2; 14 px on the second line also gives offset 2.
  TextPosition inFirst = page.PositionAt({12, 5}, m);
  TextPosition inSecond = page.PositionAt({14, 20}, m);
  EXPECT_EQ(inFirst.offset, 2);
  EXPECT_EQ(page.SelectedText(inFirst, inSecond), u"a bbb\r\ncc");
  // The ends may come in either order, as when the user drags backwards.
  EXPECT_EQ(page.SelectedText(inSecond, inFirst), u"a bbb\r\ncc");
  EXPECT_EQ(page.SelectedText(inFirst, inFirst), u"");
  // Beside a line: its nearest end; between paragraphs: the start of the next line.
  EXPECT_EQ(page.SelectedText(page.PositionAt({-5, 20}, m), page.PositionAt({500, 20}, m)),
            u"ccc ddd");
  TextPosition gap = page.PositionAt({0, 40}, m);
  EXPECT_EQ(page.SelectedText(gap, page.PositionAt({500, 1000}, m)), u"eee");
  EXPECT_EQ(page.SelectedText(page.PositionAt({0, 0}, m), page.PositionAt({500, 1000}, m)),
            u"aaa bbb\r\nccc ddd\r\neee");
  auto boxes = page.SelectionBoxes(inFirst, inSecond, m);
  ASSERT_EQ(boxes.size(), 2u);
  // The first box runs from offset 2, 16 px, to the end of the text at 56 px, not to the page's
  // edge at 60.
  EXPECT_EQ(boxes[0], (Rect{16, 0, 56, 16}));
  EXPECT_EQ(boxes[1], (Rect{0, 16, 16, 32}));
  // A page without text has no position to give, so callers must check Valid().
  EXPECT_FALSE(Lay("", 60)->page.PositionAt({0, 0}, m).Valid());
}

TEST(QueriesTest, SelectionKeepsTableCellsApart) {
  auto laid = Lay("<table><tr><td>ab<td>cd</table>", 200);
  const Page& page = laid->page;
  // The two points lie at the page's corner and far beyond its end, so the selection takes in
  // everything. Both cells stand on one row, and without the line break between them the text
  // would run together as "abcd".
  EXPECT_EQ(page.SelectedText(page.PositionAt({0, 0}, laid->metrics),
                              page.PositionAt({500, 500}, laid->metrics)),
            u"ab\r\ncd");
}

// Writes down each call as a line of text, in the order made. Colours and fonts are left out, so a
// comparison covers order, geometry, text and picture names only.
class RecordingPainter : public Painter {
 public:
  std::vector<std::string> calls;
  void FillRect(const Rect& b, Color) override { Log("fill", b); }
  void DrawText(int x, int baseline, FontId, Color, std::u16string_view text) override {
    // Copies UTF-16 units into chars one by one, which keeps only ASCII text readable. Pages
    // painted through this class should stick to it.
    calls.push_back("text " + std::to_string(x) + "," + std::to_string(baseline) + " " +
                    std::string(text.begin(), text.end()));
  }
  void DrawPicture(const Rect& b, const std::string& name) override { Log("picture " + name, b); }
  void DrawMissingPicture(const Rect& b, FontId, Color, std::u16string_view alt) override {
    Log("missing \"" + std::string(alt.begin(), alt.end()) + "\"", b);
  }
  void DrawFrame(const Rect& b, int width, Color, Color) override {
    Log("frame " + std::to_string(width), b);
  }
  void DrawBullet(const Rect& b, int, Color) override { Log("bullet", b); }
  void DrawControl(const Rect& b, ControlLook look, int sides) override {
    Log("control " + std::to_string(static_cast<int>(look)) + "/" + std::to_string(sides), b);
  }

 private:
  // The four numbers are the edges left, top, right and bottom, not a width and height.
  void Log(const std::string& what, const Rect& b) {
    calls.push_back(what + " " + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
                    std::to_string(b.right) + "," + std::to_string(b.bottom));
  }
};

TEST(QueriesTest, PaintingDrawsOnlyWhatMeetsTheClipShiftedByTheScroll) {
  auto laid = Lay("a<br>b<br><img src=pic.gif><br><img src=gone.gif>", 100);
  RecordingPainter painter;
  // The clip is in page coordinates and the scroll is taken off afterwards. Line "a" ends at 16,
  // where the clip begins, and is left out; "b" has its baseline at 29 on the page and is drawn at
  // 13. The picture at 32 to 62 reaches past the clip's end at 60 but is still drawn with its
  // whole box, now 16 to 46.
  PaintPage(laid->page, painter, Rect{0, 16, 100, 60}, 16);
  std::vector<std::string> expected = {"text 0,13 b", "picture pic.gif 0,16,40,46"};
  EXPECT_EQ(painter.calls, expected);
  RecordingPainter all;
  PaintPage(laid->page, all, Rect{0, 0, 100, 1000}, 0);
  EXPECT_EQ(all.calls.back(), "missing \"\" 0,65,16,81");
}

// Painting takes its items from an index by height on the page; it must find exactly what a
// scan of every item finds, tall boxes and boxes across the index's bands included.
TEST(QueriesTest, ItemsMeetingABoxAreWhatAFullScanFindsInPaintingOrder) {
  std::string html;
  for (int i = 0; i < 200; ++i) html += "<p>text <a href=x>link</a> more text";
  html += "<table bgcolor=red border=2 cellpadding=9><tr><td>";
  for (int i = 0; i < 400; ++i) html += "line<br>";
  html += "</table><hr size=90><img src=pic.gif align=left><ul><li>end</ul>";
  auto laid = Lay(html, 300);
  const Page& page = laid->page;
  const int h = page.Height();
  // The 400 lines make the table about 6400 px high and little follows it, so this strip lies well
  // inside, far from the table's edges.
  const Rect tableMiddle{0, h - 3000, 300, h - 2900};
  // Among the clips are some of no height, one wholly left of the page, some reaching past its top
  // or end, and one a single pixel high at 64, a band's edge.
  const Rect clips[] = {
      {0, -50, 300, 10}, {0, 60, 300, 70},      {0, 63, 300, 65},     {0, 64, 300, 65},
      {0, 10, 300, 10},  {0, 64, 300, 64},      {-100, 0, -1, 50000}, {0, h - 5, 300, h + 99},
      {0, 0, 300, h},    {100, 900, 140, 3000}, tableMiddle,
  };
  for (const Rect& clip : clips) {
    std::vector<int> scanned;
    for (size_t i = 0; i < page.Items().size(); ++i) {
      if (page.Items()[i].box.Intersects(clip)) scanned.push_back(static_cast<int>(i));
    }
    // Comparing whole vectors checks the order too, and that an item spanning several bands is
    // returned once.
    EXPECT_EQ(page.ItemsMeeting(clip), scanned) << clip.top << ".." << clip.bottom;
  }
  bool tallSeen = false;
  for (int i : page.ItemsMeeting(tableMiddle)) tallSeen |= page.Items()[i].box.Height() > 4000;
  EXPECT_TRUE(tallSeen) << "the table's background and frame are painted in its middle";
}

// The index keeps items of no height that stand on a band's edge, and items taller than many
// bands at a coarser level: every query still finds what a scan finds. Rows of 16 px make band
// edges (every 64 px) fall between lines; the cells' frames and a link in a picture span up to
// 70,000 px, beyond what one band level lists.
TEST(QueriesTest, ItemsOfNoHeightOnBandEdgesAndVeryTallItemsAreFound) {
  // Four empty lines of 16 px put the red div at 64, and the four lines of x below put the blue
  // one at 128. Neither has content, so both fills have no height.
  std::string html = "<br><br><br><br><div style='background-color:red'></div>";
  for (int i = 0; i < 4; ++i) html += "x<br>";
  html += "<div style='background-color:blue'></div><table border=1 cellspacing=0><tr>";
  for (int c = 0; c < 40; ++c) html += "<td>" + std::string(c % 4 == 0 ? "<a href=c>c</a>" : "c");
  html += "<td>";
  for (int i = 0; i < 4400; ++i) html += "line<br>";
  html += "</table><a href=end><img src=pic.gif height=0 width=9></a>";
  auto laid = Lay(html, 2000);
  const Page& page = laid->page;
  const int h = page.Height();
  // 4400 lines of 16 px make 70,400 px. This and the two counts below guard the layout the test
  // depends on; if it changed, the comparisons could pass without meeting a flat or very tall
  // item.
  ASSERT_GT(h, 70000);
  int flat = 0, tall = 0;
  for (const DisplayItem& item : page.Items()) {
    flat += item.box.Height() == 0 && item.box.top % 64 == 0;
    tall += item.box.Height() > 65536;
  }
  ASSERT_GE(flat, 2) << "fills of no height at 64 and 128";
  ASSERT_GE(tall, 40) << "the cells' frames";
  std::vector<Rect> clips = {{0, 60, 2000, 70},
                             {0, 64, 2000, 65},
                             {0, 100, 2000, 140},
                             {0, h - 40, 2000, h + 10},
                             {0, 0, 2000, h}};
  // Two-pixel strips across multiples of 64, so that items on both sides of an edge are wanted at
  // once.
  for (int y : {0, 64, 128, 2048, 4096, 65536, h / 2}) clips.push_back({0, y - 1, 2000, y + 1});
  for (const Rect& clip : clips) {
    std::vector<int> scanned;
    for (size_t i = 0; i < page.Items().size(); ++i) {
      if (page.Items()[i].box.Intersects(clip)) scanned.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(page.ItemsMeeting(clip), scanned) << clip.top << ".." << clip.bottom;
  }
  for (Point p : {Point{5, 20}, Point{5, h / 2}, Point{5, h - 20}, Point{300, 40000}}) {
    // There is no break on a hit: the last item in painting order wins, which is the one on top.
    int link = -1;
    for (const DisplayItem& item : page.Items()) {
      if (page.LinkOf(item) >= 0 && item.box.Contains(p)) link = page.LinkOf(item);
    }
    EXPECT_EQ(page.LinkAt(p), link) << p.x << "," << p.y;
  }
}

// The ALT text goes to the painter only for pictures that cannot be shown, blanks collapsed.
TEST(QueriesTest, AMissingPictureIsPaintedWithItsAltText) {
  auto laid =
      Lay("<img src=pic.gif alt=Shown><img src=gone.gif alt=\"  Logo\n  firmy \" "
          "width=80 height=20>",
          300);
  RecordingPainter painter;
  PaintPage(laid->page, painter, Rect{0, 0, 300, 100}, 0);
  // The second picture starts at 40, where the first ends, and is 20 px high. Both stand on the
  // same baseline at 30, so its top is at 10.
  std::vector<std::string> expected = {"picture pic.gif 0,0,40,30",
                                       "missing \"Logo firmy\" 40,10,120,30"};
  EXPECT_EQ(painter.calls, expected);
}

}  // namespace
}  // namespace kolomir::html
