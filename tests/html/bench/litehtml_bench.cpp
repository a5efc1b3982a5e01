// The same generated page, and the corpus pages that carry CSS with their sheets, laid out by a
// general-purpose HTML engine with the same fixed-advance metrics, so both can be compared in
// one run. Built only when that engine is installed.
#include <benchmark/benchmark.h>
#include <litehtml.h>

#include "bench/corpus_pages.h"
#include "bench/sample_page.h"
#include "html/fake_font.h"
#include "html/page/page.h"

namespace kolomir::html {
namespace {

// That engine ships no default stylesheet; this gives it the defaults ours has built in.
constexpr const char* kDefaultCss = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, li, dl, dt, dd, pre, blockquote, center,
form, hr, address, table, caption, tr, td, th, tbody, thead, tfoot { display: block; }
head, script, style, title, meta { display: none; }
body { margin: 8px; }
p, pre, blockquote, ul, ol, dl { margin-top: 16px; margin-bottom: 16px; }
ul, ol { padding-left: 40px; }
li { display: list-item; }
b, strong, th, h1, h2, h3 { font-weight: bold; }
i, em { font-style: italic; }
h2 { font-size: 24px; margin-top: 20px; margin-bottom: 20px; }
center { text-align: center; }
a { color: #0000c0; text-decoration: underline; }
table { display: table; border-spacing: 2px; }
tbody { display: table-row-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
img { display: inline-block; }
br { display: block; }
)";

// The engine asks these callbacks while it parses and lays out. Those that decide positions or
// styles (font metrics, text width, picture size, media, sheets) answer with fixed numbers or the
// page's own files. The drawing ones are empty, since the benchmarks call render() and height()
// but do not draw.
class FakeContainer : public litehtml::document_container {
 public:
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style,
                                 unsigned int, litehtml::font_metrics* fm) override {
    // Four fifths of the size, rounded up: 16 gives 68 / 5 = 13 and a descent of 3; 13 gives 56 /
    // 5 = 11 and a descent of 2.
    int ascent = (size * 4 + 4) / 5;
    if (fm) {
      fm->ascent = ascent;
      fm->descent = size - ascent;
      fm->height = size;
      fm->x_height = size / 2;
      fm->draw_spaces = false;
    }
    // The handle is the size itself, not a pointer: text_width reads it back, and delete_font has
    // nothing to free.
    return static_cast<litehtml::uint_ptr>(size);
  }
  void delete_font(litehtml::uint_ptr) override {}
  // Same metrics as our fake font: every character is half the size wide.
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    int chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a letter stored in two bytes counts as
    // one character.
    for (const char* c = text; *c; ++c) chars += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    // Size 13 gives 6 px a character; the lower bound keeps a font of size 1 from having text of
    // no width.
    return chars * std::max<int>(1, static_cast<int>(font) / 2);
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                 litehtml::web_color, const litehtml::position&) override {}
  // Integer arithmetic, rounding down: 12 pt is 16 px, 10 pt is 13 px.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Times New Roman"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                      litehtml::size& sz) override {
    sz.width = 40;
    sz.height = 30;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                    bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  // Linked and imported sheets come from the page's folder, read before timing as for ours;
  // `base` is the file the link or @import is written in, and becomes the sheet's own name.
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& base) override {
    // Without SetPage, as in BM_GeneralEngine, `text` and `base` stay as they came.
    if (!page_) return;
    // A `base` of "css/main.css" gives "css/", then "css" below. Without a slash, npos + 1 wraps
    // to 0 and the folder is empty.
    std::string from = base.empty() ? page_->place : base.substr(0, base.find_last_of('/') + 1);
    if (!from.empty() && from.back() == '/') from.pop_back();
    if (std::optional<std::string> sheet = page_->Sheet(url, from)) {
      ++sheetsFound;
      text = *sheet;
      // An @import inside this sheet is then looked up from the sheet's own folder, not the
      // page's.
      base = bench::CorpusPage::Join(from, url);
    }
  }
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  // The width must match the 600 passed to render() and the media width below, or sheets would be
  // chosen for another width than the one laid out.
  void get_client_rect(litehtml::position& client) const override { client = {0, 0, 600, 10000}; }
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null leaves the engine to create its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = 600;
    media.height = media.device_height = 10000;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "pl";
    culture.clear();
  }
  // The page is not owned and must outlive every parse made with this container.
  void SetPage(const bench::CorpusPage* page) { page_ = page; }
  // Adds up until the caller sets it to 0, and counts a sheet again each time it is imported.
  int sheetsFound = 0;

 private:
  const bench::CorpusPage* page_ = nullptr;
};

