// kolomir-check run as an author runs it, on discs made by the test: a good disc checks clean,
// and each broken disc gives its problem row and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "disc_maker.h"
#include "support/hostile_pictures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace kolomir::test {
namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A real PNG of grey pixels.
std::string Png(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x80);
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  std::string bytes(reinterpret_cast<char*>(png), static_cast<size_t>(length));
  STBIW_FREE(png);
  return bytes;
}


namespace fs = std::filesystem;

struct Row {
  std::string severity, code, file, where;
  int line = 0;
  std::string entryOrPage;
};

struct CheckRun {
  std::string out;
  int status = -1;
  std::vector<Row> rows;
};

std::string Unescape(const std::string& json) {
  std::string out;
  for (size_t i = 0; i < json.size(); ++i)
    out += json[i] == '\\' && i + 1 < json.size() ? json[++i] : json[i];
  return out;
}

// The problem rows of the JSON report, one a line.
std::vector<Row> Rows(const std::string& json) {
  static const std::regex row(
      R"re(\{"severity": "(\w+)", "code": "([\w-]+)", "message": "(?:[^"\\]|\\.)*", "file": "((?:[^"\\]|\\.)*)", "line": (null|\d+), "where": "(\w+)", "entry": (null|\d+), "page": (null|"(?:[^"\\]|\\.)*")\})re");
  std::vector<Row> rows;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), row); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    Row r{m[1], m[2], Unescape(m[3]), m[5], m[4] == "null" ? 0 : std::stoi(m[4]), ""};
    r.entryOrPage = m[6] != "null"   ? std::string(m[6])
                    : m[7] != "null" ? Unescape(std::string(m[7]).substr(1, m[7].length() - 2))
                                     : "";
    rows.push_back(r);
  }
  return rows;
}

CheckRun RunCheck(const std::string& args) {
  CheckRun run;
  const std::string command = std::string("'") + KOLOMIR_CHECK_EXE + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.rows = Rows(run.out);
  return run;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Replace(const TempDir& disc, const std::string& file, const std::string& from,
             const std::string& to) {
  std::string text = ReadText(disc.path() / file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  disc.Write(file, text.replace(at, from.size(), to));
}

void Remove(const TempDir& disc, const std::string& file) {
  fs::remove_all(disc.path() / file);
}

std::string Dump(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& r : rows)
    out += r.severity + " " + r.code + " " + r.file + " line " + std::to_string(r.line) + " " +
           r.where + " " + r.entryOrPage + "\n";
  return out;
}

TEST(CheckDisc, AGoodDiscChecksClean) {
  TempDir disc;
  MakeGoodDisc(disc);
  const CheckRun run = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.rows.empty()) << Dump(run.rows);
  EXPECT_NE(run.out.find("\"error_count\": 0"), std::string::npos);
}

// The largest pictures the menu shows pass: the refusals above come from the limits alone.
TEST(CheckDisc, PicturesAtTheMenusLimitsCheckClean) {
  const std::string pictures[] = {Png(16384, 16), Text(MakeProgressiveJpeg(4096, 4096, 1, 1))};
  for (const std::string& picture : pictures) {
    TempDir disc;
    MakeGoodDisc(disc);
    disc.Write("cdmenu/pages/pic.bmp", picture);
    const CheckRun run = RunCheck("--json " + disc.dir());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.rows.empty()) << Dump(run.rows);
  }
}

struct BrokenDisc {
  const char* name;
  std::function<void(const TempDir&)> breakIt;
  Row expected;  // the one problem row
  int status;
};

const std::string kMenu = "cdmenu/menu.ini";
const std::string kPage = "cdmenu/pages/games.htm";
const std::string kPageName = R"(cdmenu\pages\games.htm)";

