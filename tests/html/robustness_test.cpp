// Hostile pages: each must give a tree and a page, without a crash or a stack overflow. Speed is
// measured by the benchmark, not here.
#include <gtest/gtest.h>

#include <random>

#include "html/parse/tree_builder.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

// Reserves the whole length up front, so the megabyte pages below are built without regrowing the
// string. Zero times or an empty piece gives an empty string.
std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Counts the parent steps from each node up to the body, so the body is 0 and its children are 1.
// The walk ends only at kBody: every node's parent chain must reach it.
int Depth(const Document& doc) {
  int deepest = 0;
  for (size_t i = 0; i < doc.Nodes().size(); ++i) {
    int depth = 0;
    for (int n = static_cast<int>(i); n != Document::kBody; n = doc.At(n).parent) ++depth;
    deepest = std::max(deepest, depth);
  }
  return deepest;
}

TEST(RobustnessTest, HundredThousandNestedElements) {
  for (const char* open :
       {"<div>", "<b>", "<table><tr><td>", "<ul><li>", "<font size=+1>", "<b><i>"}) {
    // The text comes before the end tags, so it lands while all 100000 repeats are still open. The
    // 3000 end tags then close far fewer elements than were opened, and some match nothing.
    std::string page = Repeat(open, 100000) + "deep" + Repeat("</i></b></div>", 1000);
    auto laid = Lay(page, 300);
    EXPECT_LE(Depth(laid->doc), static_cast<int>(kMaxTreeDepth)) << open;
    // The cap may flatten the tree but must not drop what lies beyond it.
    EXPECT_NE(laid->page.Text().find(u"deep"), std::u16string::npos) << open;
    EXPECT_GT(laid->page.Height(), 0) << open;
  }
}

TEST(RobustnessTest, RowsAndCellsATableImpliesStayUnderTheDepthCap) {
  // Nine depths, so that the cap falls at different points around the table, its row and its cell.
  // At the last one the divs alone number kMaxTreeDepth.
  for (size_t depth = kMaxTreeDepth - 8; depth <= kMaxTreeDepth; ++depth) {
    auto laid = Lay(Repeat("<div>", depth) + "<table>deep", 300);
    EXPECT_LE(Depth(laid->doc), static_cast<int>(kMaxTreeDepth)) << depth;
    EXPECT_NE(laid->page.Text().find(u"deep"), std::u16string::npos) << depth;
  }
}

TEST(RobustnessTest, MisnestedTagsRepeatedDoNotMultiplyNodes) {
  std::string page = Repeat("<b><i><u><s><font>x</b>", 20000);
  auto laid = Lay(page, 300);
  // A repeat writes five start tags and one letter. Reopening everything still open at each
  // misnested end tag would make the count grow with the square of the repeats; 20 nodes a repeat
  // keeps it linear.
  EXPECT_LT(laid->doc.Nodes().size(), 20u * 20000u);
  EXPECT_EQ(laid->page.Text().size(), 20000u);
}

TEST(RobustnessTest, FiveMegabytePage) {
  std::string block =
      "<p>Some <b>bold</b> text &amp; a <a href=page.htm>link</a> with <font "
      "color=red>colour</font>."
      "<table border=1><tr><td>cell one<td>cell two<tr><td colspan=2>wide</table>"
      "<ul><li>item<li>item</ul><img src=pic.gif align=left>";
  // The division rounds down, so one more block takes the page past 5 MB: 5242880 / 221 is 23723,
  // and 23724 blocks make 5243004 bytes.
  std::string page = Repeat(block, 5 * 1024 * 1024 / block.size() + 1);
  ASSERT_GE(page.size(), 5u * 1024 * 1024);
  auto laid = Lay(page, 300);
  EXPECT_GT(laid->page.Height(), 100000);
  // The page is a whole number of blocks with one link each, so this division is exact.
  EXPECT_EQ(laid->page.Links().size(), page.size() / block.size());
}

