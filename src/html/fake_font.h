// A fixed-advance font for tests and benchmarks: every character is sizePx / 2 wide (bold adds
// nothing), ascent is 4/5 of the size rounded up and descent the rest. Layout results computed
// with it hold on every machine.
#pragma once

#include <unordered_map>
#include <vector>

#include "html/fonts.h"

namespace kolomir::html {

class FakeFontMetrics : public FontMetrics {
 public:
  FontId MakeFont(const FontDescription& fontDescription) override;
  FontInfo Info(FontId font) override;
  int TextWidth(FontId font, std::u16string_view text) override;
  size_t FitCount(FontId font, std::u16string_view text, int width) override;
  size_t OffsetAt(FontId font, std::u16string_view text, int x) override;

  const FontDescription& DescriptionOf(FontId font) const { return fonts_[font]; }
  int Advance(FontId font) const;

 private:
  std::vector<FontDescription> fonts_;
  std::unordered_map<FontDescription, FontId, FontDescriptionHash> ids_;
};

// Measures character by character, as the GDI metrics do, with advances that differ between
// characters; counts the characters it visits, so tests can tell linear work from quadratic.
class PerCharacterFontMetrics : public FakeFontMetrics {
 public:
  int TextWidth(FontId font, std::u16string_view text) override;
  size_t FitCount(FontId font, std::u16string_view text, int width) override;
  size_t OffsetAt(FontId font, std::u16string_view text, int x) override;

  int CharWidth(FontId font, char16_t c) const;
  size_t CharactersMeasured() const { return measured_; }

 private:
  size_t measured_ = 0;
};

}  // namespace kolomir::html
