#include "content.h"

#include "base/text1250.h"

namespace kolomir::sampledisc {
namespace {

// UTF-8 source text, "\n" line ends, to Windows-1250 with CR LF.
std::string Disc(const std::string& utf8) {
  std::string out;
  for (char c : Utf8ToCp1250(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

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
RUN=programy\czytaj.txt
SOUND=cdmenu\dzwieki\klik.wav

PIC=40 232 cdmenu\btn\filmy
HTML=cdmenu\strony\filmy.htm
RUN=filmy\lista.txt
SOUND=cdmenu\dzwieki\klik.wav

PIC=40 288 cdmenu\btn\sterowniki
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

std::string Page(const std::string& title, const std::string& body) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1250\">\n<title>" +
         title +
         "</title>\n</head>\n"
         "<body bgcolor=\"#F4F7FB\" text=\"#1B2F52\" link=\"#C05A00\">\n"
         "<h2><font color=\"#1E4A7A\">" +
         title + "</font></h2>\n" + body +
         "<hr>\n<p><a href=\"gry.htm\">Gry</a> | <a href=\"programy.htm\">Programy</a> | "
         "<a href=\"filmy.htm\">Filmy</a> | <a href=\"sterowniki.htm\">Sterowniki</a></p>\n"
         "</body>\n</html>\n";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TextFiles() {
  return {
      {"cdmenu\\menu.ini", Disc(kMenu)},
      {"cdmenu\\strony\\gry.htm",
       Disc(Page("Gry",
                 "<p>Trzy pełne wersje gier logicznych i zręcznościowych. "
                 "Przycisk <b>Uruchom</b> włącza grę, <b>Instaluj</b> kopiuje ją na dysk.</p>\n"
                 "<p>Zobacz też <a href=\"RUN!:gry\\czytaj.txt\">plik czytaj.txt</a> "
                 "albo <a href=\"E!:gry\\\">folder z grami</a>.</p>\n"))},
      {"cdmenu\\strony\\programy.htm",
       Disc(Page("Programy",
                 "<p>Narzędzia na co dzień: edytor tekstu, przeglądarka zdjęć "
                 "i program do kopii zapasowych.</p>\n"
                 "<p><a href=\"RUN!:programy\\czytaj.txt\">Przeczytaj opis</a> albo "
                 "<a href=\"E!:programy\\\">otwórz folder programów</a>.</p>\n"))},
      {"cdmenu\\strony\\filmy.htm",
       Disc(Page("Filmy",
                 "<p>Zapowiedzi filmowe miesiąca i krótki poradnik: jak zgrać "
                 "nagrania z kamery.</p>\n"))},
      {"cdmenu\\strony\\sterowniki.htm",
       Disc(Page("Sterowniki",
                 "<p>Najnowsze sterowniki kart graficznych, dźwiękowych "
                 "i drukarek. Przed instalacją zamknij wszystkie programy.</p>\n"))},
      {"gry\\czytaj.txt", Disc("Gry z płyty demonstracyjnej.\nMiłej zabawy!\n")},
      {"programy\\czytaj.txt", Disc("Programy z płyty demonstracyjnej.\n")},
      {"filmy\\lista.txt", Disc("Lista filmów:\n1. Zapowiedź\n2. Poradnik\n")},
      {"sterowniki\\czytaj.txt", Disc("Sterowniki: zajrzyj na stronę producenta sprzętu.\n")},
  };
}

}  // namespace kolomir::sampledisc
