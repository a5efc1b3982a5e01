/*
 * Deterministic text measuring by plain arithmetic, with font ids that index a list of
 * descriptions. The base class multiplies or divides by one advance per font, while the
 * per-character class walks the text and adds to measured_ as it goes.
 */
#include "html/fake_font.h"

#include <algorithm>

namespace kolomir::html {

FontId FakeFontMetrics::MakeFont(const FontDescription& fontDescription) {
  // The next free index is offered as the id; an equal description keeps its earlier id and adds
  // nothing.
  auto [found, added] = ids_.try_emplace(fontDescription, static_cast<FontId>(fonts_.size()));
  if (added) fonts_.push_back(fontDescription);
  return found->second;
}

int FakeFontMetrics::Advance(FontId font) const {
  // Spacing may be negative; the floor of 1 keeps FitCount and OffsetAt from dividing by zero.
  return std::max(1, fonts_[font].sizePx / 2 + fonts_[font].letterSpacing);
}

FontInfo FakeFontMetrics::Info(FontId font) {
  int size = fonts_[font].sizePx;
  // Rounds up: size 16 gives 68 / 5 = 13, leaving a descent of 3.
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
  // Half an advance rounds to the nearest caret: with advance 8, x = 3 gives 0 and x = 4 gives 1.
  return std::min(text.size(), static_cast<size_t>((x + advance / 2) / advance));
}

int PerCharacterFontMetrics::CharWidth(FontId font, char16_t c) const {
  // The remainder shifts the advance by -1, 0 or 1.
  return std::max(1, Advance(font) + c % 3 - 1);
}

int PerCharacterFontMetrics::TextWidth(FontId font, std::u16string_view text) {
  measured_ += text.size();
  int width = 0;
  for (char16_t c : text) width += CharWidth(font, c);
  return width;
}

size_t PerCharacterFontMetrics::FitCount(FontId font, std::u16string_view text, int width) {
  int used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    ++measured_;
    used += CharWidth(font, text[i]);
    // The character that overflows is counted as measured but not as fitting.
    if (used > width) return i;
  }
  return text.size();
}

size_t PerCharacterFontMetrics::OffsetAt(FontId font, std::u16string_view text, int x) {
  int left = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    ++measured_;
    int advance = CharWidth(font, text[i]);
    if (x < left + advance / 2) return i;
    left += advance;
  }
  return text.size();
}

}  // namespace kolomir::html
