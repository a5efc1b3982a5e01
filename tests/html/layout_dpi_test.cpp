// Pages on screens above 96 dots per inch: every length the page gives or the engine has by
// default grows with the screen, so the page keeps its proportions at the real resolution.
#include <gtest/gtest.h>

#include <functional>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Items;
using testing::Lay;
using testing::NoMargin;
using testing::Text;
using testing::TextPaint;

// A missing item gives -1, which no expected length equals, so the case fails on its value instead
// of reading through a null pointer.
int Width(const DisplayItem* item) {
  return item ? item->box.Width() : -1;
}
int Height(const DisplayItem* item) {
  return item ? item->box.Height() : -1;
}
// Index counts from 0 among the items of this kind, in the page's item order, and too few items
// give nullptr. The pointer leads into the page's own list, so it is good only while that page
// lives.
const DisplayItem* First(const Page& page, ItemKind kind, size_t index = 0) {
  auto items = Items(page, kind);
  return index < items.size() ? items[index] : nullptr;
}

// One row of the table: a page, how to read one length from its layout, and that length in pixels
// at each resolution.
struct LengthCase {
  const char* name;
  const char* page;
  bool bodyMargin;  // the view's default margin around the body
  // A std::function because some rows pass lambdas that capture a text or another local lambda,
  // which a plain function pointer could not hold.
  std::function<int(const Page&)> measure;
  int at96;
  int at144;
};

