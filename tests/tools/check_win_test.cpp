// kolomir-check's Windows build decodes pictures with the menu's own decoders: every kind the
// framework loads by extension checks clean, a damaged one gives the decoder's own message.
#include <gtest/gtest.h>

#include "disc_check.h"
#include "disc_maker.h"
#include "picture_maker.h"
#include "menu/prefs.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

// Calls check::CheckDisc inside the test process, so the problem rows are read directly and not
// from a printed report. The first test swaps the background of a good disc for pictures of
// several kinds, whole and cut off; the second spoils a picture that a page shows. Text turns the
// picture makers' bytes into the strings that the disc writer takes.
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The file cut halfway through its scan data: GDI's decoder pads it without a word.
std::string CutInScan(const std::string& jpeg) {
  const size_t scan = jpeg.find("\xFF\xDA");
  return jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
}

TEST(CheckWithTheMenusDecoders, BackgroundsOfEveryKindAndDamagedOnes) {
  const struct {
    const char* extension;
    std::string bytes;
    const char* code;  // "" for none
  } cases[] = {
      {"jpg", Text(MakeJpeg(64, 48, 0x336699)), ""},
      {"ico", Text(MakeIcon(32, 0x336699)), ""},
      {"emf", Text(MakeEmf(64, 48)), ""},
      {"wmf", Text(MakePlaceableWmf(64, 48)), ""},
      {"jpg", Text(MakeJpeg(64, 48, 0x336699)).substr(0, 40), "bad-picture"},
      {"jpg", CutInScan(Text(MakeJpeg(64, 48, 0x336699))), "bad-picture"},  // decodes, grey
      // The cases the native build decides by the framework's rules, decided here by the
      // framework itself.
      {"jpg", Jpeg(320, 240), ""},
      {"jpg", Jpeg(320, 240).substr(0, Jpeg(320, 240).size() - 2), ""},  // no end marker
      {"jpg", JpegSaying(65500, 65500), "bad-picture"},
      {"bmp", Bmp16(64, 48), ""},
      {"bmp", RleBmp(64, 48), ""},
      {"bmp", RleBmp(8000, 8000), "bad-picture"},  // past the picture budget
      {"bmp",
       [] {
         std::string b = Bmp(64, 48);
         b[30] = 1;
         return b;
       }(),
       "bad-picture"},
      {"bmp",
       [] {
         std::string b = Bmp(64, 48);
         Put32(b, 46, 0xFFFFFFFF);
         return b;
       }(),
       "bad-picture"},
      {"bmp", std::string("RIFF\x20\0\0\0WEBPVP8 ", 16) + std::string(20, 'x'), "bad-picture"},
      {"wmf", std::string("\1\0\x09\0\0\x03", 6) + std::string(40, '\0'), "bad-picture"},
      {"bmp", Text(MakeBmp(64, 48, 0x336699)).substr(0, 60), "bad-picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + c.code);
    TempDir disc;
    MakeGoodDisc(disc);
    const std::string name = std::string("back.") + c.extension;
    disc.Write("cdmenu/" + name, c.bytes);
    // Both buttons within the smallest of these pictures, the 32 x 32 icon.
    std::string menu = std::string(kGoodMenu);
    menu.replace(menu.find("back.bmp"), 8, name);
    menu.replace(menu.find("PIC=40 100"), 10, "PIC=0 0");
    menu.replace(menu.find("PIC=40 200"), 10, "PIC=0 12");
    disc.Write("cdmenu/menu.ini", menu);
    const check::CheckResult result = check::CheckDisc(disc.dir());
    const auto& rows = result.problems.Rows();
    if (*c.code) {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].code, c.code);
      EXPECT_EQ(rows[0].line, 2);
    } else {
      EXPECT_TRUE(rows.empty()) << rows[0].code << ": " << rows[0].message;
    }
  }
}

TEST(CheckWithTheMenusDecoders, PagePicturesGoThroughThePageView) {
  TempDir disc;
  MakeGoodDisc(disc);
  // The file has a PNG signature but no valid content after it, and the row must name the page
  // that shows it.
  disc.Write("cdmenu/pages/pic.bmp", "\x89PNG\r\n\x1A\n garbage");
  const check::CheckResult result = check::CheckDisc(disc.dir());
  ASSERT_EQ(result.problems.Rows().size(), 1u);
  EXPECT_EQ(result.problems.Rows()[0].code, "bad-picture");
  EXPECT_EQ(result.problems.Rows()[0].page, R"(cdmenu\pages\games.htm)");
}

// Loaded as the menu loads it, with the closings held: a sound file reached again before the first
// ones are closed (a long name at every line, another spelling, the background) still loads.
TEST(CheckWithTheMenusDecoders, ASoundFileNamedAgainLoadsAsInTheMenu) {
  TempDir disc;
  MakeGoodDisc(disc);
  disc.Write("cdmenu/dzwieki/klikniecie_menu_glowne.wav", Wave());
  std::string menu = kGoodMenu;
  const std::string click = "SOUND=cdmenu\\click.wav";
  menu.replace(menu.find(click), click.size(), "SOUND=cdmenu\\dzwieki\\klikniecie_menu_glowne.wav");
  for (const char* sound : {"cdmenu\\dzwieki\\klikniecie_menu_glowne.wav", "cdmenu/click.wav",
                            "cdmenu\\click.wav", "cdmenu\\back.bmp"})
    menu += std::string("\r\n\r\nPIC=40 300 cdmenu\\quit\r\nRUN=EXIT\r\nSOUND=") + sound;
  disc.Write("cdmenu/menu.ini", menu + "\r\n");
  const check::CheckResult result = check::CheckDisc(disc.dir());
  EXPECT_FALSE(result.loadError) << result.loadError->message;
  EXPECT_EQ(MenuConfig.EntryCount, 6);
  EXPECT_EQ(MenuConfig.SoundCount, 5);
}

}  // namespace
}  // namespace kolomir::test
