// Font metrics over GDI for the page view. Advances come from per-font tables filled 256
// characters at a time with GetCharWidth32W, so measuring a long page costs few GDI calls. The
// painter draws with the same advances (Advances), so what is measured is what is drawn.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "html/fonts.h"
#include "ui/gdi.h"

namespace kolomir::html {

class GdiFontMetrics : public FontMetrics {
 public:
  GdiFontMetrics();
  FontId MakeFont(const FontDescription& fontDescription) override;
  FontInfo Info(FontId font) override;
  int TextWidth(FontId font, std::u16string_view text) override;
  size_t FitCount(FontId font, std::u16string_view text, int width) override;
  size_t OffsetAt(FontId font, std::u16string_view text, int x) override;

  HFONT Handle(FontId font) const;
  // Each character's advance as layout sums them: the spacing to draw text where it was measured.
  void Advances(FontId font, std::u16string_view text, std::vector<int>& out);
  // The faces the page's text and preformatted text ask for: when a machine lacks one, GDI then
  // substitutes a serif or a fixed-pitch font instead of any font at all.
  void SetDefaultFaces(std::u16string text, std::u16string pre);
  // Font sizes are for 96 dots per inch; fonts are made this many times larger per 96.
  void SetDpi(int dpi);

 private:
  using WidthBlock = std::array<int, 256>;
  struct Entry {
    FontDescription fontDescription;
    ui::Font font;
    FontInfo info;
    std::array<std::unique_ptr<WidthBlock>, 256> blocks;
  };
  int Advance(Entry& entry, char16_t c);
  Entry& At(FontId font);

  std::u16string textFace_, preFace_;
  int dpi_ = 96;
  ui::MemoryDC dc_;
  std::vector<std::unique_ptr<Entry>> fonts_;
};

}  // namespace kolomir::html
