/*
 * Loads menu descriptions into the global MenuConfig and compares what was stored, for sound
 * files, odd layouts and loads that stop half way. Test files go to cdmenu\menu.ini in the disc
 * folder and are loaded through LoadFile or LoadMenuConfig; Entries then turns the entry table
 * into strings that can be compared in one step. MenuConfig outlives a load, so a test that loads
 * more than once resets it in between.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "menu_test_support.h"

namespace kolomir::test {
namespace {

using LoaderTest = MenuTest;

// Entries 1..EntryCount as "PicName X Y Html|Run|Install|Sound", one string each.
std::vector<std::string> Entries() {
  std::vector<std::string> out;
  // The entry table is counted from 1, so EntryCount is itself the index of the last entry and
  // slot 0 is left out.
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    const MenuEntry& e = MenuConfig.Entries[i];
    out.push_back(e.PicName + " " + std::to_string(e.X) + " " + std::to_string(e.Y) + " " + e.Html +
                  "|" + e.Run + "|" + e.Install + "|" + std::to_string(e.Sound));
  }
  return out;
}

TEST_F(LoaderTest, LoadsTheWorkedExample) {
  std::string dir = std::string(KOLOMIR_MENU_FIXTURES) + "/worked-example/";
  // Sound names in the description are resolved against AppDir, so it has to be set before the
  // load.
  MenuConfig.AppDir = dir;
  LoadMenuConfig(dir + "cdmenu\\menu.ini");
  const InterfaceSettings& s = MenuConfig.Interface;
  EXPECT_TRUE(s.MouseHipHop);
  EXPECT_EQ(s.BackImage, "cdmenu\\menu.jpg");
  EXPECT_EQ(s.BackInfoImage, "cdmenu\\panel.bmp");
  EXPECT_EQ(s.HtmlRoot, "cdmenu\\pages\\");
  EXPECT_EQ(s.InfoCloseImage.X, 236);
  EXPECT_EQ(s.InfoCloseImage.Name, "cdmenu\\btn_close");
  EXPECT_EQ(s.InfoInstallImage.X, 16);
  EXPECT_EQ(s.InfoRunImage.Y, 404);
  EXPECT_EQ(s.InfoRunImage.Name, "cdmenu\\btn_run");
  // The number at the end is the sound slot: the first two entries share slot 1, the third has
  // slot 2, and 0 on the last one means no sound.
  EXPECT_EQ(Entries(), (std::vector<std::string>{
                           "cdmenu\\games 52 88 cdmenu\\pages\\games.htm|games\\play.exe|"
                           "games\\setup.exe|1",
                           "cdmenu\\tools 52 176 cdmenu\\pages\\tools.htm||tools\\install.exe|1",
                           "cdmenu\\hide 52 264 |MINIMIZE||2",
                           "cdmenu\\quit 560 420 |EXIT||0",
                       }));
  ASSERT_EQ(MenuConfig.SoundCount, 2);
  EXPECT_EQ(MenuConfig.Sounds[1].Name, "CDMENU\\CLICK.WAV");
  EXPECT_EQ(MenuConfig.Sounds[2].Name, "CDMENU\\WHOOSH.WAV");
  // The loaded bytes carry no promise of a closing zero, so the length 4 is given explicitly.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(MenuConfig.Sounds[1].Data.get()), 4), "RIFF");
  EXPECT_EQ(MenuConfig.Sounds[3].Name, "");  // the table still has its 30 slots
}

TEST_F(LoaderTest, BlocksMarkerAndLineEnds) {
  // A block is closed by a blank line only once it has a picture name. In "two numbers only
  // merge", PIC=10 20 gives no name, so the entry stays open over both blank lines, takes p.htm,
  // and PIC=1 2 a then overwrites the position: one entry, "a 1 2 p.htm".
  struct Case {
    const char* name;
    // In "ignored keys are no separators", the keys " PIC" and "PIC " don't match because of their
    // blanks, yet their lines are not blank either, so RUN=r still lands in entry a.
    std::string bytes;
    // The LF-only file expects no entries although its placements load: a lone LF ends no line for
    // the line reader, so the marker never stands on a line of its own. "interface after the
    // marker" shows that placements may follow the entries, whose block loop passes over those
    // lines.
    std::vector<std::string> entries;
  } cases[] = {
      {"no marker",
       "[interface]\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n"
       "info-run-image=5 6 r\r\nPIC=1 2 a\r\n",
       {}},
      {"marker is the last line", WithInterface(""), {}},
      {"marker last without line end",
       "[interface]\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n"
       "info-run-image=5 6 r\r\n[SECTIONS]",
       {}},
      {"marker lower case and padded",
       "[interface]\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n"
       "info-run-image=5 6 r\r\n \t[sections]  \r\nPIC=1 2 a\r\n",
       {"a 1 2 |||0"}},
      {"blank inside marker",
       "[interface]\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n"
       "info-run-image=5 6 r\r\n[ SECTIONS]\r\nPIC=1 2 a\r\n",
       {}},
      {"leading blanks and three between",
       WithInterface("\r\n\r\nPIC=1 2 a\r\n\r\n \r\n\t\r\nPIC=3 4 b\r\n"),
       {"a 1 2 |||0", "b 3 4 |||0"}},
      {"no blank after the last block",
       WithInterface("PIC=1 2 a\r\n\r\nPIC=3 4 b"),
       {"a 1 2 |||0", "b 3 4 |||0"}},
      {"trailing blanks add nothing", WithInterface("PIC=1 2 a\r\n\r\n\r\n"), {"a 1 2 |||0"}},
      {"block without picture merges",
       WithInterface("HTML=one.htm\r\nRUN=one.exe\r\n\r\nRUN=two.exe\r\nPIC=1 2 a\r\n"),
       {"a 1 2 one.htm|two.exe||0"}},
      {"two numbers only merge",
       WithInterface("PIC=10 20\r\n\r\nHTML=p.htm\r\n\r\nPIC=1 2 a\r\n"),
       {"a 1 2 p.htm|||0"}},
      {"lines in any order, later wins",
       WithInterface("run=x.exe\r\npic=5 6 p\r\nRun=y.exe\r\ninstall=i.exe\r\n"),
       {"p 5 6 |y.exe|i.exe|0"}},
      {"hex and negative numbers", WithInterface("PIC=-10 $1F name\r\n"), {"name -10 31 |||0"}},
      {"ignored keys are no separators",
       WithInterface("PIC=1 2 a\r\n PIC=7 7 z\r\nPIC =8 8 y\r\n; note\r\n[SECTIONS]\r\nRUN=r\r\n"),
       {"a 1 2 |r||0"}},
      {"= in values",
       WithInterface("PIC=1 2 a\r\nRUN=setup.exe=/s\r\nHTML==page.htm\r\n"),
       {"a 1 2 page.htm|setup.exe||0"}},
      {"CR-only line ends",
       WithInterface("PIC=1 2 a\r\rPIC=3 4 b\r"),
       {"a 1 2 |||0", "b 3 4 |||0"}},
      {"Ctrl-Z ends the file", WithInterface("PIC=1 2 a\r\n\x1A\r\nPIC=3 4 b\r\n"), {"a 1 2 |||0"}},
      {"LF-only file",
       "[interface]\ninfo-close-image=1 2 c\ninfo-install-image=3 4 i\n"
       "info-run-image=5 6 r\n[SECTIONS]\nPIC=1 2 a\n\nPIC=3 4 b\n",
       {}},
      {"interface after the marker",
       "[SECTIONS]\r\nPIC=1 2 a\r\n\r\n[interface]\r\ninfo-close-image=1 2 c\r\n"
       "info-install-image=3 4 i\r\ninfo-run-image=5 6 r\r\n\r\nPIC=3 4 b\r\n",
       {"a 1 2 |||0", "b 3 4 |||0"}},
  };
  for (const auto& c : cases) {
    // Without the reset, entries of the previous case would still be counted. It clears AppDir as
    // well, which is why that is set again.
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    LoadFile(c.bytes);
    EXPECT_EQ(Entries(), c.entries) << c.name;
    // None of the cases has a SOUND line, so no slot may be taken.
    EXPECT_EQ(MenuConfig.SoundCount, 0) << c.name;
  }
}

TEST_F(LoaderTest, BoundedFieldsAreCut) {
  // Both texts are one character over their limit: 31 against 30 for names, 101 against 100 for
  // commands. The closing X makes the lost character visible.
  std::string name31(31, 'n'), file101(100, 'f');
  file101 += "X";
  LoadFile(WithInterface("PIC=1 2 " + name31 + "\r\nHTML=" + name31 + "\r\nRUN=" + file101 +
                         "\r\nINSTALL=" + file101 + "\r\n\r\nPIC=3 4 b  \r\nRUN=go.exe  \r\n"));
  // The lines below read entries 1 and 2, so a wrong count has to end the test here.
  ASSERT_EQ(MenuConfig.EntryCount, 2);
  const MenuEntry& e = MenuConfig.Entries[1];
  EXPECT_EQ(e.PicName, name31.substr(0, 30));
  EXPECT_EQ(e.Html, name31.substr(0, 30));
  EXPECT_EQ(e.Run, file101.substr(0, 100));
  EXPECT_EQ(e.Install, file101.substr(0, 100));
  EXPECT_EQ(MenuConfig.Entries[2].PicName, "b");     // words end at the space
  EXPECT_EQ(MenuConfig.Entries[2].Run, "go.exe  ");  // values keep trailing blanks

  MenuConfig = TMenuConfig{};
  MenuConfig.AppDir = disc.dir();
  // No [SECTIONS] line is needed, as only the interface part is checked. back-image gets 202
  // characters and must keep them all.
  LoadFile("[interface]\r\ninfo-close-image=1 2 " + name31 +
           "\r\ninfo-install-image=3 4 i\r\n"
           "info-run-image=5 6 r\r\nback-image=" +
           file101 + file101 + "\r\n");
  EXPECT_EQ(MenuConfig.Interface.InfoCloseImage.Name, name31.substr(0, 30));
  EXPECT_EQ(MenuConfig.Interface.BackImage, file101 + file101);  // unbounded
}

TEST_F(LoaderTest, MouseHipHopIsTrueForNonZeroIntegers) {
  // Text that is no integer, such as true, yes or 1.0, counts as false and raises no error, unlike
  // a bad number in a placement. In "= 1 " the blank after the digit must be gone before the
  // conversion, because the integer rule refuses "1 ".
  struct Case {
    const char* line;
    bool value;
  } cases[] = {
      {"mouse-hip-hop=1", true},     {"mouse-hip-hop=-1", true},   {"mouse-hip-hop=2", true},
      {"mouse-hip-hop=$1", true},    {"mouse-hip-hop=0x1", true},  {"mouse-hip-hop= 1 ", true},
      {"mouse-hip-hop=0", false},    {"mouse-hip-hop=", false},    {"other=1", false},
      {"mouse-hip-hop=true", false}, {"mouse-hip-hop=yes", false}, {"mouse-hip-hop=1.0", false},
  };
  for (const auto& c : cases) {
    MenuConfig = TMenuConfig{};
    // The three placements have to be there in each case, since a missing one makes the load
    // throw.
    LoadFile(std::string("[interface]\r\n") + c.line +
             "\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\ninfo-run-image=5 6 r\r\n");
    EXPECT_EQ(MenuConfig.Interface.MouseHipHop, c.value) << c.line;
  }
}

TEST_F(LoaderTest, ConversionErrorsLeaveWhatWasStored) {
  const std::string kIntro = "[interface]\r\nback-image=b.jpg\r\n";
  // The message names the word that failed. Only a space separates words, so "10,20 name" has
  // "10,20" as its first word and that whole word is reported; the same goes for the tab.
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"missing placements", kIntro, "'' is not a valid integer value"},
      {"missing run placement",
       kIntro + "info-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n[SECTIONS]\r\nPIC=1 2 a\r\n",
       "'' is not a valid integer value"},
      {"bad Y of a placement", kIntro + "info-close-image=5 x name\r\n",
       "'x' is not a valid integer value"},
      {"comma in PIC", WithInterface("PIC=10,20 name\r\n"), "'10,20' is not a valid integer value"},
      {"tab in PIC", WithInterface("PIC=10\t20 name\r\n"), "'10\t20' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    MenuConfig = TMenuConfig{};
    disc.Write("cdmenu/menu.ini", c.bytes);
    try {
      LoadMenuConfig(MenuPath());
      ADD_FAILURE() << c.name;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
  // The last case's state; then a placement and a PIC that fail half way keep their X.
  MenuConfig = TMenuConfig{};
  // The settings are stored as they are read: back-image comes before the placements, and X before
  // Y. So b.jpg and 5 remain when x is refused, and the name after it is never reached.
  disc.Write("cdmenu/menu.ini", kIntro + "info-close-image=5 x name\r\n");
  EXPECT_THROW(LoadMenuConfig(MenuPath()), EConvertError);
  EXPECT_EQ(MenuConfig.Interface.BackImage, "b.jpg");
  EXPECT_EQ(MenuConfig.Interface.InfoCloseImage.X, 5);
  EXPECT_EQ(MenuConfig.Interface.InfoCloseImage.Name, "");

  MenuConfig = TMenuConfig{};
  // Entry 1 is complete. Entry 2 already holds h and X = 7 when y is refused, which happens before
  // the name b is stored.
  disc.Write("cdmenu/menu.ini", WithInterface("PIC=1 2 a\r\n\r\nHTML=h\r\nPIC=7 y b\r\n"));
  EXPECT_THROW(LoadMenuConfig(MenuPath()), EConvertError);
  EXPECT_EQ(MenuConfig.EntryCount, 2);  // counted as it stood: entry 2 has no picture yet
  EXPECT_EQ(MenuConfig.Entries[2].X, 7);
  EXPECT_EQ(MenuConfig.Entries[2].Html, "h");
  EXPECT_EQ(MenuConfig.Entries[2].PicName, "");
}

TEST_F(LoaderTest, MissingDescriptionFailsBeforeAnyEntry) {
  try {
    // No menu.ini was written. The INI reader answers a missing file with defaults, so the first
    // thing to fail is an empty placement number, not the opening of the file for its lines.
    LoadMenuConfig(MenuPath());
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'' is not a valid integer value");
  }
  EXPECT_EQ(MenuConfig.EntryCount, 0);
  EXPECT_EQ(MenuConfig.Interface.BackImage, "");
}

// Blocks "PIC=i i pN", numbered from 1, each followed by a blank line when `trailing` says so.
std::string Blocks(int count, bool trailingBlank) {
  std::string body;
  for (int i = 1; i <= count; ++i) {
    // The blank line goes in front of each block but the first, so the text ends without one
    // unless the caller asks for it.
    if (i > 1) body += "\r\n";
    // The remainder gives 40 different sound names: blocks 1 to 39 name s1 to s39, block 40 names
    // s0, and block 41 starts again with s1.
    body += "PIC=" + std::to_string(i) + " " + std::to_string(i) + " p" + std::to_string(i) +
            "\r\nSOUND=s" + std::to_string(i % 40) + ".wav\r\n";
  }
  return trailingBlank ? body + "\r\n" : body;
}

TEST_F(LoaderTest, TablesGrowBeyondFiftyEntriesAndThirtySounds) {
  // Each file holds its own number as text, so the bytes in a slot tell which file they came from.
  for (int i = 0; i < 40; ++i)
    disc.Write(std::string("s").append(std::to_string(i)).append(".wav"), std::to_string(i));
  // The last block must be counted once, whether a blank line or the end of the file closes it.
  for (bool trailing : {false, true}) {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    LoadFile(WithInterface(Blocks(50, trailing)));
    EXPECT_EQ(MenuConfig.EntryCount, 50);
    EXPECT_EQ(MenuConfig.Entries[50].PicName, "p50");
    // Blocks 41 to 50 name s1 to s10 again and must reuse those slots, so 50 entries need only 40
    // sounds.
    EXPECT_EQ(MenuConfig.SoundCount, 40);
  }
  MenuConfig = TMenuConfig{};
  MenuConfig.AppDir = disc.dir();
  LoadFile(WithInterface(Blocks(120, true)));
  ASSERT_EQ(MenuConfig.EntryCount, 120);
  EXPECT_EQ(MenuConfig.Entries[120].PicName, "p120");
  EXPECT_EQ(MenuConfig.Entries[120].Sound, 40);  // "s0.wav", first named by entry 40
  // Slots are given out in the order of first use, so s39.wav, first named by entry 39, sits in
  // slot 39.
  EXPECT_EQ(MenuConfig.Entries[39].Sound, 39);
  EXPECT_EQ(MenuConfig.SoundCount, 40);
  // Slot 35 lies beyond the 30 slots the table starts with and must hold the content of s35.wav.
  // Size limits the text, as the data need not end in a zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(MenuConfig.Sounds[35].Data.get()),
                        MenuConfig.Sounds[35].Size),
            "35");
}

}  // namespace
}  // namespace kolomir::test
