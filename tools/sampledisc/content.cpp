/*
 * Builds the sample disc's text files in memory. Each section function hands its body to Page for
 * the shared frame, and Disc converts the finished text last, so everything before it is UTF-8
 * with bare "\n" ends. The menu, the links in the pages and the names in TextFiles refer to one
 * another by literal paths, so renaming a file means changing all of them.
 */
#include "content.h"

#include "base/text1250.h"

namespace kolomir::sampledisc {
namespace {

// UTF-8 source text, "\n" line ends, to Windows-1250 with CR LF.
std::string Disc(const std::string& utf8) {
  std::string out;
  // The input must hold bare "\n": "a\nb" becomes a, CR, LF, b, while text that already had CR LF
  // would get a second CR.
  for (char c : Utf8ToCp1250(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The raw literal keeps backslashes single and starts right after the bracket, so no empty line
// comes before the first section. Button names carry no suffix or extension and must match the
// base names main.cpp writes the _0.png and _1.png art under.
const char* kMenu = R"([interface]
back-image=cdmenu\tlo.bmp
back-info-image=cdmenu\panel.bmp
mouse-hip-hop=1
info-close-image=214 404 cdmenu\btn\zamknij
info-install-image=6 404 cdmenu\btn\instaluj
info-run-image=110 404 cdmenu\btn\uruchom
html-root=cdmenu\strony\

[SECTIONS]
PIC=40 120 cdmenu\btn\gry
HTML=cdmenu\strony\gry.htm
RUN=gry\gra.exe
INSTALL=gry\instaluj.exe
SOUND=cdmenu\dzwieki\klik.wav

PIC=40 176 cdmenu\btn\programy
HTML=cdmenu\strony\programy.htm
RUN=programy\notatnik.exe
INSTALL=programy\instaluj.exe
SOUND=cdmenu\dzwieki\klik.wav

PIC=40 232 cdmenu\btn\filmy
HTML=cdmenu\strony\filmy.htm
RUN=filmy\odtwarzacz.exe
SOUND=cdmenu\dzwieki\klik.wav

PIC=340 400 cdmenu\btn\sterowniki
HTML=cdmenu\strony\sterowniki.htm
RUN=sterowniki\czytaj.txt
INSTALL=sterowniki\instaluj.exe
SOUND=cdmenu\dzwieki\klik.wav

PIC=40 344 cdmenu\btn\minimalizuj
RUN=MINIMIZE
SOUND=cdmenu\dzwieki\szum.wav

PIC=40 400 cdmenu\btn\wyjscie
RUN=EXIT
SOUND=cdmenu\dzwieki\koniec.wav
)";

const char* kAutorun = R"([autorun]
open=kolomir.exe
icon=bitownik.ico
label=Bitownik 12/2026
)";

// The address is relative to the page, so "logo" means cdmenu\strony\obrazki\logo.bmp on the disc.
// alt goes in unescaped and must not hold a plain double quote.
std::string Picture(const std::string& name, int width, int height, const std::string& alt) {
  return "<img src=\"obrazki/" + name + ".bmp\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" alt=\"" + alt + "\">";
}

// The caption is both the alt text and the line under the picture, so the rule on quotes applies
// to it too.
std::string Screenshot(const std::string& name, const std::string& caption) {
  return "<p align=\"center\">" + Picture(name, 260, 160, caption) + "<br>\n<font size=\"2\"><i>" +
         caption + "</i></font></p>\n";
}

// Every page: the magazine's logo, the title, the body, links to the other pages and the issue.
std::string Page(const std::string& title, const std::string& body) {
  // The charset named here has to agree with what Disc produces, or Polish letters would show
  // wrongly. title and body go in as HTML, without escaping.
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1250\">\n<title>Bitownik 12/2026: " +
         title +
         "</title>\n</head>\n"
         "<body bgcolor=\"#F4F7FB\" text=\"#1B2F52\" link=\"#C05A00\">\n"
         "<p align=\"center\">" +
         Picture("logo", 260, 64, "Bitownik") + "</p>\n<h2><font color=\"#1E4A7A\">" + title +
         "</font></h2>\n" + body +
         "<hr>\n<p><a href=\"gry.htm\">Gry</a> | <a href=\"programy.htm\">Programy</a> | "
         "<a href=\"filmy.htm\">Filmy</a> | <a href=\"sterowniki.htm\">Sterowniki</a></p>\n"
         "<p><font size=\"2\">Bitownik, magazyn komputerowy. Numer 12/2026 (grudzień), "
         "płyta CD.</font></p>\n</body>\n</html>\n";
}

std::string GamesPage() {
  // The RUN!: and E!: links hold disc-relative paths; a doubled backslash here is a single one in
  // the page, so the folder link ends in gry\. The #wymagania link and the anchor further down
  // must keep the same name.
  return Page("Gry",
              "<p><b>Kosmiczne klocki 2.1</b>: pełna wersja gry zręcznościowej. Odbijaj kulę, "
              "zbijaj klocki, zbieraj premie. Trzydzieści poziomów i tabela wyników.</p>\n" +
                  Screenshot("gra", "Kosmiczne klocki: poziom 3") +
                  "<p>Przycisk <b>Uruchom</b> włącza grę prosto z płyty, <b>Instaluj</b> "
                  "kopiuje ją na dysk. <a href=\"#wymagania\">Wymagania</a> są skromne.</p>\n"
                  "<p>Zobacz też <a href=\"RUN!:gry\\czytaj.txt\">plik czytaj.txt</a> "
                  "albo <a href=\"E!:gry\\\">folder z grą</a>.</p>\n"
                  "<h3><a name=\"wymagania\">Wymagania</a></h3>\n"
                  "<table border=\"1\" cellpadding=\"3\">\n"
                  "<tr><td>System</td><td>Windows XP lub nowszy</td></tr>\n"
                  "<tr><td>Pamięć</td><td>64 MB</td></tr>\n"
                  "<tr><td>Dysk</td><td>12 MB</td></tr>\n</table>\n");
}

std::string ProgramsPage() {
  return Page("Programy",
              "<p>Narzędzia na co dzień. W tym numerze <b>Notatnik Bitownika</b>: lekki "
              "edytor tekstu z podświetlaniem składni i zakładkami.</p>\n" +
                  Screenshot("notatnik", "Notatnik Bitownika w pracy") +
                  "<ul>\n<li>otwiera pliki dowolnej wielkości,</li>\n"
                  "<li>zapisuje w kodowaniu Windows-1250 i UTF-8,</li>\n"
                  "<li>pamięta ostatnio otwarte pliki.</li>\n</ul>\n"
                  "<p><a href=\"RUN!:programy\\czytaj.txt\">Przeczytaj opis</a> albo "
                  "<a href=\"E!:programy\\\">otwórz folder programów</a>.</p>\n");
}

std::string FilmsPage() {
  // The typographic quotes in the caption exist in Windows-1250 and do not end the alt attribute.
  // lista.txt in TextFiles names the same three films in the same order as this table.
  return Page("Filmy",
              "<p>Zapowiedzi filmowe miesiąca i krótki poradnik: jak zgrać nagrania z kamery. "
              "Przycisk <b>Uruchom</b> otwiera odtwarzacz z płyty.</p>\n" +
                  Screenshot("odtwarzacz", "Odtwarzacz: zapowiedź „Zachód nad Wisłą”") +
                  "<table border=\"1\" cellpadding=\"3\">\n"
                  "<tr><th>Film</th><th>Czas</th></tr>\n"
                  "<tr><td>Zachód nad Wisłą (zapowiedź)</td><td>2:30</td></tr>\n"
                  "<tr><td>Kosmiczne klocki (zwiastun gry)</td><td>1:15</td></tr>\n"
                  "<tr><td>Poradnik: nagrania z kamery</td><td>14:05</td></tr>\n</table>\n"
                  "<p>Pełna lista: <a href=\"RUN!:filmy\\lista.txt\">lista.txt</a>.</p>\n");
}

std::string DriversPage() {
  // The linked czytaj.txt is also the RUN= target of this section in the menu, so the button and
  // the link lead to one file.
  return Page("Sterowniki",
              "<p>Najnowsze sterowniki kart graficznych, dźwiękowych i drukarek. Przed "
              "instalacją zamknij wszystkie programy.</p>\n" +
                  Screenshot("instalator", "Instalator sterowników") +
                  "<table border=\"1\" cellpadding=\"3\">\n"
                  "<tr><th>Urządzenie</th><th>Wersja</th><th>Rozmiar</th></tr>\n"
                  "<tr><td>Karty graficzne</td><td>26.11</td><td>48 MB</td></tr>\n"
                  "<tr><td>Karty dźwiękowe</td><td>6.0.1</td><td>12 MB</td></tr>\n"
                  "<tr><td>Drukarki</td><td>3.2</td><td>7 MB</td></tr>\n</table>\n"
                  "<p><a href=\"RUN!:sterowniki\\czytaj.txt\">Przeczytaj najpierw</a>.</p>\n");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TextFiles() {
  // Only the contents go through Disc, not the names. main.cpp writes the bytes in binary mode, so
  // the CR LF ends reach the disc unchanged.
  return {
      {"cdmenu\\menu.ini", Disc(kMenu)},
      {"autorun.inf", Disc(kAutorun)},
      {"cdmenu\\strony\\gry.htm", Disc(GamesPage())},
      {"cdmenu\\strony\\programy.htm", Disc(ProgramsPage())},
      {"cdmenu\\strony\\filmy.htm", Disc(FilmsPage())},
      {"cdmenu\\strony\\sterowniki.htm", Disc(DriversPage())},
      {"gry\\czytaj.txt", Disc("Kosmiczne klocki 2.1 z płyty Bitownika 12/2026.\nMiłej zabawy!\n")},
      {"programy\\czytaj.txt", Disc("Notatnik Bitownika: lekki edytor tekstu.\n")},
      {"filmy\\lista.txt", Disc("Lista filmów:\n1. Zachód nad Wisłą\n2. Kosmiczne klocki\n"
                                "3. Poradnik: nagrania z kamery\n")},
      // A name with Polish letters, which the disc's image must keep.
      {"filmy\\Zachód nad Wisłą - opis.txt",
       Disc("Zachód nad Wisłą: film przyrodniczy, 12 minut.\n")},
      {"sterowniki\\czytaj.txt", Disc("Sterowniki: zajrzyj na stronę producenta sprzętu.\n")},
  };
}

}  // namespace kolomir::sampledisc
