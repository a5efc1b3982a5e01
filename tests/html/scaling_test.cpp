// Hostile page shapes whose cost once grew faster than the page. Work is counted, not timed:
// characters measured by a metrics double that measures one character at a time, as GDI does,
// bytes allocated while a stage runs, and the most bytes held at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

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

TEST(ScalingTest, LongWordsAreMeasuredOnceAndOverflowOnOneLine) {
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
    // Measuring a piece again for every place it might go would be ~n * n / 24.
    EXPECT_LT(metrics.CharactersMeasured(), 6 * word.letters) << word.name;
    EXPECT_EQ(page.Text().size(), word.letters) << word.name;
    int right = 0;
    for (const DisplayItem& item : page.Items()) {
      if (item.kind != ItemKind::kText) continue;
      EXPECT_EQ(item.box.top, 0) << word.name;  // one line, not cut
      EXPECT_EQ(item.box.left, right) << word.name;
      right = item.box.right;
    }
    EXPECT_GT(right, static_cast<int>(word.letters)) << word.name;
    EXPECT_EQ(page.Width(), right) << "the page widens to the word: " << word.name;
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

// Each font costs memory in the styles, the metrics and the view, and a GDI font to measure it:
// a page makes at most kMaxFonts, and an element past them keeps the font around it.
TEST(ScalingTest, APageMakesAtMostItsCapOfFonts) {
  // Each piece a font of its own: a size and a letter spacing no other piece has.
  auto piece = [](size_t i) {
    return "<span style='font-size:" + std::to_string(4 + i % 190) +
           "px; letter-spacing:" + std::to_string(i / 190) + "px'>x" + std::to_string(i) +
           "</span> ";
  };
  std::string html = "<b>";
  for (size_t i = 0; i < kMaxFonts + 500; ++i) html += piece(i);
  // Past the cap: a style no font has, a font already made, a face not seen.
  html += "<i>late</i> <span style='font-size:4px'>known</span> <font face=Arial>new</font>";
  auto laid = testing::Lay(html, 100000);
  EXPECT_EQ(ComputeStyles(laid->doc, testing::NoMargin()).fonts.size(), kMaxFonts);
  std::map<std::u16string, FontDescription> fontOf;
  std::set<FontId> made;
  for (const DisplayItem& item : laid->page.Items()) {
    if (item.kind != ItemKind::kText) continue;
    made.insert(laid->page.FontOf(item));
    std::u16string_view text = laid->page.TextOf(item);
    for (size_t at = 0, end; at < text.size(); at = end + 1) {  // each word of the run
      end = std::min(text.find(u' ', at), text.size());
      fontOf[std::u16string(text.substr(at, end - at))] =
          laid->metrics.DescriptionOf(laid->page.FontOf(item));
    }
  }
  EXPECT_LE(made.size(), kMaxFonts);
  auto font = [](int size, int spacing) {
    FontDescription f{u"Times New Roman", size, true};
    f.letterSpacing = static_cast<int8_t>(spacing);
    return f;
  };
  const FontDescription bold = font(16, 0);
  const struct {
    const char* text;
    FontDescription font;
  } cases[] = {
      {"x0", font(4, 0)},
      {"x1000", font(4 + 1000 % 190, 1000 / 190)},
      {"x1100", bold},
      {"late", bold},
      {"known", font(4, 0)},
      {"new", bold},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(fontOf.count(testing::U16(c.text))) << c.text;
    EXPECT_EQ(fontOf[testing::U16(c.text)], c.font) << c.text;
  }
}

// Nodes keep their style's number in one byte, two or four, as many as the page's styles need.
TEST(ScalingTest, EveryNodeKeepsItsStyleWhateverTheirNumber) {
  for (int colours : {200, 300, 70000}) {
    std::string html;
    char piece[64];
    for (int i = 0; i < colours; ++i) {
      std::snprintf(piece, sizeof piece, "<font color=#%06x>w</font><br>", i * 239);
      html += piece;
    }
    auto laid = testing::Lay(html, 600);
    EXPECT_EQ(ComputeStyles(laid->doc, testing::NoMargin()).styles.size(), colours);
    int seen = 0;
    for (const DisplayItem& item : laid->page.Items()) {
      if (item.kind != ItemKind::kText) continue;
      const int i = seen++ * 239;
      const Color expected{static_cast<uint8_t>(i >> 16), static_cast<uint8_t>(i >> 8),
                           static_cast<uint8_t>(i)};
      ASSERT_EQ(laid->page.ColorOf(item), expected) << colours << " styles, word " << seen;
    }
    EXPECT_EQ(seen, colours);
  }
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

// The most the engine holds at once while it parses and lays out a page, per page byte.
double PeakPerByte(const std::string& page, const char* name) {
  size_t peak = PeakOf([&] {
    Document doc = Document::Parse(page);
    testing::FakePictures pictures;
    FakeFontMetrics metrics;
    Page laid = LayoutPage(doc, PageSettings{}, metrics, pictures, 600);
    EXPECT_GT(laid.Height(), 0) << name;
  });
  return static_cast<double>(peak) / page.size();
}

std::string Filled(const std::string& head, const std::string& piece, size_t bytes) {
  std::string page = head;
  page.reserve(bytes + piece.size());
  while (page.size() < bytes) page += piece;
  return page;
}

// A new face every 28 bytes.
std::string ManyFaces(size_t bytes) {
  std::string page;
  page.reserve(bytes + 32);
  char piece[48];
  for (int i = 0; page.size() < bytes; ++i) {
    std::snprintf(piece, sizeof piece, "<font face=f%07d>x</font>", i);
    page += piece;
  }
  return page;
}

// Counted on shapes that are dense in what the engine keeps per element, per item or per rule:
// all stay within 12 bytes a byte.
TEST(ScalingTest, MemoryHeldPerPageByteIsBounded) {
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
      {"many cells", "<table border=1>", "<tr><td>a<td>bb<td colspan=2>c", 12},
      {"many rows", "<table border=1 cellpadding=2>", "<tr><td>a</td><td>b</td></tr>\n", 12},
      {"justified", "<p align=justify>", "lorem ipsum dolor sit amet, consectetur elit ", 12},
      {"styled pieces", "", "<b>a</b><i>a</i>", 12},
  };
  for (const Case& c : cases) {
    double perByte = PeakPerByte(Filled(c.head, c.piece, 512 * 1024), c.name);
    EXPECT_LE(perByte, c.bound) << c.name;
    RecordProperty(c.name, std::to_string(perByte));
  }
  double faces = PeakPerByte(ManyFaces(512 * 1024), "many faces");
  EXPECT_LE(faces, 12) << "many faces";
  RecordProperty("many faces", std::to_string(faces));
}

// The two shapes that once needed most, at 4 MB and at the largest page the engine reads: a
// row of three framed cells every 30 bytes (the cells were all kept while the table was laid
// out) and a new face every 28 bytes (each made a font).
TEST(ScalingTest, MemoryPerPageByteHoldsUpToTheLargestPage) {
  for (size_t bytes : {size_t{4} << 20, kMaxPageBytes}) {
    const std::string size = std::to_string(bytes >> 20) + " MB";
    std::string cells = Filled("<table border=1>", "<tr><td>a<td>bb<td colspan=2>c", bytes);
    cells.resize(bytes);  // the parser reads no more than the largest page
    double perByte = PeakPerByte(cells, "many cells");
    EXPECT_LE(perByte, 12) << "many cells, " << size;
    RecordProperty("many cells " + size, std::to_string(perByte));
    std::string faces = ManyFaces(bytes);
    faces.resize(bytes);
    perByte = PeakPerByte(faces, "many faces");
    EXPECT_LE(perByte, 12) << "many faces, " << size;
    RecordProperty("many faces " + size, std::to_string(perByte));
  }
}

}  // namespace
}  // namespace kolomir::html
