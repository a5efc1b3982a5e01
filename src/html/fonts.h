// Text measuring seen by the layout: a font is made once from its description and is then an
// opaque id. Three calls answer every question the line breaker and hit-testing ask, so a
// deterministic fake can stand in for GDI in the native tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "html/geometry.h"

namespace kolomir::html {

struct FontDescription {
  std::u16string face;
  int sizePx = 16;
  // Packed: pages with thousands of fonts hold each description several times.
  bool bold : 1 = false;
  bool italic : 1 = false;
  bool underline : 1 = false;
  bool strike : 1 = false;
  int8_t letterSpacing = 0;  // pixels added after each character
  bool operator==(const FontDescription&) const = default;
};

struct FontDescriptionHash {
  size_t operator()(const FontDescription& font) const {
    size_t flags = font.bold | font.italic << 1 | font.underline << 2 | font.strike << 3;
    return std::hash<std::u16string>()(font.face) ^ (static_cast<size_t>(font.sizePx) << 4 | flags);
  }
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
  // Widths add up: the width of a text is the sum of the widths of any split of it.
  virtual int TextWidth(FontId font, std::u16string_view text) = 0;
  // How many characters of text fit in width (at least 0, at most text.size()).
  virtual size_t FitCount(FontId font, std::u16string_view text, int width) = 0;
  // The caret offset nearest to x (0..text.size()), x counted from the run's left edge.
  virtual size_t OffsetAt(FontId font, std::u16string_view text, int x) = 0;
};

}  // namespace kolomir::html
