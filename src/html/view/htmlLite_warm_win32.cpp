// ThtmlLite: readying the fonts and the drawing of text before the first page is shown.
#include <algorithm>
#include <string>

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

}  // namespace

// Painted a view's height at a time, as scrolling would show it.
void ThtmlLite::WarmUp() {
  State& s = *state_;
  const int width = std::max(1, ClientWidth()), height = std::max(1, ClientHeight());
  PageSettings settings = Settings();
  s.fonts.SetDefaultFaces(settings.defFontName, settings.defPreFontName);
  std::unique_ptr<ShownPage> sample = Prepare("", UsualStyles());
  Page page = LayoutPage(*sample->doc, settings, s.fonts, *sample->pictures, width);
  HDC screen = GetDC(handle());
  ui::Bitmap canvas(CreateCompatibleBitmap(screen, width, height));
  ReleaseDC(handle(), screen);
  if (!canvas.get()) return;
  ui::MemoryDC dc;
  ui::Selection select(dc.get(), canvas.get());
  GdiPainter painter(dc.get(), s.fonts, *sample->pictures, 0);
  for (int top = 0; top < page.Height(); top += height)
    PaintPage(page, painter, Rect{0, top, width, top + height}, top);
}

}  // namespace kolomir::html
