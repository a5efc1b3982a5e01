// Inline and block layout on the fake font: 16 px text is 8 px a character, 16 px a line.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Items;
using testing::Lay;
using testing::Text;
using testing::TextPaint;

// The text of each line, in order.
std::vector<std::string> Lines(const Page& page) {
  std::vector<std::string> lines;
  // Stands for no line yet; items whose line number is negative are skipped below, so the first
  // item kept opens the first string.
  int current = -1;
  for (size_t i = 0; i < page.Items().size(); ++i) {
    const DisplayItem& item = page.Items()[i];
    // List markers have line -1 and pictures, rules and fills are no text, so the result holds
    // just what belongs to the text lines.
    if (item.kind != ItemKind::kText || page.LineOf(i) < 0) continue;
    if (page.LineOf(i) != current) lines.emplace_back();
    current = page.LineOf(i);
    // Cuts each UTF-16 unit to one byte. That keeps characters up to 0xFF, as the \xE9 expected
    // below, but would garble any above, so pages compared through this helper must keep to that
    // range.
    for (char16_t c : page.TextOf(item)) lines.back().push_back(static_cast<char>(c));
  }
  return lines;
}

// The expected lines are compared as a whole vector, so their number and order count as well as
// their text.
struct WrapCase {
  const char* page;
  int width;
  std::vector<std::string> lines;
};

TEST(LayoutTest, LinesBreakAtBlanksToFitTheWidth) {
  // "aaa bbb" is 56 px wide: it fits in 60, but at 55 every word gets a line of its own. In
  // preformatted text a tab fills up to the next multiple of 8 columns: after the 4 columns of "a
  // b" it gives 4 blanks, after "abc" 5. The empty line in the first pre has no text item, so it
  // leaves no entry in the list.
  const WrapCase cases[] = {
      {"aaa bbb ccc ddd", 60, {"aaa bbb", "ccc ddd"}},
      {"aaa   bbb\n\tccc ddd", 55, {"aaa", "bbb", "ccc", "ddd"}},
      {"a<b>bc</b>d e", 24, {"abcd", "e"}},  // no break inside a word made of several tags
      {"averyveryverylongword x", 80, {"averyveryverylongword", "x"}},  // it overflows whole
      {"<nobr>aaa bbb ccc</nobr> d", 40, {"aaa bbb ccc", "d"}},
      {"<pre>a  b\tc\n\n  d</pre>", 20, {"a  b    c", "  d"}},
      {"<pre>abc\tx za&eacute;o\tq</pre>", 200, {"abc     x za\xE9o  q"}},  // columns of words
      {"a&nbsp;b c", 24, {"a b", "c"}},
      {"  lead and trail  ", 200, {"lead and trail"}},
  };
  for (const WrapCase& c : cases) {
    auto laid = Lay(c.page, c.width);
    EXPECT_EQ(Lines(laid->page), c.lines) << c.page;
  }
}

// The double break leaves the line at 32 empty, which puts "c" at 48. "e" ends at 128 and the
// larger margin of the two blocks, 21, gives 149. The heading's 32 px line and its lower margin
// lead to 202, and "g" ends at 218. The pre has 13 px margins and lines, so "h" is at 231. The
// newline right after the pre tag makes no line, while the empty one before "i" does: 231 + 26 =
// 257.
TEST(LayoutTest, BreaksParagraphsAndHeadingsStackDownward) {
  auto laid = Lay("a<br>b<br><br>c<p>d</p><p>e</p><h1>f</h1>g<pre>\nh\n\ni</pre>", 200);
  struct Expect {
    const char* text;
    int top;
  };
  // p: 16 px margins that collapse between paragraphs; h1: 32 px text with 21 px margins; pre:
  // 13 px text.
  const Expect expected[] = {{"a", 0},   {"b", 16},  {"c", 48},  {"d", 80}, {"e", 112},
                             {"f", 149}, {"g", 202}, {"h", 231}, {"i", 257}};
  for (const Expect& e : expected) {
    const DisplayItem* item = FindText(laid->page, e.text);
    ASSERT_NE(item, nullptr) << e.text;
    EXPECT_EQ(item->box.top, e.top) << e.text;
  }
  // The last line ends at 270, and the 13 px margin below the pre still counts in the page's
  // height.
  EXPECT_EQ(laid->page.Height(), 283);
}

