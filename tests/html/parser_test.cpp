// Tag soup into trees: the cases old hand-written pages are full of.
#include <gtest/gtest.h>

#include "base/text1250.h"
#include "html/parse/document.h"
#include "support/encodings.h"

namespace kolomir::html {
namespace {

// Feeds small pages to Document::Parse and checks what comes back: the tree as Dump prints it, the
// title, the base, attributes, and the charset chosen for the bytes. The tests are mostly tables
// of input and expected result, run in a loop that names the failing row or prints its input.
// SheetCharset and LinkTarget are checked the same way, the first on a sheet's bytes with its
// page's charset, the second on an href that Find took from a parsed tag. Each test parses its own
// pages, so the tests can run in any order.
struct TreeCase {
  const char* name;
  const char* page;
  const char* tree;  // Document::Dump below the body line
};

// Dump indents two spaces per level, puts text in quotes, writes a line feed inside text as \n and
// lists attributes after the tag name, so a child of the body starts at two spaces. A dropped tag
// must not split the text around it: "a<td>b</td>c" is the one text "abc". In "<b>1<i>2</b>3</i>4"
// the </b> closes the i as well, and the i is opened again beside the b to hold "3", while "4"
// stands outside both.
const TreeCase kTreeCases[] = {
    {"unclosed p", "<p>a<p>b<div>c</div>", "  p\n    \"a\"\n  p\n    \"b\"\n  div\n    \"c\"\n"},
    {"unclosed li, nested list", "<ul><li>a<ul><li>b</ul><li>c</ul>",
     "  ul\n    li\n      \"a\"\n      ul\n        li\n          \"b\"\n    li\n      \"c\"\n"},
    {"unclosed td and tr", "<table><tr><td>a<td>b<tr><td>c</table>d",
     "  table\n    tr\n      td\n        \"a\"\n      td\n        \"b\"\n    tr\n      td\n"
     "        \"c\"\n  \"d\"\n"},
    {"cell without row, tbody dropped", "<table><tbody><td>a</td></tbody></table>",
     "  table\n    tr\n      td\n        \"a\"\n"},
    {"text between rows gets a cell", "<table><tr><td>a</td></tr>x<tr></table>",
     "  table\n    tr\n      td\n        \"a\"\n    tr\n      td\n        \"x\"\n    tr\n"},
    {"cell outside any table dropped", "a<td>b</td>c", "  \"abc\"\n"},
    {"misnested b and i", "<b>1<i>2</b>3</i>4",
     "  b\n    \"1\"\n    i\n      \"2\"\n  i\n    \"3\"\n  \"4\"\n"},
    {"stray end tags; a lone </p> is an empty paragraph", "a</b></div></table>b</p>",
     "  \"ab\"\n  p\n"},
    {"</b> inside a list opened in the b: the list goes on, the b takes no more",
     "<b>x<ul><li>a</b> y<li>b</ul>z",
     "  b\n    \"x\"\n    ul\n      li\n        \"a y\"\n      li\n        \"b\"\n  \"z\"\n"},
    {"</font> inside a list item: the item goes on", "<font color=red><ul><li>a</font>b<li>c</ul>",
     "  font color=\"red\"\n    ul\n      li\n        \"ab\"\n      li\n        \"c\"\n"},
    {"</span> across a list is ignored", "<span>x<ul><li>a</span>y</ul>z",
     "  span\n    \"x\"\n    ul\n      li\n        \"ay\"\n    \"z\"\n"},
    {"</p> and </br> where none is open", "<p>a</p></p>b</br>c",
     "  p\n    \"a\"\n  p\n  \"b\"\n  br\n  \"c\"\n"},
    {"</b> inside a block that closes first, then formatting goes on", "<b>x<div>a</div>y</b>z",
     "  b\n    \"x\"\n    div\n      \"a\"\n    \"y\"\n  \"z\"\n"},
    {"end tag does not leave a cell", "<b><table><tr><td>x</b>y</table>",
     "  b\n    table\n      tr\n        td\n          \"xy\"\n"},
    {"attributes without quotes or values",
     "<hr noshade size=3 width=50%><p align=center class='a b'>",
     "  hr noshade=\"\" size=\"3\" width=\"50%\"\n  p align=\"center\" class=\"a b\"\n"},
    {"entities with and without semicolon",
     "&lt;&gt;&amp;&copy2000 &eacute;&#65;&#x42;&#150;&nbsp;&bogus;",
     "  \"<>&\xC2\xA9"
     "2000 \xC3\xA9"
     "AB\xE2\x80\x93\xC2\xA0&bogus;\"\n"},
    {"entity in attribute before letters stays", "<a href=\"?a=1&copy=2&amp;b\">",
     "  a href=\"?a=1&copy=2&b\"\n"},
    {"comments, doctype, script and style skipped",
     "<!DOCTYPE html><!-- <b>x</b> -->a<script>if (a<b) document.write('<p>')</script>"
     "<style>p{}</style>b",
     "  \"ab\"\n"},
    {"unknown tags dropped, content kept", "<blink><foo:bar>x</foo:bar></blink>", "  \"x\"\n"},
    {"head elements stay out of the tree",
     "<html><head><title>T</title><meta charset=x></head><body bgcolor=red>a", "  \"a\"\n"},
    {"pre drops its first newline", "<pre>\n a\n</pre>", "  pre\n    \" a\\n\"\n"},
    {"links do not nest", "<a href=1>a<a href=2>b</a>",
     "  a href=\"1\"\n    \"a\"\n  a href=\"2\"\n    \"b\"\n"},
    {"unterminated comment", "a<!-- b", "  \"a\"\n"},
    {"unterminated attribute quote", "<a href=\"x>y</a>z", "  a href=\"x\"\n    \"y\"\n  \"z\"\n"},
    {"lone angle brackets are text", "a < b > c <", "  \"a < b > c <\"\n"},
};

TEST(ParserTest, TagSoupGivesTheExpectedTree) {
  for (const TreeCase& c : kTreeCases) {
    Document doc = Document::Parse(c.page);
    std::string dump = doc.Dump();
    // The body line is checked only by its first four letters because it may carry attributes, as
    // in the row with bgcolor=red.
    ASSERT_EQ(dump.substr(0, 4), "body");
    // Cuts off the body line. Should a dump have no line feed, find gives npos, npos + 1 wraps to
    // 0 and the whole dump is compared, so the row fails instead of throwing.
    EXPECT_EQ(dump.substr(dump.find('\n') + 1), c.tree) << c.name;
  }
}

TEST(ParserTest, BodyAttributesTitleAndBase) {
  // The base has blanks at both ends that BaseHref must trim, and the title has an entity that
  // must be decoded. The second body tag must not make a second body.
  Document doc = Document::Parse(
      "<html><head><title>Opis &amp; co</title><base href=\" cd/pages/ \"></head>"
      "<body background=\"t\xB3o.jpg\" bgcolor=#fff><body text=red>x");
  EXPECT_EQ(doc.Title(), u"Opis & co");
  EXPECT_EQ(doc.BaseHref(), "cd/pages/");
  EXPECT_EQ(doc.BackgroundPicture(), "t\xB3o.jpg");  // Windows-1250 "tło.jpg" handed back as it was
  // The text attribute stands on the second body tag only, so finding it on kBody shows that the
  // later tag's attributes are added to the one body node.
  ASSERT_TRUE(doc.Find(Document::kBody, "text").has_value());
}

// Names are kept once per page while they recur; more names than are remembered at once, and
// names of one hash, still read back with their own values and what was written.
TEST(ParserTest, EveryAttributeReadsBackWhenNamesAreShared) {
  std::string page, tree;
  // The 97 names a0 to a96 come round again and again over 300 paragraphs, while b recurs on all
  // of them. No p is closed, so each must end the one before it, or the tree would nest.
  for (int i = 0; i < 300; ++i) {
    const std::string a = "a" + std::to_string(i % 97), v = std::to_string(i);
    // The first value is quoted and ends in an entity, which the tree shows decoded as &; the
    // second is unquoted. Both values differ from paragraph to paragraph, so a value taken from
    // another node shows up.
    page += "<p " + a + "=\"v" + v + "&amp;\" b=w" + v + ">";
    tree += "  p " + a + "=\"v" + v + "&\" b=\"w" + v + "\"\n";
  }
  Document doc = Document::Parse(page);
  std::string dump = doc.Dump();
  EXPECT_EQ(dump.substr(dump.find('\n') + 1), tree);
  // The body is node 0 and the paragraph made in round i is node i + 1. 299 % 97 is 8, hence the
  // name a8.
  std::optional<Attribute> last = doc.Find(300, "a8");  // the last p: i = 299
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->name, u"a8");
  EXPECT_EQ(last->value, u"v299&");
  // The raw text keeps the entity as the page wrote it, next to the decoded value. LinkTarget
  // needs both forms, since an unquoted href is handed out undecoded.
  EXPECT_EQ(last->raw, u"v299&amp;");
  // The name a9 is in use on the page, at i = 9, 106 and 203, but not on this node. A lookup by a
  // shared name must still stay within the node's own attributes.
  EXPECT_FALSE(doc.Find(300, "a9").has_value());
}

// One page with the charset it must be read in and the text that then results. The page is a
// std::string because the UTF-16 rows contain zero bytes, where a C string would end; those rows
// give their length explicitly.
struct CharsetCase {
  std::string page;
  Charset charset;
  std::u16string text;
};

TEST(ParserTest, CharsetFromMetaAndWindows1250ByDefault) {
  // Some literals are cut in two because a hex escape takes in every hex digit after it: "\xBF"
  // followed by "bad" in one literal would be read as a single, too long escape. The same stray
  // \xC3 shows the order of the rules: after a UTF-8 mark it becomes U+FFFD, but under a mere meta
  // it turns the whole page into Windows-1250, where it is U+0102.
  const CharsetCase cases[] = {
      {"\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", Charset::kWindows1250, u"ąćęłńóśźż"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
       "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
       Charset::kUtf8, u"zażółć"},
      {"<META CHARSET='ISO-8859-2'>\xB1\xB6\xBC", Charset::kIso88592, u"ąśź"},
      {"<meta content=\"text/html; charset=windows-1252\">\x80\xE9", Charset::kWindows1252, u"€é"},
      {"\xEF\xBB\xBF"
       "bad \xC3 byte",
       Charset::kUtf8, u"bad \uFFFD byte"},
      {"\xEF\xBB\xBF\xED\xA0\x80", Charset::kUtf8, u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      // A meta saying UTF-8 over bytes that are not: the page was saved in Windows-1250.
      {"<meta charset=utf-8>bad \xC3 byte", Charset::kWindows1250, u"bad \u0102 byte"},
      {"<meta charset=utf-8>za\xBF\xF3\xB3\xE6", Charset::kWindows1250, u"zażółć"},
      // Without a usable meta, valid UTF-8 with a multi-byte sequence is UTF-8.
      {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", Charset::kUtf8, u"zażółć"},
      {"<meta charset=x-unknown>\xC5\xBC", Charset::kUtf8, u"ż"},
      {"plain ASCII", Charset::kWindows1250, u"plain ASCII"},
      // A declared Windows-1250 holds, and a mark wins over any meta.
      {"<meta charset=windows-1250>\xC5\xBC", Charset::kWindows1250, u"ĹĽ"},
      {"\xEF\xBB\xBF<meta charset=windows-1250>\xC5\xBC", Charset::kUtf8, u"ż"},
      {std::string("\xFF\xFE\x7C\x01\x42\x00", 6), Charset::kUtf16Le, u"żB"},
      // An odd last byte is no character.
      {std::string("\xFE\xFF\x01\x7C\x00\x42\x00", 7), Charset::kUtf16Be, u"żB"},
  };
  for (const CharsetCase& c : cases) {
    Document doc = Document::Parse(c.page);
    EXPECT_EQ(doc.PageCharset(), c.charset) << c.page;
    // Goes along the body's children to the last one, which holds the text under test. An empty
    // body gives kNoNode at once, and the assertion below stops the test before TextOf is called
    // with it.
    int text = doc.FirstChild(Document::kBody);
    while (text != kNoNode && doc.At(text).next != kNoNode) text = doc.At(text).next;
    ASSERT_NE(text, kNoNode);
    EXPECT_EQ(doc.TextOf(text), c.text) << c.page;
  }
}

// A mark in the sheet decides first; without one the page's charset holds. The bytes \xC5\x81 are
// valid UTF-8, yet under a Windows-1250 page they stay Windows-1250, so validity alone does not
// switch a sheet. Under a UTF-8 or UTF-16 page the sheet is taken as UTF-8 if its bytes allow it,
// else as Windows-1250.
TEST(ParserTest, LinkedSheetsFollowTheirMarkElseThePage) {
  const struct {
    const char* sheet;
    Charset page;
    Charset sheetCharset;
  } cases[] = {
      {"p{font-family:\xA3\xF3"
       "d\x9F}",
       Charset::kWindows1250, Charset::kWindows1250},
      {"p{font-family:\xC5\x81}", Charset::kWindows1250, Charset::kWindows1250},
      {"p{font-family:\xC5\x81}", Charset::kIso88592, Charset::kIso88592},
      {"\xEF\xBB\xBFp{}", Charset::kWindows1250, Charset::kUtf8},
      {"p{font-family:\xC5\x81}", Charset::kUtf8, Charset::kUtf8},
      {"p{font-family:\xA3\xF3"
       "d\x9F}",
       Charset::kUtf8, Charset::kWindows1250},                         // not UTF-8
      {"p{font-family:\xC5\x81}", Charset::kUtf16Le, Charset::kUtf8},  // no sheet is UTF-16
      {"p{font-family:\xA3\xF3"
       "d\x9F}",
       Charset::kUtf16Be, Charset::kWindows1250},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SheetCharset(c.sheet, c.page), c.sheetCharset) << c.sheet << " " << int(c.page);
}

// The page of an old disc, re-saved by today's editors: the same tree, text and links whatever
// the encoding, and a meta that says UTF-8 over Windows-1250 bytes changes nothing.
TEST(ParserTest, TheSamePageInEveryEncodingGivesTheSameTree) {
  // The literal is UTF-8 in this source and is converted first, so that the reference is parsed
  // from the single-byte form an old page would have.
  const std::string page = Utf8ToCp1250(
      "<html><head><title>Gęślą jaźń</title></head><body><h1>Zażółć</h1>"
      "<p>Łódź, <a href=\"strony/źródła.htm#śródtytuł\">Źródła</a> "
      "<a name=\"końcówka\">ĄĆĘŁŃÓŚŹŻ</a></body></html>");
  const Document reference = Document::Parse(page);
  // These two assertions make sure the reference itself was read rightly. Otherwise every encoding
  // could agree with it on the same garbled text.
  ASSERT_EQ(reference.PageCharset(), Charset::kWindows1250);
  ASSERT_NE(reference.Dump().find("Łódź"), std::string::npos) << reference.Dump();
  std::vector<test::SavedText> saved = test::InEveryEncoding(page);
  // The Polish letters in Windows-1250 are not valid UTF-8 here, so the parser has to set the meta
  // aside.
  saved.push_back({"Windows-1250 under a UTF-8 meta", "<meta charset=\"utf-8\">" + page});
  for (const test::SavedText& s : saved) {
    const Document doc = Document::Parse(s.bytes);
    // Dump includes attributes, so this also compares the link's href and the anchor's name. The
    // title is not in the tree and needs the check of its own below.
    EXPECT_EQ(doc.Dump(), reference.Dump()) << s.encoding;
    EXPECT_EQ(doc.Title(), u"Gęślą jaźń") << s.encoding;
  }
}

TEST(ParserTest, LinkTargetsAsTheViewHandsThemOut) {
  struct Case {
    const char* tag;
    std::string target;
  };
  // Quoted values lose outer blanks and line breaks and have entities decoded, but %20 stays as it
  // is. Unquoted values keep their entities, and the two that begin with a digit or a minus come
  // back in upper case: 1st.htm gives 1ST.HTM. Targets are Windows-1250 bytes even when the page
  // was read as UTF-8.
  const Case cases[] = {
      {"<a href=\" page2.htm#part \">", "page2.htm#part"},
      {"<a href=\"RUN!:setup\\\ninstall.exe\">", "RUN!:setup\\install.exe"},
      {"<a href='a&amp;b%20c'>", "a&b%20c"},
      {"<a href=RUN!:x%20y.exe>", "RUN!:x%20y.exe"},
      {"<a href=1st.htm>", "1ST.HTM"},
      {"<a href=-\xB9.htm>", "-\xA5.HTM"},  // upper-cased by the Windows-1250 rule
      {"<a href=za\xBF\xF3\xB3w.htm>", "za\xBF\xF3\xB3w.htm"},  // Windows-1250 bytes unchanged
      {"<a href=zażółw.htm>", "za\xBF\xF3\xB3w.htm"},  // a UTF-8 page's names in Windows-1250
      {"<a href=a&amp;b>", "a&amp;b"},                 // unquoted: as written
  };
  for (const Case& c : cases) {
    Document doc = Document::Parse(c.tag);
    int a = doc.FirstChild(Document::kBody);
    ASSERT_NE(a, kNoNode) << c.tag;
    std::optional<Attribute> href = doc.Find(a, "href");
    // Must stop the row here, since the next line dereferences the optional.
    ASSERT_TRUE(href.has_value()) << c.tag;
    EXPECT_EQ(LinkTarget(*href), c.target) << c.tag;
  }
}

}  // namespace
}  // namespace kolomir::html
