#include "html/fake_font.h"

#include <algorithm>

namespace kolomir::html {

FontId FakeFontMetrics::MakeFont(const FontDescription& fontDescription) {
  auto found = std::find(fonts_.begin(), fonts_.end(), fontDescription);
  if (found != fonts_.end()) return static_cast<FontId>(found - fonts_.begin());
  fonts_.push_back(fontDescription);
  return static_cast<FontId>(fonts_.size() - 1);
}

int FakeFontMetrics::Advance(FontId font) const {
  return std::max(1, fonts_[font].sizePx / 2);
}

FontInfo FakeFontMetrics::Info(FontId font) {
  int size = fonts_[font].sizePx;
  int ascent = (size * 4 + 4) / 5;
  return {ascent, size - ascent};
}

int FakeFontMetrics::TextWidth(FontId font, std::u16string_view text) {
  return static_cast<int>(text.size()) * Advance(font);
}

size_t FakeFontMetrics::FitCount(FontId font, std::u16string_view text, int width) {
  if (width <= 0) return 0;
  return std::min(text.size(), static_cast<size_t>(width / Advance(font)));
}

size_t FakeFontMetrics::OffsetAt(FontId font, std::u16string_view text, int x) {
  if (x <= 0) return 0;
  int advance = Advance(font);
  return std::min(text.size(), static_cast<size_t>((x + advance / 2) / advance));
}

}  // namespace kolomir::html