// The same 40x30 as FakeContainer::get_image_size, so pictures take equal room in both engines.
class BenchPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string&) override { return PictureSize{40, 30}; }
};

void BM_Ours(benchmark::State& state) {
  // The argument is in units of 1024 bytes: 128 asks for at least 131,072. The page is built
  // before the loop and so is not timed.
  std::string page = bench::MakeSamplePage(static_cast<size_t>(state.range(0)) * 1024);
  for (auto _ : state) {
    // Made anew in each iteration, so nothing measured in one can speed up the next.
    FakeFontMetrics metrics;
    BenchPictures pictures;
    Document doc = Document::Parse(page);
    benchmark::DoNotOptimize(LayoutPage(doc, PageSettings{}, metrics, pictures, 600).Height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_GeneralEngine(benchmark::State& state) {
  std::string page = bench::MakeSamplePage(static_cast<size_t>(state.range(0)) * 1024);
  litehtml::context context;
  // The default sheet is read once, outside the timed loop; each document then shares the context.
  context.load_master_stylesheet(kDefaultCss);
  FakeContainer container;
  for (auto _ : state) {
    // Parsing happens here and layout in render(), so the loop covers the same two steps as
    // BM_Ours. The document is also freed within the iteration.
    auto doc = litehtml::document::createFromUTF8(page.c_str(), &container, &context);
    benchmark::DoNotOptimize(doc->render(600));
    benchmark::DoNotOptimize(doc->height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

BENCHMARK(BM_Ours)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneralEngine)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// Both engines on each corpus page that carries CSS, 600 px wide, the same HTML and CSS text.
void BM_CorpusOurs(benchmark::State& state, const bench::CorpusPage* page) {
  // Overwritten in each iteration, so the counter tells the sheets of one load. Comparing it with
  // the other engine's shows whether both were given the same CSS.
  int sheets = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(bench::ParseAndLayOut(*page, 600, &sheets).Height());
  state.counters["sheets"] = sheets;
}

void BM_CorpusGeneralEngine(benchmark::State& state, const bench::CorpusPage* page,
                            litehtml::context* context) {
  FakeContainer container;
  container.SetPage(page);
  int sheets = 0;
  for (auto _ : state) {
    // Without this the count would grow with the iterations: two sheets over 100 iterations would
    // be reported as 200.
    container.sheetsFound = 0;
    auto doc = litehtml::document::createFromUTF8(page->html.c_str(), &container, context);
    benchmark::DoNotOptimize(doc->render(600));
    benchmark::DoNotOptimize(doc->height());
    sheets = container.sheetsFound;
  }
  state.counters["sheets"] = sheets;
}

void RegisterCorpusPages() {
  // Static because the registered benchmarks keep pointers to the pages and the context, and run
  // only after this function has returned. The vector is const, so its elements do not move.
  static const std::vector<bench::CorpusPage> pages = bench::ReadCorpusPagesWithCss();
  static litehtml::context context;
  context.load_master_stylesheet(kDefaultCss);
  for (const bench::CorpusPage& page : pages) {
    benchmark::RegisterBenchmark(("BM_CorpusOurs/" + page.name).c_str(), BM_CorpusOurs, &page)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_CorpusGeneralEngine/" + page.name).c_str(),
                                 BM_CorpusGeneralEngine, &page, &context)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace
}  // namespace kolomir::html

// Written out because the corpus benchmarks are known only at run time. They must be registered
// before RunSpecifiedBenchmarks, which runs what is registered by then; Initialize first takes the
// library's flags from the command line.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kolomir::html::RegisterCorpusPages();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
