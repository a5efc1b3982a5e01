// What pages written with style sheets of the last twenty years rely on: font sizes relative to
// the parent, the elements of newer pages, colours with alpha, family lists and the selectors of
// striped tables and menus. Fake font: 16 px text is 8 px a character and 16 px a line; 302 px
// wide, no body margin.
#include <gtest/gtest.h>

#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::FindText;
using testing::Lay;
using testing::Text;
using testing::TextPaint;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kBlue{0, 0, 255};

FontDescription FontOfA(const char* page) {
  auto laid = Lay(page, 302);
  const DisplayItem* item = FindText(laid->page, "a");
  if (!item) {
    ADD_FAILURE() << "no text \"a\" in " << page;
    return {};
  }
  return laid->metrics.DescriptionOf(laid->page.FontOf(*item));
}

TEST(StyleValuesTest, FontSizesAreOfTheParentsSize) {
  struct Case {
    const char* page;
    int sizePx;
  };
  const Case cases[] = {
      {"<style>h1 {font-size: 2em}</style><h1>a", 32},
      {"<style>h1 {font-size: 240%}</style><h1>a", 38},
      {"<style>body {font-size: 10px} h1 {font-size: 2em}</style><h1>a", 20},
      {"<div style='font-size: 20px'><h2 style='font-size: 150%'>a</h2></div>", 30},
      {"<div style='font-size: 20px'><p style='font-size: 2ex'>a</div>", 20},
      {"<h1 style='font-size: smaller'>a", 13},
      {"<div style='font-size: 10px'><p style='font-size: larger'>a</div>", 12},
      {"<h3 style='font-size: x-large'>a", 24},
      {"<div style='font-size: 20px'><p style='font-size: xx-small'>a</div>", 9},
      // rem: of the html element's size, wherever the element stands.
      {"<style>html {font-size: 10px} p {font-size: 2rem}</style>"
       "<div style='font-size: 30px'><p>a</div>",
       20},
      {"<style>p {font-size: 1.5rem}</style><div style='font-size: 30px'><p>a</div>", 24},
      {"<style>:root {font-size: 62.5%} h2 {font-size: 2.4rem}</style><h2>a", 24},
      {"<style>body {font-size: 2rem}</style>a", 32},
      // The shorthand too, and a size given twice: the later wins.
      {"<style>h1 {font: bold 1.5em serif}</style><h1>a", 24},
      {"<style>h1 {font-size: 3em; font-size: 50%}</style><h1>a", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(FontOfA(c.page).sizePx, c.sizePx) << c.page;
}

struct BoxCase {
  const char* page;
  const char* text;
  int left, top;
};

void ExpectBoxes(const BoxCase* begin, const BoxCase* end) {
  for (const BoxCase* c = begin; c != end; ++c) {
    auto laid = Lay(c->page, 302);
    const DisplayItem* item = FindText(laid->page, c->text);
    ASSERT_NE(item, nullptr) << c->page << " " << c->text;
    EXPECT_EQ(item->box.left, c->left) << c->page << " " << c->text;
    EXPECT_EQ(item->box.top, c->top) << c->page << " " << c->text;
  }
}

// Margins, padding, indents and widths in em are of the element's own size, whichever comes
// first in the block.
TEST(StyleValuesTest, OtherLengthsInEmAreOfTheElementsOwnSize) {
  const BoxCase cases[] = {
      {"<div style='margin-left: 1em; font-size: 2em'>a</div>", "a", 32, 0},
      {"<div style='font-size: 2em; padding-left: 1em'>a</div>", "a", 32, 0},
      {"<style>h1 {font-size: 20px; margin: 0 0 0 2em}</style><h1>a", "a", 40, 0},
      {"<div style='font-size: 8px'><div style='text-indent: 3em; font-size: 200%'>a</div></div>",
       "a", 48, 0},
      {"<div style='font-size: 32px; width: 2em'>a b c</div>", "c", 0, 32},
  };
  ExpectBoxes(std::begin(cases), std::end(cases));
  auto tall = Lay("<p style='font-size: 20px; line-height: 2em; margin: 0'>a<br>b", 302);
  EXPECT_EQ(Text(tall->page, "b").box.top - Text(tall->page, "a").box.top, 40);
}

// header, nav, section... are blocks as in browsers: each on its own line, with its CSS; figure
// has its margins. Elements the engine does not know stay inline.
TEST(StyleValuesTest, ElementsOfNewerPagesAreBlocks) {
  const BoxCase cases[] = {
      {"<header>a</header><nav>b</nav><main>c</main>", "c", 0, 32},
      {"<section>a</section><article>b</article><aside>c</aside><footer>d</footer>", "d", 0, 48},
      {"<hgroup>a</hgroup><details><summary>b</summary>c</details>", "c", 0, 32},
      {"<figure>a<figcaption>b</figcaption></figure>c", "a", 40, 16},
      {"<figure>a<figcaption>b</figcaption></figure>c", "b", 40, 32},
      {"<figure>a<figcaption>b</figcaption></figure>c", "c", 0, 64},
      {"<figure style='margin: 0'>a</figure>", "a", 0, 0},
      {"<p>a<section>b</section>", "b", 0, 32},  // a section ends the paragraph
      {"<style>header {text-align: center}</style><header>ab</header>", "ab", 143, 0},
      {"<style>nav {margin-left: 20px}</style><nav>a</nav>", "a", 20, 0},
      {"<x-menu>a</x-menu><x-item>b</x-item>", "ab", 0, 0},
      {"<address>a</address>b", "b", 0, 16},
  };
  ExpectBoxes(std::begin(cases), std::end(cases));
  auto marked = Lay("x <mark>a</mark>", 302);
  EXPECT_EQ(TextPaint(marked->page, "a").color, kBlack);
  bool yellow = false;
  for (const DisplayItem* fill : testing::Items(marked->page, ItemKind::kFill))
    yellow |= marked->page.ColorOf(*fill) == Color{255, 255, 0};
  EXPECT_TRUE(yellow) << "mark has its yellow background";
}

// The colours of the fills of a page, in order.
std::vector<Color> Fills(const Page& page) {
  std::vector<Color> colors;
  for (const DisplayItem* fill : testing::Items(page, ItemKind::kFill))
    colors.push_back(page.ColorOf(*fill));
  return colors;
}

// A colour with alpha is its blend over what it stands on (the parent's background, else the
// page's); fully transparent is none. A menu bar of white text on 90 % dark stays readable.
TEST(StyleValuesTest, ColoursWithAlphaBlendOverWhatTheyStandOn) {
  struct Case {
    const char* page;
    std::vector<Color> fills;
  };
  const Case cases[] = {
      {"<body bgcolor=white><div style='background: rgba(46, 46, 46, .9)'>a</div>", {{66, 66, 66}}},
      {"<style>body {background: #fff} div {background-color: #ff000080}</style><div>a</div>",
       {{255, 127, 127}}},
      {"<style>body {background: #000} p {background: rgb(255 255 255 / 50%)}</style><p>a",
       {{128, 128, 128}}},
      // Over the view's own background when the page sets none.
      {"<div style='background: rgba(0, 0, 0, 0.5)'>a</div>", {{127, 126, 80}}},
      {"<div style='background: #000'><p style='background: #ffffff80'>a</div>",
       {kBlack, {128, 128, 128}}},
      {"<div style='background: #00f'><span style='background: hsla(0, 100%, 50%, .5)'>a</span>"
       "</div>",
       {{0, 0, 255}, {128, 0, 127}}},
      {"<div style='background: hsl(120, 100%, 25%)'>a</div>", {{0, 128, 0}}},
      {"<div style='background: #0f08'>a</div>", {{119, 254, 75}}},
      {"<div style='background: transparent'>a</div>", {}},
      {"<div style='background: rgba(255, 0, 0, 0)'>a</div>", {}},
      {"<div style='background: red; background: transparent'>a</div>", {}},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 302);
    EXPECT_EQ(Fills(laid->page), c.fills) << c.page;
  }
  // Text takes its colour as opaque.
  auto text = Lay("<body bgcolor=white><p style='color: rgba(0, 0, 255, .5)'>a", 302);
  EXPECT_EQ(TextPaint(text->page, "a").color, (Color{0, 0, 255}));
  auto bar = Lay(
      "<style>.bar {background: rgba(46,46,46,.9)} .bar a {color: white !important}</style>"
      "<body bgcolor=white><div class=bar><a href=x>a</a></div>",
      302);
  EXPECT_EQ(TextPaint(bar->page, "a").color, kWhite);
  EXPECT_EQ(Fills(bar->page), (std::vector<Color>{{66, 66, 66}}));
}

// A family list takes the first face Windows has, else its first generic family, else the
// default face; the font tag reads its list alike.
TEST(StyleValuesTest, FamilyListsTakeTheFirstFaceWindowsHas) {
  struct Case {
    const char* page;
    const char16_t* face;
  };
  const Case cases[] = {
      {"<p style='font-family: \"Open Sans\", Helvetica, sans-serif'>a", u"Arial"},
      {"<p style='font-family: Roboto, \"Segoe UI\", Arial, sans-serif'>a", u"Segoe UI"},
      {"<p style='font-family: Georgia, serif'>a", u"Georgia"},
      {"<p style='font-family: Menlo, Monaco, monospace'>a", u"Courier New"},
      {"<p style='font-family: \"Fira Sans\", cursive, serif'>a", u"Comic Sans MS"},
      {"<p style='font-family: \"Foo Bar\"'>a", u"Times New Roman"},
      {"<div style='font-family: Verdana'><p style='font-family: Unknown'>a</div>",
       u"Times New Roman"},
      {"<div style='font-family: Verdana'><p style='font-family: inherit'>a</div>", u"Verdana"},
      {"<p style='font-family: tahoma'>a", u"tahoma"},
      {"<FONT FACE=\"Georgia, serif\">a</FONT>", u"Georgia"},
      {"<font face=\"Arial CE\">a</font>", u"Arial"},  // the Central European cut of Arial
      {"<font face=\"Arial CE, Verdana\">a</font>", u"Arial"},
      {"<font face=\"Bogus CE\">a</font>", u"Times New Roman"},
      {"<p style='font-family: serif, Georgia'>a", u"Times New Roman"},  // the first that is there
      {"<font face=\"Times\">a</font>", u"Times New Roman"},
      {"<font face=Verdana><font face=Nonesuch>a</font></font>", u"Times New Roman"},
      {"<style>html {font-family: Palatino Linotype, Book Antiqua, serif}</style>a",
       u"Palatino Linotype"},
  };
  for (const Case& c : cases) EXPECT_EQ(FontOfA(c.page).face, c.face) << c.page;
}

// Striped rows, first and last items of menus, :not() and attributes; a selector the engine
// cannot read drops its own rule, never the rest of the sheet.
TEST(StyleValuesTest, StructuralAndAttributeSelectors) {
  struct Case {
    const char* page;
    const char* text;
    Color color;
  };
  const char* const kTable =
      "<table><tr><td>a</td></tr>\n <tr><td>b</td></tr>\n <tr><td>c</td></tr>\n"
      " <tr><td>d</td></tr></table>";
  const std::string even = std::string("<style>tr:nth-child(even) td {color: red}</style>") + kTable;
  const std::string odd = std::string("<style>tr:nth-child(2n+1) {color: red}</style>") + kTable;
  const std::string first = std::string("<style>tr:first-child {color: red}</style>") + kTable;
  const std::string last = std::string("<style>tr:last-child {color: red}</style>") + kTable;
  const std::string firstTwo = std::string("<style>tr:nth-child(-n+2) {color: red}</style>") + kTable;
  const std::string third = std::string("<style>tr:nth-child(3) {color: red}</style>") + kTable;
  const Case cases[] = {
      {even.c_str(), "a", kBlack},
      {even.c_str(), "b", kRed},
      {even.c_str(), "c", kBlack},
      {even.c_str(), "d", kRed},
      {odd.c_str(), "a", kRed},
      {odd.c_str(), "b", kBlack},
      {odd.c_str(), "c", kRed},
      {first.c_str(), "a", kRed},
      {first.c_str(), "b", kBlack},
      {last.c_str(), "d", kRed},
      {last.c_str(), "c", kBlack},
      {firstTwo.c_str(), "b", kRed},
      {firstTwo.c_str(), "c", kBlack},
      {third.c_str(), "c", kRed},
      {third.c_str(), "d", kBlack},
      // Text between elements does not count.
      {"<style>li:first-child {color: red}</style><ul> x <li>a <li>b</ul>", "a", kRed},
      {"<style>li:first-child {color: red}</style><ul> x <li>a <li>b</ul>", "b", kBlack},
      {"<style>p:not(.x) {color: red}</style><p class=x>a<p>b", "a", kBlack},
      {"<style>p:not(.x) {color: red}</style><p class=x>a<p>b", "b", kRed},
      {"<style>p:not(.x, #y) {color: red}</style><p id=y>a", "a", kBlack},
      {"<style>a:not(:hover) {color: red}</style><a href=x>a</a>", "a", kRed},
      {"<style>:link {color: red} a:visited {color: blue}</style><a href=x>a</a>", "a", kRed},
      {"<style>p[title] {color: red}</style><p title=''>a<p>b", "a", kRed},
      {"<style>p[title] {color: red}</style><p title=''>a<p>b", "b", kBlack},
      {"<style>p[lang=pl] {color: red}</style><p lang=pl>a", "a", kRed},
      {"<style>p[lang=\"PL\"] {color: red}</style><p lang=pl>a", "a", kBlack},
      {"<style>a[href^=\"http:\"] {color: red}</style><a href='http://x'>a</a>", "a", kRed},
      {"<style>a[href$='.pdf'] {color: red}</style><a href='doc.pdf'>a</a>", "a", kRed},
      {"<style>a[href$='.pdf'] {color: red}</style><a href='doc.pdf.html'>a</a>", "a", kBlue},
      {"<style>a[href*=\"example\"] {color: red}</style><a href='www.example.com'>a</a>", "a",
       kRed},
      {"<style>a[href^=''] {color: red}</style><a href='x'>a</a>", "a", kBlue},
      // More specific than a type or a class alone.
      {"<style>li:first-child {color: red} li {color: blue}</style><ul><li>a</ul>", "a", kRed},
      {"<style>p[title] {color: red} p {color: blue}</style><p title=t>a", "a", kRed},
      // Unread selectors drop their own rule, and a list with a comma inside :not() is one.
      {"<style>p::before {color: blue} p:nth-child(foo) {color: blue} p:has(b) {color: blue}"
       " p[x=\"a\\\"b\"] {color: blue} p:not(:not(p)) {color: blue} p {color: red}</style><p>a",
       "a", kRed},
      // Not read, so never applied: lists in :not(), the "i" flag, ~= and |=, names in capitals.
      {"<style>p:not(.x, .y), q {color: red}</style><p>a", "a", kBlack},
      {"<style>p[lang=\"PL\" i] {color: red}</style><p lang=pl>a", "a", kBlack},
      {"<style>p[lang|=en] {color: red} p[class~=b] {color: red}</style><p lang=en class=b>a",
       "a", kBlack},
      {"<style>p[TITLE] {color: red}</style><p title=t>a", "a", kBlack},
      {"<style>p:unknown, p {color: red}</style><p>a", "a", kRed},
      // Nor does an at-rule with a ";" in a quoted address take the rule after it.
      {"<style>@import url('https://f.example/css?family=A:wght@0,400;0,700');\n"
       ".bar {color: red}</style><div class=bar>a</div>",
       "a", kRed},
  };
  for (const Case& c : cases) {
    auto laid = Lay(c.page, 302);
    const DisplayItem* item = FindText(laid->page, c.text);
    ASSERT_NE(item, nullptr) << c.page << " " << c.text;
    EXPECT_EQ(laid->page.ColorOf(*item), c.color) << c.page << " " << c.text;
  }
}

}  // namespace
}  // namespace kolomir::html
