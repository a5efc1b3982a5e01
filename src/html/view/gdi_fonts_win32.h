// Font metrics over GDI for the page view. Advances come from per-font tables filled 256
// characters at a time with GetCharWidth32W, so measuring a long page costs few GDI calls. The
// painter draws with the same advances (Advances), so what is measured is what is drawn.
// A page may ask for any number of fonts, but a process has few GDI objects: only the fonts used
// last keep their GDI font (made again when needed), and only a bounded number their advances.
#pragma once

#include <windows.h>

#include <array>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "html/fonts.h"
#include "ui/gdi.h"

namespace kolomir::html {

class GdiFontMetrics : public FontMetrics {
 public:
  static constexpr size_t kLiveFonts = 64;        // GDI fonts held at once
  static constexpr size_t kMeasuredFonts = 1024;  // fonts whose advance tables are kept

  explicit GdiFontMetrics(size_t liveFonts = kLiveFonts, size_t measuredFonts = kMeasuredFonts);
  FontId MakeFont(const FontDescription& fontDescription) override;
  FontInfo Info(FontId font) override;
  int TextWidth(FontId font, std::u16string_view text) override;
  size_t FitCount(FontId font, std::u16string_view text, int width) override;
  size_t OffsetAt(FontId font, std::u16string_view text, int x) override;

  // The GDI font to draw with, made again if it was released; valid until the next call.
  HFONT Handle(FontId font);
  // Each character's advance as layout sums them: the spacing to draw text where it was measured.
  void Advances(FontId font, std::u16string_view text, std::vector<int>& out);
  // The faces the page's text and preformatted text ask for: when a machine lacks one, GDI then
  // substitutes a serif or a fixed-pitch font instead of any font at all.
  void SetDefaultFaces(std::u16string text, std::u16string pre);
  // Font sizes are for 96 dots per inch; fonts are made this many times larger per 96. Fonts made
  // before a change are forgotten: the page is laid out again with new ones.
  void SetDpi(int dpi);
  size_t LiveFonts() const { return live_.size(); }

 private:
  using WidthBlock = std::array<int, 256>;
  struct Entry {
    FontDescription fontDescription;
    BYTE family = DEFAULT_PITCH | FF_DONTCARE;
    FontInfo info;
    int spacing = 0;  // letter-spacing at the screen's resolution
    ui::Font font;  // null while released
    std::list<FontId>::iterator liveAt;
    std::unique_ptr<std::array<std::unique_ptr<WidthBlock>, 256>> blocks;  // null while dropped
    std::list<FontId>::iterator measuredAt;
  };
  int Advance(FontId id, Entry& entry, char16_t c);
  Entry& At(FontId& font);
  HFONT Live(FontId id, Entry& entry);

  size_t liveLimit_, measuredLimit_;
  std::u16string textFace_, preFace_;
  int dpi_ = 96;
  ui::MemoryDC dc_;
  std::vector<std::unique_ptr<Entry>> fonts_;
  std::unordered_map<FontDescription, FontId, FontDescriptionHash> ids_;
  std::list<FontId> live_;      // fonts holding a GDI font, the one used last first
  std::list<FontId> measured_;  // fonts holding advance tables, the one used last first
};

}  // namespace kolomir::html
