// Timings of the page view on a 5 MB page: load (read, parse, lay out), painting a screen while
// scrolling, and selecting. Run by hand under Wine; prints milliseconds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "html/view/htmlLite.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond, which the per-screen paint time needs.
double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Letters outside ASCII are single bytes here, not UTF-8 sequences. The paragraph number makes
// each paragraph's text different.
std::string BigPage() {
  std::string page = "<html><body>";
  for (int i = 0; page.size() < 5'000'000; ++i) {
    page +=
        "<p>Akapit " + std::to_string(i) +
        ": <b>za\xBF\xF3\xB3\xE6</b> g\xEA\x9Cl\xB9 ja\x9F\xF1, <a href=\"p.htm\">odno\x9Cnik</a>"
        " i <i>tekst</i> <font color=red size=4>kolor</font>.</p>\n";
  }
  return page + "</body></html>";
}

}  // namespace

int main() {
  using namespace kolomir;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string file = std::string(temp) + "kolomir-view-bench.htm";
  std::string page = BigPage();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadPage opens it.
  std::ofstream(file, std::ios::binary)
      .write(page.data(), static_cast<std::streamsize>(page.size()));

  ui::Application.Initialize();
  ui::TForm form("frmBench", 10, 10, 320, 450, ui::TPosition::poDesigned);
  form.CreateWindowHandle(ui::Application.handle());
  form.Show();
  auto* view = html::ThtmlLite::Create(form.handle(), 9, 12, 302, 387);
  for (int run = 0; run < 3; ++run) {
    auto start = Clock::now();
    view->LoadPage(file);
    // Paints the invalid area at once. No message loop runs here, so without this call the
    // painting would not be part of the measured time.
    UpdateWindow(view->handle());
    std::printf("load %.1f MB: %.0f ms (layouts so far %d)\n", page.size() / 1e6, Ms(start),
                view->LayoutCount());
  }
  // Taken before scrolling, so that the difference printed below counts only layouts caused by
  // painting.
  int layouts = view->LayoutCount();
  auto start = Clock::now();
  constexpr int kPaints = 200;
  for (int i = 0; i < kPaints; ++i) {
    // Each step of 5000 is far more than the view's height of 387, so successive positions share
    // no content that could be reused. The last position asked for is 995000.
    view->SetScrollPosition(i * 5000);
    UpdateWindow(view->handle());
  }
  std::printf("scroll and paint a screen: %.2f ms each; layouts during painting: %d\n",
              Ms(start) / kPaints, view->LayoutCount() - layouts);
  start = Clock::now();
  // SendMessageW returns only after the window has handled the message, so the whole drag falls
  // inside the timing. The coordinates are relative to the view's client area.
  SendMessageW(view->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 20));
  SendMessageW(view->handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 350));
  SendMessageW(view->handle(), WM_LBUTTONUP, 0, MAKELPARAM(250, 350));
  UpdateWindow(view->handle());
  std::printf("select a screen by dragging: %.2f ms, %zu characters\n", Ms(start),
              view->SelectedText().size());
  DeleteFileA(file.c_str());
  return 0;
}