const std::vector<BrokenDisc>& BrokenDiscs() {
  static const std::vector<BrokenDisc> cases = {
      {"background missing",
       [](auto& d) { Remove(d, "cdmenu/back.bmp"); },
       {"error", "missing-file", R"(cdmenu\back.bmp)", "interface", 2, ""},
       1},
      {"background of a type the menu cannot load",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.gif");
         d.Write("cdmenu/back.gif", "GIF89a");
       },
       {"error", "bad-picture", R"(cdmenu\back.gif)", "interface", 2, ""},
       1},
      {"panel background that is no picture",
       [](auto& d) { d.Write("cdmenu/panel.bmp", "BM garbage"); },
       {"error", "bad-picture", R"(cdmenu\panel.bmp)", "interface", 3, ""},
       1},
      {"panel button's lit picture missing",
       [](auto& d) { Remove(d, "cdmenu/run_1.bmp"); },
       {"error", "missing-file", R"(cdmenu\run_1.bmp)", "interface", 7, ""},
       1},
      {"entry's mask missing",
       [](auto& d) { Remove(d, "cdmenu/games_1.msk"); },
       {"error", "missing-file", R"(cdmenu\games_1.msk)", "entry", 11, "1"},
       1},
      {"entry's picture cut off",
       [](auto& d) { d.Write("cdmenu/games_0.bmp", Bmp(20, 10).substr(0, 100)); },
       {"error", "bad-picture", R"(cdmenu\games_0.bmp)", "entry", 11, "1"},
       1},
      {"mask reaching outside its picture",
       [](auto& d) { d.Write("cdmenu/quit_1.msk", Mask(0, 0, 30, 10)); },
       {"warning", "mask-outside-picture", R"(cdmenu\quit_1.msk)", "entry", 17, "2"},
       0},
      {"damaged mask",
       [](auto& d) { d.Write("cdmenu/quit_1.msk", std::string("\x40\0\0\0\x20\0\0\0", 8)); },
       {"warning", "bad-mask", R"(cdmenu\quit_1.msk)", "entry", 17, "2"},
       0},
      {"hostile mask claiming 2 GB of region data",
       [](auto& d) { d.Write("cdmenu/quit_1.msk", std::string("\xF0\xFF\xFF\x7F", 4)); },
       {"warning", "bad-mask", R"(cdmenu\quit_1.msk)", "entry", 17, "2"},
       0},
      {"empty mask",
       [](auto& d) { d.Write("cdmenu/quit_1.msk", Mask(5, 5, 5, 5)); },
       {"error", "empty-mask", R"(cdmenu\quit_1.msk)", "entry", 17, "2"},
       1},
      {"sound that is no WAVE file",
       [](auto& d) { d.Write("cdmenu/click.wav", "RIFF\4\0\0\0AVI "); },
       {"error", "bad-sound", R"(cdmenu\click.wav)", "entry", 15, "1"},
       1},
      {"sound cut off",
       [](auto& d) { d.Write("cdmenu/click.wav", Wave().substr(0, 40)); },
       {"error", "bad-sound", R"(cdmenu\click.wav)", "entry", 15, "1"},
       1},
      {"sound missing: the loader's own error",
       [](auto& d) { Remove(d, "cdmenu/click.wav"); },
       {"error", "load-error", R"(cdmenu\menu.ini)", "disc", 15, ""},
       1},
      {"PIC with a comma: the loader's own error",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=40,200"); },
       {"error", "load-error", R"(cdmenu\menu.ini)", "disc", 17, ""},
       1},
      {"RUN file missing",
       [](auto& d) { Remove(d, "games/play.exe"); },
       {"error", "missing-file", R"(games\play.exe)", "entry", 13, "1"},
       1},
      {"RUN value with arguments",
       [](auto& d) { Replace(d, kMenu, "RUN=games\\play.exe", "RUN=games\\play.exe /s"); },
       {"error", "has-arguments", R"(games\play.exe /s)", "entry", 13, "1"},
       1},
      {"INSTALL naming a folder",
       [](auto& d) { Replace(d, kMenu, "INSTALL=games\\setup.exe", "INSTALL=games"); },
       {"error", "not-a-file", "games", "entry", 14, "1"},
       1},
      {"RUN in another letter case",
       [](auto& d) { Replace(d, kMenu, "RUN=games\\play.exe", "RUN=Games\\PLAY.exe"); },
       {"warning", "name-case", R"(Games\PLAY.exe)", "entry", 13, "1"},
       0},
      {"entry's page missing",
       [](auto& d) { Remove(d, kPage); },
       {"error", "missing-page", kPageName, "entry", 12, "1"},
       1},
      {"picture in a page missing",
       [](auto& d) { Remove(d, "cdmenu/pages/pic.bmp"); },
       {"error", "missing-file", "pic.bmp", "page", 2, kPageName},
       1},
      {"picture in a page that does not decode",
       [](auto& d) { d.Write("cdmenu/pages/pic.bmp", "BMxx"); },
       {"error", "bad-picture", "pic.bmp", "page", 2, kPageName},
       1},
      {"picture in a page wider than the page view decodes",
       [](auto& d) { d.Write("cdmenu/pages/pic.bmp", Png(16385, 16)); },
       {"error", "bad-picture", "pic.bmp", "page", 2, kPageName},
       1},
      {"picture in a page past the picture budget",
       [](auto& d) { d.Write("cdmenu/pages/pic.bmp", Text(MakeProgressiveJpeg(9000, 9000, 1, 1))); },
       {"error", "bad-picture", "pic.bmp", "page", 2, kPageName},
       1},
      {"background past the picture budget",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         d.Write("cdmenu/back.jpg", Text(MakeProgressiveJpeg(9000, 9000, 1, 1)));
       },
       {"error", "bad-picture", R"(cdmenu\back.jpg)", "interface", 2, ""},
       1},
      {"link to a missing page",
       [](auto& d) { Remove(d, "cdmenu/pages/more.htm"); },
       {"error", "missing-page", "more.htm#top", "page", 3, kPageName},
       1},
      {"link to a missing anchor of another page",
       [](auto& d) { Replace(d, "cdmenu/pages/more.htm", "name=\"top\"", "name=\"up\""); },
       {"error", "missing-anchor", "more.htm#top", "page", 3, kPageName},
       1},
      {"link to a missing anchor of its page",
       [](auto& d) { Replace(d, kPage, "name=\"here\"", "name=\"there\""); },
       {"error", "missing-anchor", "#here", "page", 6, kPageName},
       1},
      {"\\-rooted link outside html-root",
       [](auto& d) { Replace(d, "cdmenu/pages/more.htm", "\\games.htm", "\\gry.htm"); },
       {"error", "missing-page", R"(\gry.htm)", "page", 1, R"(cdmenu\pages\more.htm)"},
       1},
      {"RUN!: file missing",
       [](auto& d) { Remove(d, "games/readme.txt"); },
       {"error", "missing-file", R"(RUN!:games\readme.txt)", "page", 4, kPageName},
       1},
      {"RUN!: with a bad escape",
       [](auto& d) { Replace(d, kPage, "readme.txt", "read%zzme.txt"); },
       {"error", "bad-escape", R"(RUN!:games\read%zzme.txt)", "page", 4, kPageName},
       1},
      {"RUN!: naming a page, which the view then fails to follow",
       [](auto& d) { Replace(d, kPage, "RUN!:games\\readme.txt", "RUN!:cdmenu\\pages\\more.htm"); },
       {"error", "missing-page", R"(RUN!:cdmenu\pages\more.htm)", "page", 4, kPageName},
       1},
      {"E!: folder missing",
       [](auto& d) { Replace(d, kPage, "E!:games\\", "E!:demos\\"); },
       {"error", "missing-folder", R"(E!:demos\)", "page", 5, kPageName},
       1},
      {"web address that does nothing in the panel",
       [](auto& d) { Replace(d, kPage, "#here", "http://example.com/"); },
       {"warning", "inert-link", "http://example.com/", "page", 6, kPageName},
       0},
      {"page that is binary garbage",
       [](auto& d) { d.Write("cdmenu/pages/more.htm", std::string("\0\x01\x02<a name=top>", 16)); },
       {"warning", "not-html", R"(cdmenu\pages\more.htm)", "page", 0, R"(cdmenu\pages\more.htm)"},
       0},
      {"name longer than Joliet's 64 characters",
       [](auto& d) {
         const std::string name = std::string(70, 'a') + ".exe";
         d.Write("games/" + name, "MZ");
         Replace(d, kMenu, "RUN=games\\play.exe", "RUN=games\\" + name);
       },
       {"warning", "name-too-long", "games\\" + std::string(70, 'a') + ".exe", "entry", 13, "1"},
       0},
      {"path over 260 characters",
       [](auto& d) {
         std::string deep;
         for (int i = 0; i < 5; ++i) deep += std::string(60, char('a' + i)) + "\\";
         std::string native = deep;
         for (char& c : native)
           if (c == '\\') c = '/';
         d.Write(native + "x.txt", "x");
         Replace(d, kPage, "games\\readme.txt", deep + "x.txt");
       },
       {"warning", "path-too-long",
        [] {
          std::string s;
          for (int i = 0; i < 5; ++i) s += std::string(60, char('a' + i)) + "\\";
          return s + "x.txt";
        }(),
        "page", 4, kPageName},
       0},
      {"name outside Windows-1250",
       [](auto& d) {
         d.Write("games/p\xC2\x81y.exe", "MZ");  // U+0081, byte 0x81 in the description
         Replace(d, kMenu, "RUN=games\\play.exe", "RUN=games\\p\x81y.exe");
       },
       {"warning", "name-charset", "games\\p\xC2\x81y.exe", "entry", 13, "1"},
       0},
      {"autorun.inf missing",
       [](auto& d) { Remove(d, "autorun.inf"); },
       {"warning", "autorun-missing", "autorun.inf", "disc", 0, ""},
       0},
      {"autorun.inf opening a missing program",
       [](auto& d) { Replace(d, "autorun.inf", "open=kolomir.exe", "open=menu.exe"); },
       {"error", "autorun-open", "menu.exe", "disc", 0, ""},
       1},
      {"autorun.inf without an icon",
       [](auto& d) { Replace(d, "autorun.inf", "icon=kolomir.ico\r\n", ""); },
       {"warning", "autorun-icon", "autorun.inf", "disc", 0, ""},
       0},
  };
  return cases;
}

