// Hostile page shapes whose cost once grew faster than the page. Work is counted, not timed:
// characters measured by a metrics double that measures one character at a time, as GDI does,
// and bytes allocated while a stage runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "html/style/style.h"
#include "html_support.h"

namespace {
std::atomic<size_t> gAllocated{0};
}  // namespace

void* operator new(size_t size) {
  gAllocated.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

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
  size_t before = gAllocated.load();
  f();
  return gAllocated.load() - before;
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
  Document doc = Document::Parse("<font face=\"" + face + "\">" + Repeat("<b>x</b><i>y</i>", 1000));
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

}  // namespace
}  // namespace kolomir::html
