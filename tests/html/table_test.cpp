// Table layout on the fake font (8 px a character, 16 px a line).
#include <gtest/gtest.h>

#include "html/layout/table_grid.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Items;
using testing::Lay;
using testing::Text;

// Checks table layout by laying out small HTML strings at a given page width and comparing the
// resulting display items with pixel positions worked out by hand. Column starts come first, then
// row heights, borders and fills, nesting, floating and overflow; one test calls the column
// arithmetic directly, without a page. The tag below is left open on purpose: each use appends
// further attributes or just the closing ">".
constexpr const char* kBare = "<table cellspacing=0 cellpadding=0";

struct ColumnCase {
  const char* name;
  std::string page;
  int pageWidth;
  const char* secondCell;
  int expectedLeft;  // where the second column starts
};

TEST(TableTest, ColumnWidths) {
  const std::string bare = kBare;
  // The narrow page has minimums 16 and 8, so 36 of its 60 px are spare; the columns lack 72 and
  // 16, and the first gets 16 + 36 * 72 / 88 = 45, rounded down. In the colspan case the 48 px of
  // "cccccc" split evenly over two 8 px columns, giving 24.
  const ColumnCase cases[] = {
      // Room to spare: widths in proportion to the widest content (8 : 24 of 100).
      {"proportional to content", bare + " width=100><tr><td>a<td>bbb</table>", 200, "bbb", 25},
      // Too narrow: each column gets its narrowest, the rest in proportion to what it lacks.
      {"narrow page", bare + "><tr><td>aa bb cc dd<td>b e</table>", 60, "b", 45},
      {"auto width shrinks to content", bare + "><tr><td>aa<td>bb</table>", 300, "bb", 16},
      {"percentage width", bare + " width=200><tr><td width=25%>a<td>b</table>", 300, "b", 50},
      {"fixed width", bare + " width=200><tr><td width=120>a<td>b</table>", 300, "b", 120},
      {"fixed width never below content", bare + "><tr><td width=8>aaaa<td>b</table>", 300, "b",
       32},
      {"table percentage of the page", bare + " width=50%><tr><td>a<td width=50%>b</table>", 400,
       "b", 100},
      {"colspan widens the columns it covers",
       bare + "><tr><td>a<td>b<tr><td colspan=2>cccccc</table>", 300, "b", 24},
  };
  for (const ColumnCase& c : cases) {
    auto laid = Lay(c.page, c.pageWidth);
    const DisplayItem* item = FindText(laid->page, c.secondCell);
    // Fatal, because the next line dereferences the item; the remaining cases are then skipped.
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(item->box.left, c.expectedLeft) << c.name;
  }
}

TEST(TableTest, ColumnSumsOfAThousandHugeColumnsDoNotOverflow) {
  ColumnLimits limits;
  // 3000 columns of 1,000,000 add up to 3,000,000,000, past the largest 32-bit int, so a plain int
  // sum would not pass the checks below.
  limits.min.assign(3000, 1000000);
  limits.max.assign(3000, 1000000);
  limits.fixed.assign(3000, 0);
  limits.percent.assign(3000, 0);
  EXPECT_GE(limits.SumMin(), kMaxPageY);
  EXPECT_GE(limits.SumMax(), kMaxPageY);
  // Minimums win over the available 300 px: no column is squeezed.
  for (int width : DistributeColumns(limits, 300)) ASSERT_EQ(width, 1000000);
}

TEST(TableTest, RowspanMakesRowsTallEnoughAndCellsCentreVertically) {
  auto laid = Lay(std::string(kBare) +
                      "><tr><td rowspan=2>a<br>b<br>c<td>x<tr><td>y<tr><td colspan=2>zzzz"
                      "<tr><td valign=top height=40>t<td valign=bottom>u</table>",
                  300);
  // A missing text is recorded as a failure but yields the origin, so the other positions are
  // still checked. ASSERT_NE cannot be used in a lambda that returns a value.
  auto at = [&](const char* text) {
    const DisplayItem* item = FindText(laid->page, text);
    EXPECT_NE(item, nullptr) << text;
    return item ? Point{item->box.left, item->box.top} : Point{};
  };
  EXPECT_EQ(at("a").y, 0);
  EXPECT_EQ(at("x").x, 16);  // zzzz (32 px) spreads over both columns
  EXPECT_EQ(at("x").y, 0);
  // The first row keeps its 16 px and the second takes the missing 16, so y sits at 16 + (32 - 16)
  // / 2.
  EXPECT_EQ(at("y").y, 24);  // the second row grew to 32 px for the three lines; y is centred
  EXPECT_EQ(at("zzzz").y, 48);
  EXPECT_EQ(at("t").y, 64);
  EXPECT_EQ(at("u").y, 64 + 40 - 16);
  EXPECT_EQ(laid->page.Height(), 104);
}

