// Text measuring seen by the layout: a font is made once from its description and is then an
// opaque id. Three calls answer every question the line breaker and hit-testing ask, so a
// deterministic fake can stand in for GDI in the native tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "html/geometry.h"

namespace kolomir::html {

struct FontDescription {
  std::u16string face;
  int sizePx = 16;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool operator==(const FontDescription&) const = default;
};

struct FontInfo {
  int ascent = 0;
  int descent = 0;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual FontId MakeFont(const FontDescription& fontDescription) = 0;
  virtual FontInfo Info(FontId font) = 0;
  virtual int TextWidth(FontId font, std::u16string_view text) = 0;
  // How many characters of text fit in width (at least 0, at most text.size()).
  virtual size_t FitCount(FontId font, std::u16string_view text, int width) = 0;
  // The caret offset nearest to x (0..text.size()), x counted from the run's left edge.
  virtual size_t OffsetAt(FontId font, std::u16string_view text, int x) = 0;
};

}  // namespace kolomir::html
