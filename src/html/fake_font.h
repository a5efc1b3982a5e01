// A fixed-advance font for tests and benchmarks: every character is sizePx / 2 wide (bold adds
// nothing), ascent is 4/5 of the size rounded up and descent the rest. Layout results computed
// with it hold on every machine.
#pragma once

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
};

}  // namespace kolomir::html
