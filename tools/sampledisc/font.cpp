/*
 * Draws characters as small grids of '#' and '.' from tables built on first use. GlyphOf folds a
 * character to its capital, looks for it among the accented Polish letters and then among the
 * plain ones, and puts blank rows around the 7-row drawing so that each glyph has the same height.
 * Accented letters reuse the base drawing, with AddMark filling in the blank rows. TextCells
 * measures a text by adding up the widths of the same glyphs.
 */
#include "font.h"

#include <map>

namespace kolomir::sampledisc {
namespace {

const std::map<char16_t, std::vector<std::string>>& Letters() {
  static const std::map<char16_t, std::vector<std::string>> letters = {
      {u'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {u'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {u'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {u'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {u'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {u'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {u'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {u'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {u'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {u'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
      {u'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {u'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {u'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {u'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
      {u'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {u'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {u'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {u'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {u'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {u'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {u'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {u'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {u'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
      {u'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {u'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {u'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {u'\u0141', {".#...", ".#...", ".#.#.", ".##..", "##...", ".#...", ".####"}},  // Ł
      {u' ', {"...", "...", "...", "...", "...", "...", "..."}},
      {u'.', {".", ".", ".", ".", ".", ".", "#"}},
      {u'-', {"....", "....", "....", "####", "....", "....", "...."}},
      {u'!', {"#", "#", "#", "#", "#", ".", "#"}},
  };
  return letters;
}

enum class Mark { None, Acute, Dot, Ogonek };

// The base must be a key of Letters(), or at() throws, and 5 cells wide, because the marks are
// drawn as 5-cell rows.
struct Accented {
  char16_t base;
  Mark mark;
};

// The Polish capitals as a base letter with a mark.
const std::map<char16_t, Accented>& Polish() {
  static const std::map<char16_t, Accented> polish = {
      {u'\u0104', {u'A', Mark::Ogonek}}, {u'\u0106', {u'C', Mark::Acute}},  // Ą Ć
      {u'\u0118', {u'E', Mark::Ogonek}}, {u'\u0143', {u'N', Mark::Acute}},  // Ę Ń
      {u'\u00D3', {u'O', Mark::Acute}},  {u'\u015A', {u'S', Mark::Acute}},  // Ó Ś
      {u'\u0179', {u'Z', Mark::Acute}},  {u'\u017B', {u'Z', Mark::Dot}},    // Ź Ż
  };
  return polish;
}

char16_t Capital(char16_t c) {
  // In ASCII a small letter lies 32 above its capital: 'b' is 98, 'B' is 66.
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // No single offset fits the Polish letters: ó is 32 above Ó, while the others are 1 above their
  // capitals.
  switch (c) {
    case u'\u0105':
      return u'\u0104';
    case u'\u0107':
      return u'\u0106';
    case u'\u0119':
      return u'\u0118';
    case u'\u0142':
      return u'\u0141';
    case u'\u0144':
      return u'\u0143';
    case u'\u00F3':
      return u'\u00D3';
    case u'\u015B':
      return u'\u015A';
    case u'\u017A':
      return u'\u0179';
    case u'\u017C':
      return u'\u017B';
    default:
      return c;
  }
}

// Adds two blank rows on each side, 2 + 7 + 2 = 11, so the letter fills rows 2 to 8. The rows are
// copied, which keeps later marks out of the shared table.
Glyph Framed(const std::vector<std::string>& letter) {
  Glyph g;
  g.width = static_cast<int>(letter[0].size());
  const std::string blank(static_cast<size_t>(g.width), '.');
  g.rows = {blank, blank};
  g.rows.insert(g.rows.end(), letter.begin(), letter.end());
  g.rows.push_back(blank);
  g.rows.push_back(blank);
  return g;
}

// Replaces whole blank rows and leaves the letter's own rows alone. The dot sits in row 0, so that
// row 1 keeps it apart from the bar of the Z; the ogonek starts in row 9, directly under the
// letter.
void AddMark(Glyph& g, Mark mark) {
  switch (mark) {
    case Mark::Acute:
      g.rows[0] = "...#.";
      g.rows[1] = "..#..";
      break;
    case Mark::Dot:
      g.rows[0] = "..#..";
      break;
    case Mark::Ogonek:
      g.rows[9] = "...#.";
      g.rows[10] = "....#";
      break;
    case Mark::None:
      break;
  }
}

}  // namespace

Glyph GlyphOf(char16_t c) {
  // Has to come first, since the tables hold no small letters. For ą this gives Ą, found in
  // Polish() as A with an ogonek; ł becomes Ł, found in Letters().
  c = Capital(c);
  if (auto it = Polish().find(c); it != Polish().end()) {
    Glyph g = Framed(Letters().at(it->second.base));
    AddMark(g, it->second.mark);
    return g;
  }
  auto it = Letters().find(c);
  return Framed(it != Letters().end() ? it->second : Letters().at(u' '));
}

int TextCells(const std::u16string& text) {
  int cells = 0;
  for (char16_t c : text) cells += GlyphOf(c).width + 1;
  // Each glyph was counted with a gap after it, so the last gap is taken off: "OK!" is 6 + 6 + 2 -
  // 1 = 13. An empty text gives 0, not -1.
  return cells > 0 ? cells - 1 : 0;
}

}  // namespace kolomir::sampledisc
