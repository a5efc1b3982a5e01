// Every page of the corpus (real pages of 1998-2026, with the sheets they link) parses and lays
// out at the panel's width and at 600 px without failing, shows text, and keeps the engine's
// peak within a bound per byte of page and sheets, so a change to the engine that cannot cope
// with a real page shows up here and not only on the comparison sheets.
#include <gtest/gtest.h>

#include "bench/corpus_pages.h"
#include "heap_count.h"

namespace kolomir::html {
namespace {

// Real pages hold a fixed part (fonts, style tables, the default sheet; about 50 KB) beside what
// grows with the page and its sheets (4 to 7 bytes a byte on this corpus): about twice that.
constexpr double kBytesPerByte = 8;
constexpr size_t kFixedBytes = 128 * 1024;

TEST(CorpusTest, EveryPageLaysOutWithItsSheetsWithinTheMemoryBound) {
  const std::vector<bench::CorpusPage> pages = bench::ReadCorpusPages();
  ASSERT_GE(pages.size(), 20u) << "the corpus beside the tests was not found";
  for (const bench::CorpusPage& page : pages) {
    size_t bytes = page.html.size();
    for (const auto& [name, sheet] : page.sheets) bytes += sheet.size();
    for (int width : {302, 600}) {
      const size_t before = test::HeapLive();
      test::ResetHeapPeak();
      int sheets = 0;
      {
        Page laid = bench::ParseAndLayOut(page, width, &sheets);
        EXPECT_GE(laid.Width(), width) << page.name;
        EXPECT_GT(laid.Height(), 0) << page.name;
        EXPECT_GT(laid.Text().size(), 100u) << page.name << " at " << width;
      }
      const size_t peak = test::HeapPeak() - before;
      EXPECT_LE(peak, kFixedBytes + static_cast<size_t>(kBytesPerByte * bytes))
          << page.name << " at " << width << ": " << peak << " bytes for " << bytes;
      // A page in a folder of its own links the sheets beside it; all of them are found.
      if (!page.sheets.empty()) EXPECT_GT(sheets, 0) << page.name;
    }
  }
}

}  // namespace
}  // namespace kolomir::html