TEST(LayoutTest, AlignmentPlacesLines) {
  struct Case {
    const char* page;
    int left;
  };
  // "ab" is 16 px wide, so centred text starts at (100 - 16) / 2 = 42 and right-aligned text at
  // 84. The table shrinks to its text and is centred as a box. An alignment on the inner div wins
  // over the center element around it.
  const Case cases[] = {
      {"<p align=center>ab</p>", 42},
      {"<p align=right>ab</p>", 84},
      {"<center>ab</center>", 42},
      {"<div align=right><b>ab</b></div>", 84},
      {"<div style='text-align: center'>ab</div>", 42},
      {"<center><table cellspacing=0 cellpadding=0><tr><td>ab</table></center>", 42},
      {"<center><div align=left>ab</div></center>", 0},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 100);
    const DisplayItem* item = FindText(laid->page, "ab");
    ASSERT_NE(item, nullptr) << c.page;
    EXPECT_EQ(item->box.left, c.left) << c.page;
  }
}

// A value on an item sets the count for those after it too, so "c" follows 7 with 8. Every new
// list begins its own count.
TEST(LayoutTest, ListsIndentAndNumberTheirItems) {
  auto laid =
      Lay("<ol start=3><li>a<li value=7>b<li>c</ol><ol type=a><li>d<li>e</ol><ol type=I><li>f</ol>"
          "<ul><li>g<ul><li>h</ul></ul>",
          200);
  for (const char* marker : {"3.", "7.", "8.", "a.", "b.", "I."}) {
    const DisplayItem* item = FindText(laid->page, marker);
    ASSERT_NE(item, nullptr) << marker;
    // LineOf takes an index, but FindText gives a pointer into the page's items, so the index is
    // found by comparing addresses. The search ends because the pointer was checked for null and
    // comes from the same page.
    size_t index = 0;
    while (&laid->page.Items()[index] != item) ++index;
    EXPECT_EQ(laid->page.LineOf(index), -1) << "markers are not part of a selection";
    EXPECT_EQ(item->box.right, 40 - 8) << marker;
  }
  const DisplayItem* a = FindText(laid->page, "a");
  const DisplayItem* three = FindText(laid->page, "3.");
  EXPECT_EQ(a->box.left, 40);
  EXPECT_EQ(laid->page.BaselineOf(*three), laid->page.BaselineOf(*a));
  auto bullets = Items(laid->page, ItemKind::kBullet);
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_EQ(bullets[0]->variant, 0);  // disc, then circle one level down
  EXPECT_EQ(bullets[1]->variant, 1);
  // Each list level indents by 40.
  EXPECT_EQ(Text(laid->page, "h").box.left, 80);
  // These two checks ask only that the bullet overlaps its line vertically, not where exactly it
  // stands.
  EXPECT_LT(bullets[1]->box.top, Text(laid->page, "h").box.bottom);
  EXPECT_GT(bullets[1]->box.bottom, Text(laid->page, "h").box.top);
}

TEST(LayoutTest, FloatsLetTextFlowRoundThem) {
  auto laid =
      Lay("<img src=pic.gif align=left>aaaa bbbb cccc dddd eeee"
          "<br clear=all><img src=pic.gif align=right>ffff gggg hhhh iiii"
          "<p>text<img src=pic.gif align=left>jjjj</p>",
          120);
  auto pictures = Items(laid->page, ItemKind::kPicture);
  // The checks below index all three pictures, so the test has to stop if one is missing.
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->box, (Rect{0, 0, 40, 30}));
  // Beside the 30 px picture: two lines of 80 px; then the full width again.
  EXPECT_EQ(Lines(laid->page)[0], "aaaa bbbb");
  // The picture leaves 80 px, enough for two words of 72 px together. Lines starting at 0 and 16
  // are beside it; the third starts at 32, below its lower edge at 30, and so begins at 0.
  EXPECT_EQ(Text(laid->page, "aaaa bbbb").box.left, 40);
  EXPECT_EQ(Text(laid->page, "cccc dddd").box.left, 40);
  EXPECT_EQ(Text(laid->page, "eeee").box.left, 0);
  EXPECT_EQ(Text(laid->page, "eeee").box.top, 32);
  // clear=all moves below the float; a right float at the start of a line narrows it.
  EXPECT_EQ(pictures[1]->box, (Rect{80, 48, 120, 78}));
  EXPECT_EQ(Text(laid->page, "ffff gggg").box.left, 0);
  EXPECT_EQ(Text(laid->page, "ffff gggg").box.top, 48);
  EXPECT_EQ(Text(laid->page, "hhhh iiii").box.top, 64);
  EXPECT_EQ(Text(laid->page, "hhhh iiii").box.right, 72);
  // A float met in the middle of a line waits for the line's end; the word goes on unbroken.
  EXPECT_EQ(Text(laid->page, "textjjjj").box.top, 96);
  EXPECT_EQ(pictures[2]->box, (Rect{0, 112, 40, 142}));
  // "textjjjj" ends at 112 and the float hangs from there to 142. The page has to reach down to
  // the end of the float, though no text does.
  EXPECT_EQ(laid->page.Height(), 142);
}