TEST(LayoutDpiTest, FixedLengthsAndPicturesGrowWithTheScreen) {
  // Returns a measure for one text. The inner lambda keeps only the pointer, so the text must
  // outlive it, as the string literals below do. It must also match the whole text item.
  auto textLeft = [](const char* text) {
    return [text](const Page& p) { return Text(p, text).box.left; };
  };
  auto picture = [](const Page& p) { return First(p, ItemKind::kPicture); };
  // The space between two rules, from the bottom of the first to the top of the second, so the
  // rules' own thickness, which also grows, stays out of it. Any count but two gives -1.
  auto ruleGap = [](const Page& p) {
    auto rules = Items(p, ItemKind::kRule);
    return rules.size() == 2 ? rules[1]->box.top - rules[0]->box.bottom : -1;
  };
  // The second number is one and a half times the first, with halves going up: HSPACE 5 gives 7.5,
  // so 8, and a cell frame of 1 gives 2. Points convert first: 6pt is 8 px at 96 and 12 at 144.
  // HEIGHT=60 alone doubles the 40 x 30 picture to 80 wide, then 120. Spacing 4 and padding 6 put
  // the text at 10, then 15. An empty paragraph between rules leaves 16, not 16 added to the
  // rules' 8.
  const LengthCase cases[] = {
      {"the body's default margin", "x", true, textLeft("x"), 8, 12},
      {"leftmargin", "<body leftmargin=10>x", false, textLeft("x"), 10, 15},
      {"a style's margin", "<p style='margin-left:10px'>x", false, textLeft("x"), 10, 15},
      {"a style's margin in points", "<p style='margin-left:6pt'>x", false, textLeft("x"), 8, 12},
      {"text-indent", "<p style='text-indent:20px'>x", false, textLeft("x"), 20, 30},
      {"blockquote indent", "<blockquote>x</blockquote>", false, textLeft("x"), 40, 60},
      {"list indent", "<ul><li>x</ul>", false, textLeft("x"), 40, 60},
      {"list bullet gap", "<ul><li>x</ul>", false,
       [](const Page& p) { return First(p, ItemKind::kBullet)->box.right; }, 32, 48},
      {"picture width", "<img src=pic.gif>", false,
       [&](const Page& p) { return Width(picture(p)); }, 40, 60},
      {"picture height", "<img src=pic.gif>", false,
       [&](const Page& p) { return Height(picture(p)); }, 30, 45},
      {"WIDTH", "<img src=pic.gif width=20 height=10>", false,
       [&](const Page& p) { return Width(picture(p)); }, 20, 30},
      {"HEIGHT", "<img src=pic.gif width=20 height=10>", false,
       [&](const Page& p) { return Height(picture(p)); }, 10, 15},
      {"HEIGHT alone keeps the shape", "<img src=pic.gif height=60>", false,
       [&](const Page& p) { return Width(picture(p)); }, 80, 120},
      {"HSPACE", "<img src=pic.gif hspace=5>", false,
       [&](const Page& p) { return picture(p)->box.left; }, 5, 8},
      {"VSPACE", "<img src=pic.gif vspace=3>", false,
       [&](const Page& p) { return picture(p)->box.top; }, 3, 5},
      {"BORDER", "<img src=pic.gif border=2>", false,
       [](const Page& p) { return First(p, ItemKind::kBorder)->width; }, 2, 3},
      {"a linked picture's border", "<a href=x.htm><img src=pic.gif></a>", false,
       [](const Page& p) { return First(p, ItemKind::kBorder)->width; }, 2, 3},
      {"a missing picture's placeholder", "<img src=none.gif>", false,
       [&](const Page& p) { return Width(picture(p)); }, 16, 24},
      {"rule SIZE", "<hr size=4>", false,
       [](const Page& p) { return Height(First(p, ItemKind::kRule)); }, 4, 6},
      {"rule default size", "<hr>", false,
       [](const Page& p) { return Height(First(p, ItemKind::kRule)); }, 2, 3},
      {"rule WIDTH", "<hr width=100>", false,
       [](const Page& p) { return Width(First(p, ItemKind::kRule)); }, 100, 150},
      {"rule margins", "<hr><hr>", false, ruleGap, 8, 12},
      {"paragraph margins", "<hr><p></p><hr>", false, ruleGap, 16, 24},
      {"heading margins", "<hr><h1></h1><hr>", false, ruleGap, 21, 32},
      {"table BORDER", "<table border=2><tr><td>x</table>", false,
       [](const Page& p) { return First(p, ItemKind::kBorder)->width; }, 2, 3},
      {"a framed table's cell frame", "<table border=2><tr><td>x</table>", false,
       [](const Page& p) { return First(p, ItemKind::kBorder, 1)->width; }, 1, 2},
      {"CELLSPACING and CELLPADDING", "<table cellspacing=4 cellpadding=6><tr><td>x</table>", false,
       textLeft("x"), 10, 15},
      {"cell WIDTH", "<table cellspacing=0 cellpadding=0><tr><td width=100>x<td>y</table>", false,
       textLeft("y"), 100, 150},
      {"col WIDTH", "<table cellspacing=0 cellpadding=0><col width=90><tr><td>x<td>y</table>",
       false, textLeft("y"), 90, 135},
      {"table WIDTH", "<table width=200 bgcolor=red><tr><td>x</table>", false,
       [](const Page& p) { return Width(First(p, ItemKind::kFill)); }, 200, 300},
      {"cell HEIGHT", "<table cellspacing=0 cellpadding=0><tr><td height=50 bgcolor=red>x</table>",
       false, [](const Page& p) { return Height(First(p, ItemKind::kFill)); }, 50, 75},
  };
  for (const LengthCase& c : cases) {
    for (int dpi : {96, 144}) {
      // The expectation below shows only two numbers, so the trace tells which row and resolution
      // failed.
      SCOPED_TRACE(::testing::Message() << c.name << " at " << dpi);
      // Without the body margin, a left or top edge is the tested length itself. Only the first
      // row needs the default margin, as that is what it measures.
      PageSettings settings = c.bodyMargin ? PageSettings() : NoMargin();
      settings.dpi = dpi;
      // The 400 is the same at both resolutions: the width handed to the layout is not scaled,
      // only the lengths inside the page.
      auto laid = Lay(c.page, 400, settings);
      EXPECT_EQ(c.measure(laid->page), dpi == 96 ? c.at96 : c.at144);
    }
  }
}

// Text is measured by the fonts, which the view makes larger itself: the layout leaves it alone,
// so the same font gives the same words at any screen.
TEST(LayoutDpiTest, TextIsLeftToTheFonts) {
  PageSettings settings = NoMargin();
  settings.dpi = 144;
  auto large = Lay("<font size=5>Hamburg</font>", 400, settings);
  // Takes the default settings of Lay, so the two layouts differ only in dpi.
  auto normal = Lay("<font size=5>Hamburg</font>", 400);
  // Compares position as well as size. With the fake font both are 84 px wide: seven characters of
  // 12 px each.
  EXPECT_EQ(Text(large->page, "Hamburg").box, Text(normal->page, "Hamburg").box);
  // The size asked of the fonts must stay 24 at 144 dpi. If the layout asked for 36, a view that
  // enlarges its fonts would scale the text twice.
  EXPECT_EQ(large->metrics.DescriptionOf(TextPaint(large->page, "Hamburg").font).sizePx, 24);
}

}  // namespace
}  // namespace kolomir::html
