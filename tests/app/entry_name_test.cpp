/*
 * Checks how a menu entry gets a readable name, from its page's title or else from its picture's
 * file name. The first two tests pass strings straight to the two helpers, where an empty result
 * means no name was found. The third puts pages in a temporary folder and checks the choice
 * between the two sources.
 */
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

}  // namespace
}  // namespace kolomir