TEST(LayoutTest, InlinePicturesSitOnTheBaselineAndKeepTheirSize) {
  auto laid =
      Lay("a<img src=pic.gif>b <img src=missing.gif width=20 height=10 hspace=2>"
          "<a href=x><img src=pic.gif width=20></a>",
          300);
  auto pictures = Items(laid->page, ItemKind::kPicture);
  ASSERT_EQ(pictures.size(), 3u);
  const DisplayItem* a = FindText(laid->page, "a");
  // The bottom edge of the picture rests on the baseline of the text, so the letters' descent
  // reaches below it.
  EXPECT_EQ(pictures[0]->box.bottom, laid->page.BaselineOf(*a));
  EXPECT_EQ(pictures[0]->box.Width(), 40);
  EXPECT_EQ(pictures[1]->variant, 1) << "an unreadable picture is marked for a placeholder";
  EXPECT_EQ(pictures[1]->box.Width(), 20);
  EXPECT_EQ(pictures[1]->box.Height(), 10);
  // The file's 40 x 30 scaled to a width of 20: 30 * 20 / 40 = 15.
  EXPECT_EQ(pictures[2]->box.Height(), 15) << "height follows the given width";
  // Links are numbered from 0, and this is the page's first.
  EXPECT_EQ(laid->page.LinkOf(*pictures[2]), 0);
  EXPECT_EQ(Items(laid->page, ItemKind::kBorder).size(), 1u) << "a linked picture gets a frame";
}

TEST(LayoutTest, AnchorsGiveTheTopOfTheirLine) {
  auto laid =
      Lay("<p>a</p><a name=here></a>b<p id=para>c<table><tr><td height=100>"
          "<a name=cell>d</a></table><a name=\"End\"></a>",
          200);
  // The named element is empty, so its place is the line that the following "b" stands on.
  EXPECT_EQ(laid->page.AnchorY(u"here"), Text(laid->page, "b").box.top);
  EXPECT_EQ(laid->page.AnchorY(u"para"), Text(laid->page, "c").box.top);
  // The cell is 100 px high and its one line is centred in it. An anchor noted before the content
  // is shifted must be shifted along, or it would point above the text.
  EXPECT_EQ(laid->page.AnchorY(u"cell"), Text(laid->page, "d").box.top)
      << "moves with the cell's vertical centring";
  // The page spells the name "End"; a request in another case finds it as well.
  EXPECT_EQ(laid->page.AnchorY(u"end"), laid->page.AnchorY(u"End")) << "case is a fallback";
  EXPECT_FALSE(laid->page.AnchorY(u"nowhere").has_value());
}

// A name after the last line of a cell or of the page stands at the end of what is shown there,
// never below it (a cell drops its last block's margin), so following it scrolls to that end.
TEST(LayoutTest, ANameAfterTheLastContentStaysWithinItsCellAndThePage) {
  // An empty string marks pages where nothing follows the cell; for those only the page's height
  // bounds the anchor.
  struct Case {
    const char* page;
    const char* after;  // the text that follows the cell, or "" at the end of the page
  } cases[] = {
      {"<table><tr><td><p>x</p><a name=e></a></table>", ""},
      {"<table><tr><td>x<p><a id=e></a></table>", ""},
      {"<table><tr><td>x<p><a name=e></a></table>next", "next"},
      {"<table><tr><td><ul><li>x<p><a name=e></a></ul></table>next", "next"},
      {"<p>x</p><a name=e></a>", ""},
      {"<div style='margin-bottom:40px'>x<p><a name=e></a></div>", ""},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 200);
    std::optional<int> y = laid->page.AnchorY(u"e");
    // Stops before the value is read, as an empty optional must not be dereferenced.
    ASSERT_TRUE(y.has_value()) << c.page;
    EXPECT_GE(*y, 0) << c.page;
    // Equality is allowed: the anchor may stand right at the page's lower end.
    EXPECT_LE(*y, laid->page.Height()) << c.page;
    if (*c.after) {
      EXPECT_LE(*y, Text(laid->page, c.after).box.top) << c.page;
    }
  }
}

