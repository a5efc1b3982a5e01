// ThtmlLite: readying the fonts, the drawing of text and of the scroll bar before the first page
// is shown.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "html/view/gdi_painter_win32.h"  // with the engine's painter, after windows.h
#include "html/view/htmlLite_state_win32.h"

namespace kolomir::html {
namespace {

// The text styles disc pages use most, each with the letters of a Polish pangram (in both cases
// for the body text), digits and typographic punctuation, whose advances lie in three different
// blocks of 256 characters; drawing them also renders their glyphs once. Windows-1250.
std::string UsualStyles() {
  const std::string lower =
      "Pchn\xB9\xE6 w t\xEA \xB3\xF3"
      "d\x9F je\xBF"
      "a lub o\x9Cm skrzy\xF1 fig";
  const std::string upper =
      "PCHN\xA5\xC6 W T\xCA \xA3\xD3"
      "D\x8F JE\xAF"
      "A LUB O\x8CM SKRZY\xD1 FIG";
  auto in = [&](const std::string& open, const std::string& close) { return open + lower + close; };
  return "<html><body>" + in("<h1>", "</h1>") + in("<h2>", "</h2>") + in("<h3>", "</h3>") + "<p>" +
         upper + " " + lower + " 0123456789 &ndash; &bdquo;(opis)&rdquo;: 1/2, 3% &amp; ?!" +
         in(" <b>", "</b>") + in(" <i>", "</i>") + in(" <b><i>", "</i></b>") +
         in(" <a href=\"#a\">", "</a>") + in(" <font size=\"1\">", "</font>") +
         "<font size=\"2\">" + in(" ", "") + in(" <i>", "</i>") + in(" <b>", "</b>") + "</font>" +
         in(" <font size=\"4\">", "</font>") + in(" <tt>", "</tt>") + "</p>" +
         in("<ul><li>", "</li></ul>") + in("<table border=\"1\"><tr><th>", "</th>") +
         in("<td>", "</td></tr></table></body></html>");
}

// What a warm-up needs of the view: taken on the view's thread, but for its fonts, which the view
// leaves alone until the warm-up is over.
struct WarmUpWork {
  GdiFontMetrics& fonts;
  PageSettings settings;
  int width, height;
};

// Painted a view's height at a time, as scrolling would show it.
void LayOutAndDraw(const WarmUpWork& work) {
  const Document doc = Document::Parse(UsualStyles());
  PagePictures pictures([](const std::string&) { return std::string(); }, false);
  Page page = LayoutPage(doc, work.settings, work.fonts, pictures, work.width);
  HDC screen = GetDC(nullptr);
  ui::Bitmap canvas(CreateCompatibleBitmap(screen, work.width, work.height));
  ReleaseDC(nullptr, screen);
  if (!canvas.get()) return;
  ui::MemoryDC dc;
  ui::Selection select(dc.get(), canvas.get());
  GdiPainter painter(dc.get(), work.fonts, pictures, 0);
  for (int top = 0; top < page.Height(); top += work.height)
    PaintPage(page, painter, Rect{0, top, work.width, top + work.height}, top);
}

// All that a warm-up readies, on whichever thread it runs.
void Ready(const WarmUpWork& work) {
  // The system draws the view's themed scroll bar with msimg32, and loads it when the first panel
  // is painted; loaded here (and kept), that is done before the click.
  LoadLibraryExW(L"msimg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  LayOutAndDraw(work);
}

DWORD WINAPI WarmUpThread(void* param) {
  std::unique_ptr<WarmUpWork> work(static_cast<WarmUpWork*>(param));
  try {
    Ready(*work);
  } catch (...) {
    // Only readying: the page that needs the memory reports its lack itself.
  }
  return 0;
}

}  // namespace

// The fonts are made, measured and drawn for the first time on a thread of their own: the system
// loads them then, which takes a tenth of a second or so, and the menu goes on answering the
// pointer meanwhile. A page shown has made its fonts already.
void ThtmlLite::WarmUp() {
  State& s = *state_;
  if (s.warmUp || s.shown) return;
  PageSettings settings = Settings();
  s.fonts.SetDefaultFaces(settings.defFontName, settings.defPreFontName);
  auto work = std::make_unique<WarmUpWork>(
      WarmUpWork{s.fonts, settings, std::max(1, ClientWidth()), std::max(1, ClientHeight())});
  s.warmUp = CreateThread(nullptr, 0, WarmUpThread, work.get(), 0, nullptr);
  if (s.warmUp)
    work.release();
  else
    Ready(*work);
}

void ThtmlLite::FinishWarmUp() {
  if (!state_->warmUp) return;
  WaitForSingleObject(state_->warmUp, INFINITE);
  CloseHandle(std::exchange(state_->warmUp, nullptr));
}

}  // namespace kolomir::html
