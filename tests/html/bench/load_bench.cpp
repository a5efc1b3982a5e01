// Opening a large page as the panel does: parse, lay out, paint the first screen. Counts the heap
// while it runs, so that the bytes held per page byte (what stays while the page is shown) and
// the peak during loading can be followed alongside the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "heap_count.h"
#include "html/fake_font.h"
#include "html/page/page.h"
#include "html/page/painter.h"

namespace kolomir::html {
namespace {

// The block `./dev bench` repeats to make its large pages.
std::string MakeBlockPage(size_t bytes) {
  const std::string block =
      "<h2>Rozdzial</h2><p>Lorem ipsum <b>dolor</b> sit amet, <a href=\"#top\">consectetur</a> "
      "adipiscing elit, <i>sed do eiusmod</i> tempor incididunt ut labore et dolore magna aliqua. "
      "Ut enim ad minim veniam, quis nostrud <font color=\"#800000\">exercitation</font> ullamco "
      "laboris nisi ut aliquip ex ea commodo consequat.</p><ul><li>jeden</li><li>dwa &amp; "
      "trzy</li></ul><table border=1 cellpadding=2><tr><td>a</td><td>b c d</td></tr></table>\n";
  std::string page =
      "<html><head><title>duza strona</title></head><body bgcolor=\"#FFFDA1\"><a "
      "name=\"top\"></a>\n";
  while (page.size() < bytes) page += block;
  return page + "\n</body></html>\n";
}

class BenchPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string&) override { return PictureSize{40, 30}; }
};

class CountingPainter : public Painter {
 public:
  void FillRect(const Rect&, Color) override { ++calls; }
  void DrawText(int, int, FontId, Color, std::u16string_view) override { ++calls; }
  void DrawPicture(const Rect&, const std::string&) override { ++calls; }
  void DrawMissingPicture(const Rect&, FontId, Color, std::u16string_view) override { ++calls; }
  void DrawFrame(const Rect&, int, Color, Color) override { ++calls; }
  void DrawBullet(const Rect&, int, Color) override { ++calls; }
  void DrawControl(const Rect&, ControlLook, int) override { ++calls; }
  int calls = 0;
};

// What the panel does with a page file's bytes: parse, lay out, paint the first screen, then
// keep the bytes and the laid-out page (the tree goes; the bytes give it again for a new width).
// The heap counted includes room reserved and never written, which costs the process nothing.
void BM_OpenPage(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * 1000 * 1000;
  double withTree = 0, kept = 0, high = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string file = MakeBlockPage(bytes);
    state.ResumeTiming();
    size_t before = test::HeapLive();
    test::ResetHeapPeak();
    FakeFontMetrics metrics;
    BenchPictures pictures;
    std::optional<Document> doc = Document::Parse(file);
    Page page = LayoutPage(*doc, PageSettings{}, metrics, pictures, 302);
    CountingPainter painter;
    PaintPage(page, painter, Rect{0, 0, 302, 387}, 0);
    benchmark::DoNotOptimize(painter.calls);
    withTree = static_cast<double>(test::HeapLive() - before) / file.size();
    doc.reset();
    kept = static_cast<double>(test::HeapLive() - before) / file.size() + 1;  // + the bytes
    high = static_cast<double>(test::HeapPeak() - before) / file.size() + 1;
    state.PauseTiming();
    file = {};
    state.ResumeTiming();
  }
  state.counters["tree_and_page_per_byte"] = withTree;
  state.counters["kept_per_byte"] = kept;
  state.counters["peak_per_byte"] = high;
}
BENCHMARK(BM_OpenPage)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// One screen painted deep in a 5 MB page, as scrolling does.
void BM_PaintScreen(benchmark::State& state) {
  std::string file = MakeBlockPage(5 * 1000 * 1000);
  FakeFontMetrics metrics;
  BenchPictures pictures;
  Document doc = Document::Parse(file);
  Page page = LayoutPage(doc, PageSettings{}, metrics, pictures, 302);
  int y = 0;
  for (auto _ : state) {
    y = (y + 5003) % std::max(1, page.Height() - 400);
    CountingPainter painter;
    PaintPage(page, painter, Rect{0, y, 302, y + 387}, y);
    benchmark::DoNotOptimize(painter.calls);
  }
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMicrosecond);

// One screen painted in a page of 1,000 tables each taller than 4,800 px: their frames are too
// tall to list in every band they meet, yet a screen must not look at all of them.
void BM_PaintScreenAmongTallTables(benchmark::State& state) {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line<br>";
  std::string file;
  for (int i = 0; i < 1000; ++i) file += "<table border=1><tr><td>" + lines + "<td>x</table>";
  FakeFontMetrics metrics;
  BenchPictures pictures;
  Document doc = Document::Parse(file);
  Page page = LayoutPage(doc, PageSettings{}, metrics, pictures, 302);
  int y = 0;
  for (auto _ : state) {
    y = (y + 5003) % std::max(1, page.Height() - 400);
    CountingPainter painter;
    PaintPage(page, painter, Rect{0, y, 302, y + 387}, y);
    benchmark::DoNotOptimize(painter.calls);
  }
}
BENCHMARK(BM_PaintScreenAmongTallTables)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolomir::html

BENCHMARK_MAIN();