TEST(RobustnessTest, RandomBytesAndTagSoupFragments) {
  // A fixed seed gives the same bytes and the same soup on every run. The soup draws on from where
  // the bytes stopped, so changing their number changes it too.
  std::mt19937 random(12345);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  // Zero is allowed, as random bytes need not leave anything visible.
  EXPECT_GE(Lay(bytes, 300)->page.Height(), 0);
  // Random mixtures of markup pieces reach more of the tree builder than random bytes do.
  const char* pieces[] = {"<table>",
                          "<tr>",
                          "<td colspan=3>",
                          "</td>",
                          "</table>",
                          "<p>",
                          "<li>",
                          "<b>",
                          "</b>",
                          "<i>",
                          "</i>",
                          "<img src=pic.gif align=right>",
                          "text ",
                          "<br>",
                          "<pre>",
                          "</pre>",
                          "&amp",
                          "<!--",
                          "-->",
                          "<a href=x>",
                          "</a>",
                          "<td rowspan=9999>",
                          "<hr width=300%>",
                          "<ol start=-5>",
                          "<center>",
                          "<"};
  std::string soup;
  for (int i = 0; i < 200000; ++i) soup += pieces[random() % std::size(pieces)];
  auto laid = Lay(soup, 300);
  EXPECT_GT(laid->page.Height(), 0);
}

TEST(RobustnessTest, UnterminatedConstructs) {
  const char* pages[] = {"a<!-- ",
                         "a<script>while(1)",
                         "a<a href=\"never closed",
                         "a<table><tr><td",
                         "a<title>",
                         "a&#99999999999;",
                         "a<",
                         "a</",
                         "a<!",
                         "a<pre>\n"};
  for (const char* page : pages) {
    auto laid = Lay(page, 300);
    // Only the first letter is compared, since what an unfinished construct itself shows may
    // differ. On an empty text substr(0, 1) gives an empty string, which fails the check without
    // throwing.
    EXPECT_EQ(laid->page.Text().substr(0, 1), u"a") << page;
  }
  std::string comment = "<p>before<!--" + Repeat("<p>never shown ", 100000);
  auto laid = Lay(comment, 300);
  EXPECT_EQ(laid->page.Text(), u"before");
}

TEST(RobustnessTest, HugeSizesStayBounded) {
  std::string page =
      Repeat("<a href=x><img src=p width=99999 height=99999 align=left></a>", 20000) +
      Repeat("<table><tr><td height=1000000>x</table><hr size=99999>", 2000);
  // Unclamped, the pictures stacked would take 20000 * 99999 px and the cells 2000 * 1000000 px,
  // together about 4 billion, more than a 32-bit int holds.
  auto laid = Lay(page, 300);
  EXPECT_GT(laid->page.Height(), 0) << "no overflow of the page's coordinates";
  EXPECT_LT(laid->page.Height(), 1 << 27);
  EXPECT_EQ(laid->page.LinkAt({100, 100}), 0);
}

// A megabyte word in the largest font would run past the page's coordinates: it ends at the
// page's far edge, every item still going rightwards.
TEST(RobustnessTest, AWordLongerThanThePageHoldsEndsAtItsFarEdge) {
  auto laid = Lay("<p style='font-size:200px'>" + std::string(1 << 20, 'w') + " next", 300);
  EXPECT_GT(laid->page.Width(), 300);
  // At 100 px a letter the word would need 104857600 px, well past 1 << 26, which is 67108864.
  EXPECT_LE(laid->page.Width(), 1 << 26);
  for (const DisplayItem& item : laid->page.Items()) EXPECT_LE(item.box.left, item.box.right);
  EXPECT_EQ(testing::Text(laid->page, "next").box.left, 0) << "the next word on the next line";
}

TEST(RobustnessTest, ARuleBesideAFloatWiderThanTheLineGoesBelowIt) {
  auto laid = Lay("<img src=pic.gif align=left width=999 height=50><hr>", 300);
  auto rules = testing::Items(laid->page, ItemKind::kRule);
  ASSERT_EQ(rules.size(), 1u);
  // The picture leaves no room in its 50 px, so the rule starts under it and gets the full 300 px
  // back.
  EXPECT_GE(rules[0]->box.top, 50);
  EXPECT_EQ(rules[0]->box.left, 0);
  EXPECT_EQ(rules[0]->box.right, 300);
}

TEST(RobustnessTest, ZeroAndHugeWidths) {
  for (int width : {-5, 0, 1, 1000000}) {
    auto laid = Lay(
        "<table width=100%><tr><td>word another<img src=pic.gif align=left></table>text", width);
    EXPECT_GT(laid->page.Height(), 0) << width;
  }
}

}  // namespace
}  // namespace kolomir::html