TEST(CheckDisc, EachBrokenDiscGivesItsProblemRowAndExitStatus) {
  for (const BrokenDisc& c : BrokenDiscs()) {
    SCOPED_TRACE(c.name);
    TempDir disc;
    MakeGoodDisc(disc);
    c.breakIt(disc);
    const CheckRun run = RunCheck("--json " + disc.dir());
    EXPECT_EQ(run.status, c.status) << run.out;
    ASSERT_EQ(run.rows.size(), 1u) << Dump(run.rows);
    const Row& r = run.rows[0];
    const Row& e = c.expected;
    EXPECT_EQ(r.severity + " " + r.code + " " + r.file + " " + r.where + " " + r.entryOrPage,
              e.severity + " " + e.code + " " + e.file + " " + e.where + " " + e.entryOrPage);
    EXPECT_EQ(r.line, e.line);
  }
}

TEST(CheckDisc, AValueCutByItsFieldIsNamedBeforeTheFileItMisses) {
  TempDir disc;
  MakeGoodDisc(disc);
  const std::string page = "cdmenu\\pages\\a-page-name-too-long.htm";  // 37 characters
  disc.Write("cdmenu/pages/a-page-name-too-long.htm", kGoodPage);
  Replace(disc, kMenu, "HTML=cdmenu\\pages\\games.htm", "HTML=" + page);
  const CheckRun run = RunCheck("--json " + disc.dir());
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.rows.size(), 2u) << Dump(run.rows);
  EXPECT_EQ(run.rows[0].code + " " + run.rows[0].file, "value-cut " + page);
  EXPECT_EQ(run.rows[1].code + " " + run.rows[1].file, "missing-page " + page.substr(0, 30));
  EXPECT_EQ(run.rows[1].line, 12);
}

