// kolomir-image on the sample disc and on small broken ones, run as an author runs it; the image
// is looked at with xorriso itself: block addresses, Joliet names, label.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "image_tool.h"
#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status = 0;
  std::string text;
};

Output Shell(const std::string& command) {
  Output out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.text.append(buffer, n);
  // The pipe has been read to its end by now, and pclose waits for the command. It returns a wait
  // status, not an exit code, so a command that did not exit normally is reported as -1.
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The shell itself exits with a non-zero status when it cannot find the program, so a missing
// xorriso needs no case of its own.
bool HaveXorriso() {
  return Shell("xorriso -version").status == 0;
}

// The sample disc with stand-ins for the programs, so that it checks clean.
void SampleDisc(const TempDir& disc) {
  fs::copy(KOLOMIR_SAMPLE_DISC, disc.path(), fs::copy_options::recursive);
  const fs::path app = disc.Write("../kolomir-stand-in-" + disc.path().filename().string(), "MZ");
  // A failed ASSERT leaves only this helper, which has to return void for it; the calling test
  // goes on.
  ASSERT_EQ(Shell(std::string("'") + KOLOMIR_INSTALL_SAMPLE_APP + "' " + Quoted(disc.path()) + " " +
                  Quoted(app))
                .status,
            0);
  fs::remove(app);
  disc.Write("kolomir.exe", "MZ");
}

// ISO path -> first block, from xorriso's listing of the image's Joliet tree.
std::map<std::string, long> BlockAddresses(const fs::path& iso) {
  // "norock" makes xorriso pass over Rock Ridge names, so the Joliet names are the ones listed,
  // and the charset option has them printed as UTF-8.
  const Output list = Shell("xorriso -local_charset UTF-8 -read_fs norock -indev " + Quoted(iso) +
                            " -find / -type f -exec report_lba --");
  std::map<std::string, long> lba;
  std::istringstream in(list.text);
  for (std::string line; std::getline(in, line);) {
    // Shell mixes in the error stream, so xorriso's own messages stand among the listing and are
    // passed over here.
    if (!line.starts_with("File data lba:")) continue;
    const size_t quote = line.find('\'');
    // Skips the 14-character prefix and a blank. From "File data lba:  0 ,  33 ,  1 ,  9 ,
    // '/a.txt'" the fields read are 0, the comma and 33, giving "/a.txt" -> 33.
    std::istringstream fields(line.substr(15));
    long xt = 0, start = 0;
    char comma = 0;
    fields >> xt >> comma >> start;
    // The path runs from the first quote to the last one on the line, so an apostrophe inside a
    // file name stays part of it.
    lba[line.substr(quote + 1, line.rfind('\'') - quote - 1)] = start;
  }
  return lba;
}

TEST(ImageTool, TheSampleDiscsImageChecksCleanKeepsItsNamesAndStartsWithWhatTheMenuReads) {
  if (!HaveXorriso()) GTEST_SKIP() << "no xorriso";
  TempDir disc, work;
  SampleDisc(disc);
  const fs::path iso = work.path() / "bitownik.iso";
  const Output run =
      Shell(std::string(KOLOMIR_IMAGE_EXE) + " " + Quoted(disc.path()) + " " + Quoted(iso));
  ASSERT_EQ(run.status, 0) << run.text;
  const std::map<std::string, long> lba = BlockAddresses(iso);
  std::string names;
  for (const auto& [name, start] : lba) names += name + "\n";
  EXPECT_TRUE(
      lba.count("/filmy/Zach\xC3\xB3"
                "d nad Wis\xC5\x82\xC4\x85 - opis.txt"))
      << names;                                      // UTF-8
  EXPECT_FALSE(lba.count("/cdmenu/btn/gry_0.png"));  // art stays off the disc
  // The expected reading order: program, menu, sounds, background and panel, then for each button
  // its mask before its two pictures. A change in the order the menu loads files has to be
  // repeated here.
  const std::vector<std::string> startup = {"/kolomir.exe",
                                            "/cdmenu/menu.ini",
                                            "/cdmenu/dzwieki/klik.wav",
                                            "/cdmenu/dzwieki/szum.wav",
                                            "/cdmenu/dzwieki/koniec.wav",
                                            "/cdmenu/tlo.bmp",
                                            "/cdmenu/panel.bmp",
                                            "/cdmenu/btn/zamknij_1.msk",
                                            "/cdmenu/btn/zamknij_0.bmp",
                                            "/cdmenu/btn/zamknij_1.bmp",
                                            "/cdmenu/btn/instaluj_1.msk",
                                            "/cdmenu/btn/instaluj_0.bmp",
                                            "/cdmenu/btn/instaluj_1.bmp",
                                            "/cdmenu/btn/uruchom_1.msk",
                                            "/cdmenu/btn/uruchom_0.bmp",
                                            "/cdmenu/btn/uruchom_1.bmp",
                                            "/cdmenu/btn/gry_1.msk",
                                            "/cdmenu/btn/gry_0.bmp",
                                            "/cdmenu/btn/gry_1.bmp",
                                            "/cdmenu/btn/wyjscie_1.msk",
                                            "/cdmenu/btn/wyjscie_0.bmp",
                                            "/cdmenu/btn/wyjscie_1.bmp"};
  long last = -1;
  for (const std::string& name : startup) {
    ASSERT_TRUE(lba.count(name)) << name;
    // Strictly greater, so two start-up files sharing a first block fail as well.
    EXPECT_GT(lba.at(name), last) << name << " is not laid out after the file read before it";
    last = lba.at(name);
  }
  // The start value lies above the block numbers expected here, so the minimum is taken from real
  // files. The filter leaves out the whole button and sound folders, including files there that
  // the list above does not name.
  long firstOther = 1L << 30;  // the rest comes after every start-up file
  for (const auto& [name, start] : lba)
    if (!name.starts_with("/cdmenu/btn/") && !name.starts_with("/cdmenu/dzwieki/") &&
        name != "/kolomir.exe" && !name.ends_with("menu.ini") && !name.ends_with("tlo.bmp") &&
        !name.ends_with("panel.bmp"))
      firstOther = std::min(firstOther, start);
  EXPECT_GT(firstOther, last);
  EXPECT_NE(Shell("xorriso -indev " + Quoted(iso) + " -pvd_info").text.find("Bitownik 12/2026"),
            std::string::npos);
  // The checker reads the finished image, not the folder, so names or files lost while making it
  // would show up here.
  const Output check = Shell(std::string(KOLOMIR_CHECK_EXE) + " --strict " + Quoted(iso));
  EXPECT_EQ(check.status, 0) << check.text;
}

TEST(ImageTool, ErrorsStopItUnlessForcedAndANameJolietCutsIsFound) {
  if (!HaveXorriso()) GTEST_SKIP() << "no xorriso";
  TempDir disc, work;
  SampleDisc(disc);
  fs::remove(disc.path() / "cdmenu/btn/gry_1.bmp");
  const fs::path iso = work.path() / "broken.iso";
  const std::string args = Quoted(disc.path()) + " " + Quoted(iso);
  const Output refused = Shell(std::string(KOLOMIR_IMAGE_EXE) + " " + args);
  EXPECT_EQ(refused.status, 1);
  // This also prepares the forced run: with no image left by the refusal, the one found later must
  // come from --force.
  EXPECT_FALSE(fs::exists(iso));
  EXPECT_NE(refused.text.find("--force"), std::string::npos) << refused.text;

  // Forced: made, with what will fail named, and a file name longer than Joliet keeps.
  disc.Write(std::string(70, 'n') + ".txt", "x");
  // The added name has 74 characters, above Joliet's standard 64. Forcing makes the image but does
  // not hide the errors, so the status is still 1.
  const Output forced = Shell(std::string(KOLOMIR_IMAGE_EXE) + " --force " + args);
  EXPECT_EQ(forced.status, 1);
  EXPECT_TRUE(fs::exists(iso));
  EXPECT_NE(forced.text.find("on the burnt disc:"), std::string::npos) << forced.text;
  EXPECT_NE(forced.text.find("gry_1.bmp"), std::string::npos) << forced.text;
  EXPECT_NE(forced.text.find(std::string(70, 'n') + ".txt is not on the image under that name"),
            std::string::npos)
      << forced.text;
}

}  // namespace
}  // namespace kolomir::test

namespace kolomir::test {
namespace {

TEST(ImageTool, TheLabelKeepsWhatJolietKeeps) {
  struct Case {
    const char* label;   // Windows-1250, as autorun.inf holds it
    const char* volume;  // UTF-8
    bool cut;
  } cases[] = {
      {"Bitownik 12/2026", "Bitownik 12/2026", false},
      {"", "", false},
      {"P\xB3yta \xBF\xF3\xB3ta 2026 grudzie\xF1", "P\xC5\x82yta \xC5\xBC\xC3\xB3\xC5\x82ta 2026",
       true},  // "Płyta żółta 2026 grudzień": 16 characters, not bytes
      {"Gry i programy  2026", "Gry i programy", true},  // no blank left at the cut
      {"Sixteen chars ok", "Sixteen chars ok", false},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a true from an earlier label cannot carry over. The limit is 16
    // characters: "Gry i programy  2026" is cut after its two blanks, which are then dropped,
    // leaving 14, while labels of exactly 16 are not marked as cut.
    bool cut = false;
    EXPECT_EQ(image::VolumeLabel(c.label, &cut), c.volume) << c.label;
    EXPECT_EQ(cut, c.cut) << c.label;
  }
}

}  // namespace
}  // namespace kolomir::test
