// Parsing and layout of a large generated page on the fake font. Sizes double from 64 KB to
// 4 MB; the complexity fit shows whether the time grows linearly with the page.
#include <benchmark/benchmark.h>

#include "bench/corpus_pages.h"
#include "bench/sample_page.h"
#include "html/fake_font.h"
#include "html/page/page.h"

namespace kolomir::html {
namespace {

class BenchPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string&) override { return PictureSize{40, 30}; }
};

void BM_ParseAndLayout(benchmark::State& state) {
  std::string page = bench::MakeSamplePage(static_cast<size_t>(state.range(0)) * 1024);
  for (auto _ : state) {
    Document doc = Document::Parse(page);
    FakeFontMetrics metrics;
    BenchPictures pictures;
    Page laid = LayoutPage(doc, PageSettings{}, metrics, pictures, 600);
    benchmark::DoNotOptimize(laid.Height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  state.SetComplexityN(static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ParseAndLayout)
    ->RangeMultiplier(2)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Parse(benchmark::State& state) {
  std::string page = bench::MakeSamplePage(static_cast<size_t>(state.range(0)) * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(Document::Parse(page).Nodes().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Parse)->Arg(512)->Unit(benchmark::kMillisecond);

// Laying out again at another width, as the view does when it is resized.
void BM_Relayout(benchmark::State& state) {
  std::string page = bench::MakeSamplePage(static_cast<size_t>(state.range(0)) * 1024);
  Document doc = Document::Parse(page);
  for (auto _ : state) {
    FakeFontMetrics metrics;
    BenchPictures pictures;
    benchmark::DoNotOptimize(LayoutPage(doc, PageSettings{}, metrics, pictures, 302).Height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_Relayout)->Arg(512)->Unit(benchmark::kMillisecond);

// A sheet made to be slow (many rules on one key, deep descendant selectors) over a 5,000
// paragraph page: the cascade's budget bounds it whatever the sheet.
void BM_HostileStyleSheet(benchmark::State& state) {
  std::string page = "<style>";
  for (int i = 0; i < 100000; ++i)
    page += "div div div div div div div div p.c" + std::to_string(i % 7) + ", p {color:red}\n";
  page += "</style>";
  for (int i = 0; i < 150; ++i) page += "<div>";
  for (int i = 0; i < 5000; ++i) page += "<p class='c1 c2 c3'>words in a paragraph";
  for (auto _ : state) {
    Document doc = Document::Parse(page);
    FakeFontMetrics metrics;
    BenchPictures pictures;
    benchmark::DoNotOptimize(LayoutPage(doc, PageSettings{}, metrics, pictures, 600).Height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_HostileStyleSheet)->Unit(benchmark::kMillisecond);

// Each page of the corpus that carries CSS, with its own sheets, at the view's two widths.
void BM_CorpusPage(benchmark::State& state, const bench::CorpusPage* page, int width) {
  for (auto _ : state) benchmark::DoNotOptimize(bench::ParseAndLayOut(*page, width).Height());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page->html.size()));
}

void RegisterCorpusPages() {
  static const std::vector<bench::CorpusPage> pages = bench::ReadCorpusPagesWithCss();
  for (const bench::CorpusPage& page : pages) {
    for (int width : {302, 600}) {
      std::string name = "BM_CorpusPage/" + page.name + "/" + std::to_string(width);
      benchmark::RegisterBenchmark(name.c_str(), BM_CorpusPage, &page, width)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace
}  // namespace kolomir::html

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kolomir::html::RegisterCorpusPages();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