TEST(CheckDisc, WarningsFailOnlyUnderStrict) {
  TempDir disc;
  MakeGoodDisc(disc);
  Remove(disc, "autorun.inf");
  EXPECT_EQ(RunCheck(disc.dir()).status, 0);
  EXPECT_EQ(RunCheck("--strict " + disc.dir()).status, 1);
}

TEST(CheckDisc, AMissingDescriptionIsNamedBeforeTheLoadersError) {
  TempDir disc;
  for (const std::string& folder : {disc.dir(), disc.dir() + "nowhere/"}) {
    const CheckRun run = RunCheck("--json " + folder);
    EXPECT_EQ(run.status, 1);
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    EXPECT_EQ(run.rows[0].code, "no-description");
    EXPECT_EQ(run.rows[1].code, "load-error");
    EXPECT_NE(run.out.find(R"(no cdmenu\\menu.ini in )" + folder.substr(0, folder.size() - 1)),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"(the menu shows \"'' is not a valid integer value.\")"),
              std::string::npos);
  }
}

TEST(CheckDisc, TheTextReportLeadsWithTheSummaryAndGroupsByUser) {
  TempDir disc;
  MakeGoodDisc(disc);
  Remove(disc, "games/play.exe");
  Remove(disc, "autorun.inf");
  Remove(disc, "cdmenu/pages/pic.bmp");
  const CheckRun run = RunCheck(disc.dir());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("2 errors, 1 warning in " + disc.dir() + "\n")) << run.out;
  const size_t discGroup = run.out.find("\nDisc\n  warning  autorun.inf: ");
  const size_t entry = run.out.find(
      "\nEntry 1 (cdmenu\\games)\n  error    line 13: games\\play.exe: RUN file is missing");
  const size_t page = run.out.find("\nPage cdmenu\\pages\\games.htm\n  error    line 2: pic.bmp: ");
  EXPECT_NE(discGroup, std::string::npos) << run.out;
  EXPECT_NE(entry, std::string::npos) << run.out;
  EXPECT_NE(page, std::string::npos) << run.out;
  EXPECT_LT(discGroup, entry);
  EXPECT_LT(entry, page);
  EXPECT_EQ(run.out.find("\x1b["), std::string::npos) << "colour only on a terminal";
}

