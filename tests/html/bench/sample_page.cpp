/*
 * Builds an HTML page of a chosen size by appending numbered sections between a fixed head and
 * tail. The text comes from a small word list picked by a number generator that starts from the
 * same state for each page, so neither a file nor a random source is involved. The generator is
 * passed by reference from section to section, so the wording moves on instead of repeating the
 * first section.
 */
#include "bench/sample_page.h"

#include <cstdint>

namespace kolomir::html::bench {
namespace {

const char* const kWords[] = {"gra",     "program", "instalacja", "wersja", "demo",    "plik",
                              "katalog", "system",  "wymagania",  "karta",  "grafika", "dysk",
                              "pamięć",  "zestaw",  "numer",      "płyta",  "okno",    "menu"};

class Words {
 public:
  // The product wraps modulo 2^32, which is well defined for unsigned numbers. From state 1 the
  // first step gives 1103527590, whose remainder by 18 is 6, so the first word is "katalog".
  std::string Next() { return kWords[(state_ = state_ * 1103515245 + 12345) % std::size(kWords)]; }
  std::string Sentence(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + Next();
    return out;
  }

 private:
  uint32_t state_ = 1;
};

// Many end tags (p, li, td, th) are left out and many attributes are unquoted on purpose of the
// markup, so the parser's implied closing is exercised too. The number n keeps anchors and link
// targets distinct.
void AddSection(Words& words, int n, std::string& page) {
  std::string id = std::to_string(n);
  page += "<h2><a name=s" + id + "></a>" + words.Sentence(3) + "</h2>\n";
  page += "<p>" + words.Sentence(12) + " <b>" + words.Sentence(2) + "</b> " + words.Sentence(8) +
          " <a href=\"page" + id + ".htm\">" + words.Sentence(2) +
          "</a> <font color=#800000 size=2>" + words.Sentence(10) + "</font> <i>" +
          words.Sentence(6) + "</i>.\n";
  page += "<p><img src=pic.gif align=left hspace=4>" + words.Sentence(40) + "<br clear=all>\n";
  page += "<table border=1 cellpadding=2 cellspacing=0 width=100%>\n";
  page += "<tr bgcolor=#c0c0c0><th>" + words.Next() + "<th width=30%>" + words.Next() + "<th>" +
          words.Next() + "</tr>\n";
  for (int row = 0; row < 4; ++row) {
    page += "<tr><td>" + words.Sentence(2) + "<td>" + words.Sentence(7) + "<td align=right>" +
            std::to_string(row * 37 + n) + " MB</tr>\n";
  }
  // A table nested in a cell spanning all three columns, so column widths have to be worked out at
  // two levels.
  page += "<tr><td colspan=3><table width=100%><tr><td>" + words.Sentence(5) + "<td>" +
          words.Sentence(3) + "</table></tr>\n</table>\n";
  page += "<ul><li>" + words.Sentence(6) + "<li>" + words.Sentence(9) + "<li><a href=\"RUN!:x" +
          id + ".exe\">" + words.Sentence(2) + "</a></ul>\n";
}

}  // namespace

std::string MakeSamplePage(size_t bytes) {
  std::string page =
      "<html><head><meta charset=utf-8><title>Płyta</title></head>\n"
      "<body bgcolor=#ffffe0 link=#0000c0><center><font face=Arial size=5>Zawartość "
      "płyty</font></center>\n";
  Words words;
  // Only whole sections are added, so the page overshoots the requested size by up to about one
  // section. With 0 bytes the loop never runs and just the head and tail remain.
  for (int n = 0; page.size() < bytes; ++n) AddSection(words, n, page);
  return page + "</body></html>\n";
}

}  // namespace kolomir::html::bench
