// menu.ini as editors save it: Windows-1250, UTF-8 with or without a mark, UTF-16 with a mark.
// Every encoding gives the tables the Windows-1250 file gives.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text1250.h"
#include "menu_test_support.h"
#include "support/encodings.h"

namespace kolomir::test {
namespace {

using EncodingsTest = MenuTest;

// Everything the loader stores, one line per field, to compare whole tables.
std::string Tables() {
  const InterfaceSettings& s = MenuConfig.Interface;
  auto placement = [](const ButtonPlacement& p) {
    return std::to_string(p.X) + " " + std::to_string(p.Y) + " " + p.Name + "\n";
  };
  std::string out = s.BackImage + "\n" + s.BackInfoImage + "\n" + s.HtmlRoot + "\n" +
                    (s.MouseHipHop ? "hip-hop\n" : "still\n") + placement(s.InfoCloseImage) +
                    placement(s.InfoInstallImage) + placement(s.InfoRunImage);
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    const MenuEntry& e = MenuConfig.Entries[i];
    out += e.PicName + " " + std::to_string(e.X) + " " + std::to_string(e.Y) + " " + e.Html + "|" +
           e.Run + "|" + e.Install + "|" + std::to_string(e.Sound) + "\n";
  }
  for (int32_t i = 1; i <= MenuConfig.SoundCount; ++i)
    out += MenuConfig.Sounds[i].Name + " " + std::to_string(MenuConfig.Sounds[i].Size) + "\n";
  return out;
}

const char kDescription[] =
    "; Menu płyty: zażółć gęślą jaźń\r\n"
    "[interface]\r\n"
    "back-image=cdmenu\\tło.jpg\r\n"
    "back-info-image=cdmenu\\panel_ł.bmp\r\n"
    "mouse-hip-hop=1\r\n"
    "info-close-image=236 404 cdmenu\\zamknij_ś\r\n"
    "info-install-image=16 404 cdmenu\\instaluj\r\n"
    "info-run-image=126 404 cdmenu\\uruchom\r\n"
    "html-root=cdmenu\\strony\\\r\n"
    "\r\n"
    "[SECTIONS]\r\n"
    "PIC=52 88 cdmenu\\gry_łódź\r\n"
    "HTML=cdmenu\\strony\\źródła_gier_żółwia.htm\r\n"  // 36 characters: cut at 30
    "RUN=gry\\żółw.exe\r\n"
    "SOUND=cdmenu\\dźwięk.wav\r\n"
    "\r\n"
    "pic=52 176 cdmenu\\narzędzia\r\n"
    "install=narzędzia\\instalacja_ĄĆĘŁŃÓŚŹŻ.exe\r\n"
    "sound=cdmenu\\DŹWIĘK.WAV\r\n"  // the same sound, in capitals: one slot
    "\r\n"
    "\r\n"
    "PIC=52 264 cdmenu\\schowaj\r\n"
    "RUN=minimize\r\n"
    "SOUND=cdmenu\\świst.wav\r\n"
    "; uwaga: ta linia nic nie zmienia\r\n"
    "\r\n"
    "PIC=560 420 cdmenu\\wyjście\r\n"
    "RUN=EXIT\r\n";

TEST_F(EncodingsTest, EveryEncodingGivesTheTablesOfTheWindows1250File) {
  disc.Write(u8"cdmenu/dźwięk.wav", "RIFF klik");
  disc.Write(u8"cdmenu/świst.wav", "RIFF świst");
  const std::string cp1250 = Utf8ToCp1250(kDescription);
  LoadFile(cp1250);
  const std::string reference = Tables();
  ASSERT_EQ(MenuConfig.EntryCount, 4);
  ASSERT_EQ(MenuConfig.SoundCount, 2);
  EXPECT_EQ(MenuConfig.Entries[1].Html, Utf8ToCp1250("cdmenu\\strony\\źródła_gier_żółw"));
  EXPECT_EQ(MenuConfig.Entries[2].Install, Utf8ToCp1250("narzędzia\\instalacja_ĄĆĘŁŃÓŚŹŻ.exe"));
  EXPECT_EQ(MenuConfig.Sounds[1].Name, Utf8ToCp1250("CDMENU\\DŹWIĘK.WAV"));
  EXPECT_EQ(MenuConfig.Interface.InfoCloseImage.Name, Utf8ToCp1250("cdmenu\\zamknij_ś"));

  for (const SavedText& saved : InEveryEncoding(cp1250)) {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    LoadFile(saved.bytes);
    EXPECT_EQ(Tables(), reference) << saved.encoding;
  }
}

// The line rules apply to the characters, not to the bytes the file was saved in.
TEST_F(EncodingsTest, LineEndsAndCtrlZCountInTheConvertedText) {
  struct Case {
    const char* name;
    std::string text;  // Windows-1250, saved in each encoding below
    std::vector<std::string> pictures;
  } cases[] = {
      {"CR LF", WithInterface("PIC=1 2 \xB3\xF3w\r\n\r\nPIC=3 4 b\r\n"), {"\xB3\xF3w", "b"}},
      {"CR only", WithInterface("PIC=1 2 \xB3\xF3w\r\rPIC=3 4 b\r"), {"\xB3\xF3w", "b"}},
      {"Ctrl-Z ends the entries", WithInterface("PIC=1 2 \xB3\r\n\x1A\r\nPIC=3 4 b\r\n"), {"\xB3"}},
      {"LF only loads no entries",
       "[interface]\ninfo-close-image=1 2 c\ninfo-install-image=3 4 i\ninfo-run-image=5 6 "
       "\xB3\n[SECTIONS]\nPIC=1 2 a\n\nPIC=3 4 b\n",
       {}},
      {"a NUL character stays one",
       WithInterface(std::string("PIC=1 2 a\0b\r\n", 12)),
       {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) {
    for (const SavedText& saved : InEveryEncoding(c.text)) {
      MenuConfig = TMenuConfig{};
      MenuConfig.AppDir = disc.dir();
      LoadFile(saved.bytes);
      std::vector<std::string> pictures;
      for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
        pictures.push_back(MenuConfig.Entries[i].PicName);
      EXPECT_EQ(pictures, c.pictures) << c.name << ", " << saved.encoding;
    }
  }
}

// A character Windows-1250 has no form for reads as "?", one per character, and no file name
// holds "?": the name finds no file even where the disc has one spelt with that character.
TEST_F(EncodingsTest, CharactersOutsideWindows1250NameNoFile) {
  disc.Write(u8"cdmenu/✓.wav", "RIFF");
  const std::string body =
      "PIC=1 2 gra_\xE2\x9C\x93\r\nHTML=\xF0\x9F\x98\x80"
      "abc.htm\r\nRUN=\xD0\x96.exe\r\n"
      "SOUND=cdmenu\\\xE2\x9C\x93.wav\r\n";
  const std::string utf8 = WithInterface(body);
  const std::u16string wide =
      u"PIC=1 2 gra_\u2713\r\nHTML=\U0001F600abc.htm\r\nRUN=\u0416.exe\r\n"
      u"SOUND=cdmenu\\\u2713.wav\r\n";
  const std::string utf16 = Utf16Bytes(Cp1250ToUtf16(WithInterface("")) + wide, false);
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, utf16}) {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    try {
      LoadFile(bytes);
      ADD_FAILURE() << "the sound was found";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + disc.dir() + "cdmenu\\?.wav");
    }
    ASSERT_EQ(MenuConfig.EntryCount, 1);
    EXPECT_EQ(MenuConfig.Entries[1].PicName, "gra_?");
    EXPECT_EQ(MenuConfig.Entries[1].Html, "?abc.htm");
    EXPECT_EQ(MenuConfig.Entries[1].Run, "?.exe");
  }
}