// A line of preformatted text longer than an item holds is drawn by several items side by side,
// which together hold every character and the run's width, and select as one line.
TEST(LayoutTest, ARunLongerThanAnItemHoldsIsSeveralItemsSideBySide) {
  // Two full items and a rest of 7 characters, so the run needs exactly three items and the last
  // is only partly filled.
  const size_t letters = 2 * DisplayItem::kMaxTextLength + 7;
  auto laid = Lay("<pre>" + std::string(letters, 'a') + "</pre>b", 300);
  const Page& page = laid->page;
  std::vector<int> run;
  for (size_t i = 0; i < page.Items().size(); ++i) {
    if (page.Items()[i].kind == ItemKind::kText && page.LineOf(i) == 0)
      run.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(run.size(), 3u);
  size_t held = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    held += page.Items()[run[i]].textLength;
    if (i > 0) {
      // Each item begins where the one before ends; a gap or an overlap would show in the drawn
      // line.
      EXPECT_EQ(page.Items()[run[i]].box.left, page.Items()[run[i - 1]].box.right);
    }
  }
  EXPECT_EQ(held, letters);
  EXPECT_EQ(page.Items()[run.front()].box.left, 0);
  EXPECT_EQ(page.Items()[run.back()].box.right, static_cast<int>(letters) * 6);  // 13 px text
  // A position is an item's index and an offset in its text, so the selection runs from the first
  // character of the first item to the end of the last.
  TextPosition from{run.front(), 0};
  TextPosition to{run.back(), static_cast<int>(page.Items()[run.back()].textLength)};
  // The joined text must have no break or blank where one item passes into the next.
  EXPECT_EQ(page.SelectedText(from, to), std::u16string(letters, u'a'));
}

TEST(LayoutTest, FontsAndColoursFromTagsAttributesAndStyle) {
  auto laid =
      Lay("<body text=#102030 link=green><font size=5 color=red face='Arial, sans'>a</font>"
          "<font size=+1>b</font><basefont size=1><font size=+1>c</font>"
          "<a href=x>d</a><span style=\"color: #00f; font-size: 20px; font-weight: bold\">e</span>"
          "<tt>f</tt><h2>g</h2>h",
          400);
  const FakeFontMetrics& m = laid->metrics;
  struct Case {
    const char* text;
    int sizePx;
    Color color;
  };
  // Relative sizes count from the base size, 3 at first: +1 gives size 4, 18 px. After basefont
  // sets it to 1, +1 gives size 2, 13 px. The link "d" stays at 16 px, so basefont moves only what
  // relative sizes count from. Text without a colour of its own takes the body's, 16, 32, 48.
  const Case cases[] = {{"a", 24, {255, 0, 0}}, {"b", 18, {16, 32, 48}}, {"c", 13, {16, 32, 48}},
                        {"d", 16, {0, 128, 0}}, {"e", 20, {0, 0, 255}},  {"g", 24, {16, 32, 48}}};
  for (const Case& c : cases) {
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.text;
    EXPECT_EQ(m.DescriptionOf(laid->page.FontOf(*item)).sizePx, c.sizePx) << c.text;
    EXPECT_EQ(laid->page.ColorOf(*item), c.color) << c.text;
  }
  // The first name of the list in the face attribute is the one used.
  EXPECT_EQ(m.DescriptionOf(TextPaint(laid->page, "a").font).face, u"Arial");
  EXPECT_TRUE(m.DescriptionOf(TextPaint(laid->page, "d").font).underline);
  EXPECT_TRUE(m.DescriptionOf(TextPaint(laid->page, "e").font).bold);
  EXPECT_EQ(m.DescriptionOf(TextPaint(laid->page, "f").font).face, u"Courier New");
  EXPECT_EQ(m.DescriptionOf(TextPaint(laid->page, "h").font).face, u"Times New Roman");
}

TEST(LayoutTest, BackgroundsAndRules) {
  auto laid =
      Lay("<body bgcolor=navy background=bg.gif><div style='background-color:#ff0'>a</div>"
          "<hr width=50% align=left size=4 noshade><hr>",
          200);
  EXPECT_EQ(laid->page.Background(), (Color{0, 0, 128}));
  EXPECT_EQ(laid->page.BackgroundPicture(), "bg.gif");
  auto fills = Items(laid->page, ItemKind::kFill);
  // Only the div makes a fill. The body's colour is kept as a property of the page and adds no
  // item.
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->box, (Rect{0, 0, 200, 16}));
  auto rules = Items(laid->page, ItemKind::kRule);
  ASSERT_EQ(rules.size(), 2u);
  // The text ends at 16 and the rule's margin is 8, hence 24; its width is half of 200. The next
  // rule starts at 36, because the margins between the two collapse to 8.
  EXPECT_EQ(rules[0]->box, (Rect{0, 24, 100, 28}));
  EXPECT_EQ(rules[0]->variant, 0);
  // Without attributes a rule is 2 px high, spans the view and has the sunken look, variant 1;
  // noshade gives variant 0.
  EXPECT_EQ(rules[1]->box, (Rect{0, 36, 200, 38}));
  EXPECT_EQ(rules[1]->variant, 1);
  auto plain = Lay("x", 100);
  EXPECT_EQ(plain->page.Background(), (Color{255, 253, 161})) << "the view's default colour";
}

}  // namespace
}  // namespace kolomir::html
