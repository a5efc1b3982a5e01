// kolomir-check on a large disc: 200 entries, each with its own button files and a page of about
// 50 KB that links to the next page, a picture, a RUN!: file and an anchor. Run by hand:
//   build/native/tests/tools/check_bench
#include <benchmark/benchmark.h>

#include "disc_check.h"
#include "disc_maker.h"

namespace kolomir::test {
namespace {

// Times repeated checks of one large disc laid out in a temporary folder. MakeLargeDisc gathers
// the menu text entry by entry while it writes the files that text names, and PageText builds the
// pages, linked in a ring. The disc is written once before the timed loop, so making it stays out
// of the measured time.
constexpr int kEntries = 200;

// Paragraphs are added until the text reaches 51200 bytes, so a page ends a little above that. The
// modulo closes the ring: page 199 links to p0.htm.
std::string PageText(int i) {
  std::string page = "<html><body><h1><a name=\"top\">Page " + std::to_string(i) + "</a></h1>\r\n";
  page += "<img src=\"pic.bmp\" align=left>\r\n";
  while (page.size() < 50 * 1024) {
    page +=
        "<p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit, sed do eiusmod "
        "tempor incididunt ut labore et dolore magna aliqua. <a href=\"p" +
        std::to_string((i + 1) % kEntries) + ".htm#top\">Next</a> <a href=\"RUN!:files\\f" +
        std::to_string(i) + ".txt\">Run</a></p>\r\n";
  }
  return page + "</body></html>\r\n";
}

void MakeLargeDisc(const TempDir& disc) {
  std::string menu =
      "[interface]\r\nback-image=cdmenu\\back.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
      "info-close-image=1 1 cdmenu\\close\r\ninfo-install-image=1 1 cdmenu\\close\r\n"
      "info-run-image=1 1 cdmenu\\close\r\nhtml-root=cdmenu\\pages\\\r\n[SECTIONS]\r\n";
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    // Every entry shares click.wav, but has its own button, page and RUN file, so these names must
    // match the three writes below.
    menu += "PIC=10 10 cdmenu\\b" + n + "\r\nHTML=cdmenu\\pages\\p" + n + ".htm\r\nRUN=files\\f" +
            n + ".txt\r\nSOUND=cdmenu\\click.wav\r\n\r\n";
    WriteButton(disc, "cdmenu/b" + n);
    disc.Write("cdmenu/pages/p" + n + ".htm", PageText(i));
    disc.Write("files/f" + n + ".txt", "x");
  }
  disc.Write("cdmenu/menu.ini", menu);
  disc.Write("cdmenu/back.bmp", Bmp(640, 480));
  disc.Write("cdmenu/panel.bmp", Bmp(320, 450));
  WriteButton(disc, "cdmenu/close");
  disc.Write("cdmenu/click.wav", Wave());
  disc.Write("cdmenu/pages/pic.bmp", Bmp(120, 90));
}

void BM_CheckLargeDisc(benchmark::State& state) {
  TempDir disc;
  MakeLargeDisc(disc);
  size_t problems = 0;
  for (auto _ : state) {
    check::CheckResult result = check::CheckDisc(disc.dir());
    problems = result.problems.Rows().size();
    benchmark::DoNotOptimize(problems);
  }
  // The count comes from the last pass; another number means the disc made above no longer fits
  // the checker's rules.
  state.counters["problems"] = static_cast<double>(problems);  // 1: no autorun.inf
}
BENCHMARK(BM_CheckLargeDisc)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kolomir::test

BENCHMARK_MAIN();