// Bytes that only look like UTF-8 in part stay Windows-1250, as do files without any letter
// beyond ASCII; a mark decides even over bytes that would not fit it.
TEST_F(EncodingsTest, OnlyWholeValidUtf8WithoutAMarkIsUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string picture;
  } cases[] = {
      {"Windows-1250 letters", WithInterface("PIC=1 2 \xBF\xF3\xB3w\r\n"), "\xBF\xF3\xB3w"},
      {"UTF-8 pair then a Windows-1250 letter", WithInterface("PIC=1 2 \xC5\xBC\r\nRUN=\xB3\r\n"),
       "\xC5\xBC"},
      {"overlong form", WithInterface("PIC=1 2 \xC0\xAF\r\n"), "\xC0\xAF"},
      {"valid UTF-8", WithInterface("PIC=1 2 \xC5\xBC\r\n"), "\xBF"},
      {"mark over a bad byte", "\xEF\xBB\xBF" + WithInterface("PIC=1 2 a\xB3z\r\n"), "a?z"},
  };
  for (const auto& c : cases) {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    LoadFile(c.bytes);
    ASSERT_EQ(MenuConfig.EntryCount, 1) << c.name;
    EXPECT_EQ(MenuConfig.Entries[1].PicName, c.picture) << c.name;
  }
}

}  // namespace
}  // namespace kolomir::test