TEST(CheckDisc, PagesReachedThroughLinksAreCheckedOnceEach) {
  TempDir disc;
  MakeGoodDisc(disc);
  // more.htm links back to games.htm and to a third page twice; the third page's picture is
  // missing.
  disc.Write("cdmenu/pages/more.htm",
             "<a name=\"top\">Top</a> <a href=\"\\games.htm\">Back</a>\r\n"
             "<a href=\"third.htm\">3</a> <a href=\"THIRD.HTM\">3 again</a>\r\n");
  disc.Write("cdmenu/pages/third.htm", "<a href=\"more.htm\">more</a><img src=\"gone.bmp\">\r\n");
  const CheckRun run = RunCheck("--json " + disc.dir());
  ASSERT_EQ(run.rows.size(), 2u) << Dump(run.rows);
  EXPECT_EQ(run.rows[0].code, "name-case");  // THIRD.HTM against third.htm
  EXPECT_EQ(run.rows[1].code + " " + run.rows[1].file + " " + run.rows[1].entryOrPage,
            R"(missing-file gone.bmp cdmenu\pages\third.htm)");
}

TEST(CheckDisc, NothingOnTheDiscIsWritten) {
  TempDir disc;
  MakeGoodDisc(disc);
  Remove(disc, "games/play.exe");
  std::vector<std::pair<std::string, fs::file_time_type>> before;
  for (const auto& f : fs::recursive_directory_iterator(disc.path()))
    before.push_back({f.path().string(), f.last_write_time()});
  RunCheck(disc.dir());
  std::vector<std::pair<std::string, fs::file_time_type>> after;
  for (const auto& f : fs::recursive_directory_iterator(disc.path()))
    after.push_back({f.path().string(), f.last_write_time()});
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace kolomir::test

namespace kolomir::test {
namespace {

// The sample disc as ./dev demo lays it out: the sample program installed by install-into.sh and
// the menu copied to the root (stand-ins here: the checker looks at files, not at what they run).
TEST(CheckSampleDisc, ChecksCleanOnceItsProgramsAreInstalled) {
  TempDir disc;
  fs::copy(KOLOMIR_SAMPLE_DISC, disc.path(), fs::copy_options::recursive);
  const fs::path app = disc.Write("../kolomir-stand-in-" + disc.path().filename().string(), "MZ");
  const std::string install = std::string("'") + KOLOMIR_INSTALL_SAMPLE_APP + "' '" +
                              disc.path().string() + "' '" + app.string() + "'";
  ASSERT_EQ(std::system(install.c_str()), 0);
  fs::remove(app);
  disc.Write("kolomir.exe", "MZ");

  const CheckRun clean = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_TRUE(clean.rows.empty()) << Dump(clean.rows);

  // What the end-to-end runs do to show the missing-file box.
  fs::remove(disc.path() / "sterowniki" / "instaluj.exe");
  const CheckRun run = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.rows.size(), 1u) << Dump(run.rows);
  EXPECT_EQ(run.rows[0].code + " " + run.rows[0].file, R"(missing-file sterowniki\instaluj.exe)");
}

}  // namespace
}  // namespace kolomir::test
