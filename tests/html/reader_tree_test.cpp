// The page as a screen reader walks it: which elements it meets, with what role and text, and
// the whole text it reads.
#include "html/page/reader_tree.h"

#include <gtest/gtest.h>

namespace kolomir::html {
namespace {

// Parses a page, computes its styles with default settings and builds the tree a screen reader
// would walk, which the tests then compare through Dump, Text and ElementOfLink. The document
// lives only until this function returns, so the tests rely on the ReaderTree standing on its own
// afterwards.
ReaderTree Tree(const std::string& html) {
  Document doc = Document::Parse(html);
  return BuildReaderTree(doc, ComputeStyles(doc, PageSettings{}));
}

TEST(ReaderTreeTest, ElementsWithTheirRolesAndText) {
  // Dump shows role, number for links and pictures, and name, in UTF-8 whatever the page's bytes:
  // \xBF comes out as \xC5\xBC. A link's text appears twice, within its paragraph and as the
  // link's own name. Numbers count what is left out as well: the picture "Dalej" is #3 because
  // b.gif and c.gif took 1 and 2, and the visible link is #1 after a hidden #0. In the list from
  // 3, value=7 moves the count, so the next item is 8.
  struct Case {
    const char* name;
    std::string html;
    std::string dump;
  } cases[] = {
      {"heading, paragraph with a link, blanks collapsed",
       "<h2> O  grze </h2><p>Zagraj\n <a href=\"RUN!:gra.exe\">teraz <b>ju\xBF</b></a>!",
       "document \"\"\n  heading2 \"O grze\"\n  paragraph \"Zagraj teraz ju\xC5\xBC!\"\n"
       "    link #0 \"teraz ju\xC5\xBC\"\n"},
      {"lists with their markers, numbering from start and value",
       "<ul><li>a<li>b</ul><ol start=3><li>c<li value=7>d<li>e</ol><ol type=i><li>f<li>g</ol>",
       "document \"\"\n  list \"\"\n    item \"\xE2\x80\xA2 a\"\n    item \"\xE2\x80\xA2 b\"\n"
       "  list \"\"\n    item \"3. c\"\n    item \"7. d\"\n    item \"8. e\"\n"
       "  list \"\"\n    item \"i. f\"\n    item \"ii. g\"\n"},
      {"a table, its rows and cells; a paragraph in a cell is the cell's text",
       "<table><tr><th>Gra<th>Rok<tr><td><p>Saper</p><td>1990</table>",
       "document \"\"\n  table \"\"\n    row \"\"\n      header \"Gra\"\n      header \"Rok\"\n"
       "    row \"\"\n      cell \"Saper\"\n      cell \"1990\"\n"},
      {"a picture with ALT is named by it and read in its text; one without is left out",
       "<p>Logo <img src=a.gif alt=\" Kolo \"> i <img src=b.gif> <img src=c.gif alt=\"\">koniec"
       "<p><a href=x.htm><img src=d.gif alt=Dalej></a>",
       "document \"\"\n  paragraph \"Logo Kolo i koniec\"\n    picture #0 \"Kolo\"\n"
       "  paragraph \"Dalej\"\n    link #0 \"Dalej\"\n      picture #3 \"Dalej\"\n"},
      {"text outside any paragraph, split by the blocks between; empty paragraphs left out",
       "Przed <a href=a.htm>a</a><div>w div</div>po<p> </p><center><p>\x9Crodek</center>",
       "document \"\"\n  paragraph \"Przed a\"\n    link #0 \"a\"\n  paragraph \"w div\"\n"
       "  paragraph \"po\"\n  paragraph \"\xC5\x9Brodek\"\n"},
      {"hidden content and scripts are not read; links keep the page's numbers",
       "<style>.x{display:none}</style><p class=x>ukryte <a href=h.htm>h</a>"
       "<script>var a;</script><p><a href=v.htm>widoczny</a>",
       "document \"\"\n  paragraph \"widoczny\"\n    link #1 \"widoczny\"\n"},
      {"what is put out of sight for screen readers is read, unless also not displayed",
       "<a href=#m style='position:absolute; left:-9999px'>Skip</a><p>Tekst"
       "<span style='position:absolute; clip:rect(0 0 0 0)'> ukryty</span>"
       "<p style='position:absolute; top:-9999px; display:none'>nie",
       "document \"\"\n  paragraph \"Skip\"\n    link #0 \"Skip\"\n"
       "  paragraph \"Tekst ukryty\"\n"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure, as the dumps alone do not say which case they belong to.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tree(c.html).Dump(), c.dump);
  }
}

TEST(ReaderTreeTest, TheTextBreaksBeforeBlocksAndTabsBetweenCells) {
  ReaderTree tree = Tree(
      "<h1>Tytu\xB3</h1><p>jeden\ndwa<br>trzy<ul><li>a</ul>"
      "<table><tr><td>a1<td>b1<tr><td>a2<td>b2</table><pre>x  y\nz</pre>");
  // A line feed in the source and a <br> both read as one blank within the paragraph, while inside
  // pre the blanks stay and the line feed becomes \r\n. Cells of a row are parted by a tab, rows
  // by a line break.
  EXPECT_EQ(tree.Text(),
            u"Tytu\u0142\r\njeden dwa trzy\r\n\u2022 a\r\na1\tb1\r\na2\tb2\r\nx  y\r\nz");
  // This page has no links, and asking for one gives 0 instead of failing.
  EXPECT_EQ(tree.ElementOfLink(0), 0);
  ReaderTree linked = Tree("<p>x <a href=a.htm>a</a><a href=b.htm>b</a>");
  // ElementOfLink takes the link's number on the page, counted from 0, and returns an index into
  // Elements().
  EXPECT_EQ(linked.Elements()[linked.ElementOfLink(1)].name, u"b");
}

}  // namespace
}  // namespace kolomir::html
