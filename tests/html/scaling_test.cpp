// Hostile page shapes whose cost once grew faster than the page. Work is counted, not timed:
// characters measured by a metrics double that measures one character at a time, as GDI does,
// bytes allocated while a stage runs, and the most bytes held at once.
#include <gtest/gtest.h>

#include "heap_count.h"
#include "html/style/style.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Bytes allocated while f runs.
template <typename F>
size_t AllocatedBy(F&& f) {
  size_t before = test::HeapAllocated();
  f();
  return test::HeapAllocated() - before;
}

// The most bytes held at once while f runs, beyond what was held before.
template <typename F>
size_t PeakOf(F&& f) {
  size_t before = test::HeapLive();
  test::ResetHeapPeak();
  f();
  return test::HeapPeak() - before;
}

struct LongWord {
  const char* name;
  std::string page;
  size_t letters;
};

TEST(ScalingTest, LongWordsAreMeasuredOnceNotOncePerLine) {
  const size_t n = 20000;
  const LongWord words[] = {
      {"one piece", Repeat("a", n), n},
      {"styled pieces", Repeat("<b>a</b><i>b</i>", n / 2), n},
      {"pieces of two letters", Repeat("<b>ab</b><i>cd</i>", n / 4), n},
  };
  for (const LongWord& word : words) {
    PerCharacterFontMetrics metrics;
    testing::FakePictures pictures;
    Document doc = Document::Parse(word.page);
    Page page = LayoutPage(doc, testing::NoMargin(), metrics, pictures, 100);
    // About 12 letters a line: re-measuring the rest of the word per line would be ~n * n / 24.
    EXPECT_LT(metrics.CharactersMeasured(), 6 * word.letters) << word.name;
    EXPECT_EQ(page.Text().size(), word.letters) << word.name;
    size_t lines = 0;
    for (const DisplayItem& item : page.Items()) {
      if (item.kind != ItemKind::kText) continue;
      EXPECT_LE(item.box.right, 100) << word.name;
      lines += item.box.left == 0;
    }
    EXPECT_GT(lines, word.letters / 14) << word.name;
  }
}

TEST(ScalingTest, ALongFaceIsNotCopiedForEveryElement) {
  std::string face(64 * 1024, 'f');
  // A face Windows has not is passed over for the next of the list.
  Document doc =
      Document::Parse("<font face=\"" + face + ", Arial\">" + Repeat("<b>x</b><i>y</i>", 1000));
  size_t bytes = AllocatedBy([&] {
    StyleSet styles = ComputeStyles(doc, PageSettings{});
    EXPECT_EQ(styles.fonts.size(), 4u);
  });
  // Copies per element would be 2000 times the face's 128 KB.
  EXPECT_LT(bytes, 4u * 1024 * 1024);
}

TEST(ScalingTest, ReopenedFormattingSharesItsAttributes) {
  std::string title(128 * 1024, 't');
  std::string page =
      Repeat("<b>", 150) + "<i title=\"" + title + "\">x" + Repeat("</b>y", 150) + "</i>";
  Document doc;
  size_t bytes = AllocatedBy([&] { doc = Document::Parse(page); });
  EXPECT_LT(bytes, 20 * page.size());
  // Every reopened i still carries the title.
  int italics = 0;
  for (size_t i = 0; i < doc.Nodes().size(); ++i) {
    if (doc.At(static_cast<int>(i)).tag != Tag::kI) continue;
    ++italics;
    std::optional<Attribute> a = doc.Find(static_cast<int>(i), "title");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->value.size(), title.size());
  }
  EXPECT_GT(italics, 100);
}

// The most the engine holds at once while it parses and lays out a page, per page byte, counted
// on shapes that are dense in what it keeps per element, per item or per rule. Pages of words,
// lists, floats, rows, col tables, styled pieces and misnested formatting stay within 12 bytes a
// byte; justified short words (two items every six bytes) within 13; a table of a cell every ten
// bytes within what lets a page at the cap, with its bytes kept, lay out in 512 MB.
TEST(ScalingTest, MemoryHeldPerPageByteIsBounded) {
  constexpr double kDense = 512.0 * 1024 * 1024 / kMaxPageBytes - 1;
  struct Case {
    const char* name;
    std::string head, piece;
    double bound;
  } cases[] = {
      {"words", "<p>", "Lorem ipsum <b>dolor</b> sit <a href=x.htm>amet</a>, consectetur. ", 12},
      {"one long word", "", "a", 12},
      {"nested margins", "",
       "<div style='margin:4px 2px'><blockquote><p>ab</p><ul><li>c</ul></blockquote></div>", 12},
      {"floats", "", "<img src=p align=left width=0 height=900><img src=p align=right width=3>w ",
       12},
      {"col tables", "", "<table><col width=20><col span=3 width=10%><tr><td>a<td>b</table>", 12},
      {"misnested", "", "<b><i>ab</b>c</i><font color=red><u>d</font>e</u> ", 12},
      {"deep nesting", "", "<div><b><table><tr><td><ul><li><font size=+1>", 12},
      {"selector list", "<style>", "p,", 12},
      {"many cells", "<table border=1>", "<tr><td>a<td>bb<td colspan=2>c", kDense},
      {"many rows", "<table border=1 cellpadding=2>", "<tr><td>a</td><td>b</td></tr>\n", 12},
      {"justified", "<p align=justify>", "lorem ipsum dolor sit amet, consectetur elit ", 13},
      {"styled pieces", "", "<b>a</b><i>a</i>", 12},
  };
  for (const Case& c : cases) {
    std::string page = c.head;
    while (page.size() < 512 * 1024) page += c.piece;
    size_t peak = PeakOf([&] {
      Document doc = Document::Parse(page);
      testing::FakePictures pictures;
      FakeFontMetrics metrics;
      Page laid = LayoutPage(doc, PageSettings{}, metrics, pictures, 600);
      EXPECT_GT(laid.Height(), 0) << c.name;
    });
    double perByte = static_cast<double>(peak) / page.size();
    EXPECT_LE(perByte, c.bound) << c.name;
    RecordProperty(c.name, std::to_string(perByte));
  }
}

}  // namespace
}  // namespace kolomir::html