TEST(TableTest, BorderPaddingSpacingAndBackgrounds) {
  auto laid =
      Lay("<table border=2 cellspacing=3 cellpadding=4 bgcolor=silver><tr bgcolor=red>"
          "<td>a<td bgcolor=#00ff00>b</table>",
          300);
  const DisplayItem* a = FindText(laid->page, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->box.left, 2 + 3 + 1 + 4);
  EXPECT_EQ(a->box.top, 2 + 3 + 1 + 4);
  auto borders = Items(laid->page, ItemKind::kBorder);
  ASSERT_EQ(borders.size(), 3u);
  // Frame 2 + spacing 3 + two cells of (1 + 4 + 8 + 4 + 1) with spacing 3 between and after;
  // one row of 1 + 4 + 16 + 4 + 1.
  EXPECT_EQ(borders[0]->box, (Rect{0, 0, 2 + 3 + 18 + 3 + 18 + 3 + 2, 2 + 3 + 26 + 3 + 2}));
  EXPECT_EQ(borders[0]->width, 2);
  // The first cell starts after frame and spacing, 2 + 3 = 5, and is 18 by 26; right and bottom
  // are exclusive.
  EXPECT_EQ(borders[1]->box, (Rect{5, 5, 23, 31}));
  auto fills = Items(laid->page, ItemKind::kFill);
  // One fill for the table and one for each cell: the row's colour is painted through its cell,
  // not as a box of its own.
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(laid->page.ColorOf(*fills[0]), (Color{192, 192, 192}));
  EXPECT_EQ(laid->page.ColorOf(*fills[1]), (Color{255, 0, 0})) << "the row's colour";
  EXPECT_EQ(laid->page.ColorOf(*fills[2]), (Color{0, 255, 0})) << "the cell's own colour wins";
  EXPECT_EQ(fills[1]->box, borders[1]->box);
}

TEST(TableTest, NestedTablesTakeTheirWidthIntoTheOuterColumns) {
  auto laid = Lay(std::string(kBare) + "><tr><td>" + kBare +
                      " width=50><tr><td>a<td>b</table><td>c</table>"
                      "<table width=100%><tr><td><table width=100% cellspacing=0 cellpadding=0><tr>"
                      "<td>d<td align=right>e</table></table>",
                  300);
  EXPECT_EQ(Text(laid->page, "c").box.left, 50);
  // The inner table's 50 px are shared equally by two columns with equal content.
  EXPECT_EQ(Text(laid->page, "b").box.left, 25);
  // Outer table: 300 wide, spacing 2 and padding 1 around the inner one, which fills its cell.
  EXPECT_EQ(Text(laid->page, "d").box.left, 3);
  EXPECT_EQ(Text(laid->page, "e").box.right, 297);
}

TEST(TableTest, AlignedTablesFloatAndCentredOnesDoNot) {
  auto laid = Lay(std::string(kBare) + " align=right><tr><td>tab<br>le</table>aaa bbb ccc ddd" +
                      kBare + " align=center><tr><td>mid</table>",
                  100);
  // "tab" is 24 px wide, so the float starts at 100 - 24 and leaves 76 px: "aaa bbb" (56) fits, a
  // third word (88) does not.
  EXPECT_EQ(Text(laid->page, "tab").box.left, 76);
  EXPECT_EQ(Text(laid->page, "aaa bbb").box.top, 0) << "text flows beside the table";
  EXPECT_EQ(Text(laid->page, "aaa bbb").box.left, 0);
  EXPECT_EQ(Text(laid->page, "ccc ddd").box.top, 16);
  EXPECT_EQ(Text(laid->page, "mid").box.left, 38);
  // Below both the two text lines and the 32 px float; centred at (100 - 24) / 2 = 38.
  EXPECT_EQ(Text(laid->page, "mid").box.top, 32);
}

TEST(TableTest, NowrapCellsKeepTheirLineAndLongWordsWidenTheColumn) {
  auto laid = Lay(std::string(kBare) + "><tr><td nowrap>aa bb cc<td>dd ee</table>" + kBare +
                      "><tr><td>averyverylongword<td>x</table>",
                  80);
  EXPECT_EQ(Text(laid->page, "aa bb cc").box.left, 0);
  // The nowrap cell takes all its 64 px, leaving 16, so "dd ee" must break after "dd".
  EXPECT_EQ(Text(laid->page, "dd").box.left, 64);
  EXPECT_EQ(Text(laid->page, "x").box.left, 136) << "the table overflows the page";
  // 17 characters make 136 px, plus 8 for "x".
  EXPECT_GE(laid->page.Width(), 144);
}

}  // namespace
}  // namespace kolomir::html
