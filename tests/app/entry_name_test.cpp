#include "app/entry_name.h"

#include <gtest/gtest.h>

#include "menu/menu_config.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

TEST(EntryName, ThePageTitleWithItsBlanksCollapsedOrNothing) {
  // The a and d after \xB3 are written as \x61\x64 because a hex escape swallows every hex digit
  // that follows it.
  struct Case {
    const char* page;
    std::u16string name;
  } cases[] = {
      {"<html><head><title>  Gry\r\n  akcji </title></head><body>x</body></html>", u"Gry akcji"},
      {"<title>Zak\xB3\x61\x64ki</title>", u"Zak\u0142adki"},  // Windows-1250 by default
      {"<title>A &amp; B</title>", u"A & B"},
      {"<title>   </title><p>text", u""},
      {"<p>no title</p>", u""},
      {"", u""},
      {"<title>unterminated", u"unterminated"},
  };
  for (const Case& c : cases) EXPECT_EQ(PageTitleName(c.page), c.name) << c.page;
}

TEST(EntryName, APicturesBaseNameMadeReadable) {
  // Only the part after the last slash or backslash counts: "a\b\__x__y" leaves "__x__y", whose
  // leading underscores vanish and inner run becomes one space, giving "X y".
  struct Case {
    const char* picName;
    std::u16string name;
  } cases[] = {
      {"cdmenu\\gry_akcji", u"Gry akcji"},
      {"cdmenu/btn-01", u"Btn 01"},
      {"wyjscie", u"Wyjscie"},
      {"a\\b\\__x__y", u"X y"},
      {"cdmenu\\\xB3\xF3\x64\xBF", u"\u0141\u00F3d\u017C"},  // lodz: the first letter upper-cased
      {"cdmenu\\", u""},
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableBaseName(c.picName), c.name) << c.picName;
}

// On a disc: the page's title when the page can be read and has one, the picture's name else.
TEST(EntryName, TheTitleOfTheEntrysPageOrElseItsPicturesName) {
  test::TempDir disc;
  disc.Write("cdmenu/gry.htm", "<title>Gry dla dzieci</title>");
  disc.Write("cdmenu/bez.htm", "<p>no title");
  // The entries use backslashes though the pages were written with forward slashes, so the lookup
  // must accept both.
  struct Case {
    const char* html;
    std::u16string name;
  } cases[] = {{"cdmenu\\gry.htm", u"Gry dla dzieci"},
               {"cdmenu\\bez.htm", u"Przycisk gry"},
               {"cdmenu\\missing.htm", u"Przycisk gry"},
               {"", u"Przycisk gry"}};
  for (const Case& c : cases) {
    MenuEntry entry;
    entry.PicName = "cdmenu\\przycisk_gry";
    entry.Html = c.html;
    EXPECT_EQ(EntryName(disc.dir(), entry), c.name) << c.html;
  }
}

// The disc's name and what the buttons' names leave out: the titles' common start up to a
// separator followed by a blank; one title, or a start without a separator, shares nothing.
TEST(EntryName, TheTitlesSharedStartNamesTheDiscAndLeavesTheButtonsNames) {
  struct Case {
    std::vector<std::u16string> titles;
    std::u16string name;
    std::vector<std::u16string> buttons;
  } cases[] = {
      {{u"Bitownik 12/2026: Gry", u"Bitownik 12/2026: Programy"},
       u"Bitownik 12/2026",
       {u"Gry", u"Programy"}},
      {{u"Bitownik - Gry", u"", u"Bitownik - Gra: inna"}, u"Bitownik", {u"Gry", u"", u"Gra: inna"}},
      {{u"Bitownik 12-2026 Gry", u"Bitownik 12-2026 Programy"},  // a hyphen inside a word
       u"",
       {u"Bitownik 12-2026 Gry", u"Bitownik 12-2026 Programy"}},
      {{u"Gry akcji", u"Gry logiczne"}, u"", {u"Gry akcji", u"Gry logiczne"}},
      {{u"Bitownik: Gry"}, u"", {u"Bitownik: Gry"}},
      {{u"A: B: C", u"A: B: D"}, u"A: B", {u"C", u"D"}},
      {{u"Bitownik: ", u"Bitownik: Gry"}, u"Bitownik", {u"Bitownik: ", u"Gry"}},  // none empty
      {{u": Gry", u": Programy"}, u"", {u": Gry", u": Programy"}},
      {{u"Bitownik \u2013 Gry", u"Bitownik \u2013 Programy"}, u"Bitownik", {u"Gry", u"Programy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.titles.front()));
    const SharedTitle shared = SharedTitleOf(c.titles);
    EXPECT_EQ(shared.name, c.name);
    std::vector<std::u16string> buttons;
    for (const std::u16string& title : c.titles) buttons.push_back(WithoutShared(title, shared));
    EXPECT_EQ(buttons, c.buttons);
  }
}

}  // namespace
}  // namespace kolomir
