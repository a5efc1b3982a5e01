// A tiny built-in capital-letter font with the Polish letters, so the sample disc's labels can be
// drawn without any font file. Glyphs are 5 x 7 cells with two rows above for accents and two
// below for the ogonek.
#pragma once

#include <string>
#include <vector>

namespace kolomir::sampledisc {

inline constexpr int kGlyphRows = 11;  // 2 accent rows, 7 letter rows, 2 rows below
inline constexpr int kBaseRow = 2;     // the letter's first row

struct Glyph {
  int width = 0;
  std::vector<std::string> rows;  // kGlyphRows rows of '#' and '.'
};

// The glyph of a character (lower case is drawn as capitals); a blank for unknown characters.
Glyph GlyphOf(char16_t c);

// Text width in font cells, one blank cell between glyphs.
int TextCells(const std::u16string& text);

}  // namespace kolomir::sampledisc
