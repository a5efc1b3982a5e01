// Hostile page shapes from 64 KB to 4 MB and at the page cap: each must grow linearly with the
// page (the complexity fit) and stay within 2 s at 4 MB. Shapes that once were quadratic or
// amplifying: one long word, a word of many styled pieces, a long face inherited by many elements,
// many distinct fonts, misnested formatting with a long attribute; and deep nesting, many cells,
// many floats. Then ordinary shapes that are dense in what the engine keeps per element or per
// item: nested margins, many rows, col tables, justified text, misnested formatting, a long
// selector list. The heap is counted: peak_per_byte is the most the engine held at once per page
// byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "heap_count.h"
#include "html/fake_font.h"
#include "html/page/page.h"

namespace kolomir::html {
namespace {

class BenchPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string&) override { return PictureSize{40, 30}; }
};

std::string Fill(std::string head, std::string_view piece, size_t bytes,
                 std::string_view tail = "") {
  while (head.size() + tail.size() < bytes) head += piece;
  return head += tail;
}

std::string LongWord(size_t n) {
  return std::string(n, 'a');
}
std::string StyledPieces(size_t n) {
  return Fill("", "<b>a</b><i>a</i>", n);
}
std::string LongFace(size_t n) {
  return Fill("<font face=\"" + std::string(n / 2, 'f') + "\">", "<b>x</b>", n);
}
std::string ManyFonts(size_t n) {
  std::string page;
  char piece[48];
  for (int i = 0; page.size() < n; ++i) {
    std::snprintf(piece, sizeof piece, "<font face=f%07d>x</font>", i);
    page += piece;
  }
  return page;
}
std::string Reopened(size_t n) {
  std::string open = Fill("", "<b>", 450);
  std::string close = Fill("", "</b>y", 750);
  return open + "<i title=\"" + std::string(n - std::min(n, size_t{1300}), 't') + "\">x" + close;
}
std::string DeepNesting(size_t n) {
  return Fill("", "<div><b><table><tr><td><ul><li><font size=+1>", n, "deep");
}
std::string ManyCells(size_t n) {
  return Fill("<table border=1>", "<tr><td>a<td>bb<td colspan=2>c", n);
}
std::string ManyFloats(size_t n) {
  return Fill("", "<img src=p align=left width=0 height=900><img src=p align=right width=3>w ", n);
}
std::string NestedMargins(size_t n) {
  return Fill(
      "", "<div style=\"margin:4px 2px\"><blockquote><p>ab</p><ul><li>c</ul></blockquote></div>",
      n);
}
std::string ManyRows(size_t n) {
  return Fill("<table border=1 cellpadding=2>", "<tr><td>a</td><td>b</td></tr>\n", n);
}
std::string ColTables(size_t n) {
  return Fill("", "<table><col width=20><col span=3 width=10%><tr><td>a<td>b</table>", n);
}
std::string Justified(size_t n) {
  return Fill("<p align=justify>", "lorem ipsum dolor sit amet, consectetur adipiscing elit ", n);
}
std::string Misnested(size_t n) {
  return Fill("", "<b><i>ab</b>c</i><font color=red><u>d</font>e</u> ", n);
}
std::string SelectorList(size_t n) {
  return Fill("<style>", "p,", n - 30, "p{color:red}</style><p>x");
}

// Many rules a sheet cannot index by tag, class or id, each with structural, attribute and
// negated tests, over many elements: the matching budget holds.
std::string StructuralRules(size_t n) {
  std::string sheet = Fill("<style>", "ul :nth-child(2n+1):not(.x)[title^=a] {color:red}\n",
                           n / 2, "</style><ul>");
  return Fill(sheet, "<li title=ab class=y>x", n);
}

template <std::string (*Shape)(size_t), typename Metrics>
void BM_Hostile(benchmark::State& state) {
  std::string page = Shape(static_cast<size_t>(state.range(0)) * 1024);
  size_t most = 0;
  for (auto _ : state) {
    const size_t before = test::HeapLive();
    test::ResetHeapPeak();
    Document doc = Document::Parse(page);
    Metrics metrics;
    BenchPictures pictures;
    Page laid = LayoutPage(doc, PageSettings{}, metrics, pictures, 600);
    benchmark::DoNotOptimize(laid.Height());
    most = std::max(most, test::HeapPeak() - before);
  }
  state.counters["peak_per_byte"] = static_cast<double>(most) / page.size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  state.SetComplexityN(static_cast<int64_t>(page.size()));
}

#define HOSTILE(shape, metrics)                  \
  BENCHMARK_TEMPLATE(BM_Hostile, shape, metrics) \
      ->Name("BM_Hostile/" #shape "/" #metrics)  \
      ->RangeMultiplier(4)                       \
      ->Range(64, 4096)                          \
      ->Arg(kMaxPageBytes / 1024)                \
      ->Unit(benchmark::kMillisecond)            \
      ->Complexity(benchmark::oN)

HOSTILE(LongWord, FakeFontMetrics);
HOSTILE(LongWord, PerCharacterFontMetrics);
HOSTILE(StyledPieces, FakeFontMetrics);
HOSTILE(StyledPieces, PerCharacterFontMetrics);
HOSTILE(LongFace, FakeFontMetrics);
HOSTILE(ManyFonts, FakeFontMetrics);
HOSTILE(Reopened, FakeFontMetrics);
HOSTILE(DeepNesting, FakeFontMetrics);
HOSTILE(ManyCells, FakeFontMetrics);
HOSTILE(ManyFloats, FakeFontMetrics);
HOSTILE(NestedMargins, FakeFontMetrics);
HOSTILE(ManyRows, FakeFontMetrics);
HOSTILE(ColTables, FakeFontMetrics);
HOSTILE(Justified, FakeFontMetrics);
HOSTILE(Misnested, FakeFontMetrics);
HOSTILE(SelectorList, FakeFontMetrics);
HOSTILE(StructuralRules, FakeFontMetrics);

}  // namespace
}  // namespace kolomir::html

BENCHMARK_MAIN();
