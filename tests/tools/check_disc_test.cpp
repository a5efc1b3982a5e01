// kolomir-check run as an author runs it, on discs made by the test: a good disc checks clean,
// and each broken disc gives its problem row and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "base/text1250.h"
#include "disc_maker.h"
#include "html/parse/document.h"
#include "explain.h"
#include "picture_maker.h"
#include "support/encodings.h"
#include "support/hostile_pictures.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

// Starts the checker as a separate process on a temporary disc and compares its exit status and
// report with what a test expects. Most tests lay out a disc with MakeGoodDisc, spoil it with
// Replace, Remove or a plain write, and only then call RunCheck, which captures standard output
// and has Rows turn the JSON into Row values. BrokenDiscs holds such changes as a table, each with
// its one expected row. In a Row, line is 0 where the JSON has null, and entryOrPage holds the
// entry number as text, the page name without quotes, or nothing.
struct Row {
  std::string severity, code, file, where;
  int line = 0;
  std::string entryOrPage;
};

// The status stays -1 when the program could not be started or did not exit normally, which
// matches no status the tests expect. The rows come from the JSON report only; tests of the text
// report search out instead.
struct CheckRun {
  std::string out;
  int status = -1;
  std::vector<Row> rows;
};

// Drops each backslash and keeps the character after it, so the JSON text cdmenu\\back.bmp becomes
// cdmenu\back.bmp. This fits escapes whose second character stands for itself, as with a backslash
// or a quote; \n would come out as n. A lone backslash at the end is kept.
std::string Unescape(const std::string& json) {
  std::string out;
  for (size_t i = 0; i < json.size(); ++i)
    out += json[i] == '\\' && i + 1 < json.size() ? json[++i] : json[i];
  return out;
}

// The problem rows of the JSON report, one a line.
std::vector<Row> Rows(const std::string& json) {
  // The groups are severity, code, file, line, where, entry and page; the message is matched but
  // not captured. Field order and spacing must be exactly these, and an object of another shape is
  // skipped silently, so a change to the report format shows up as a wrong row count. The pattern
  // itself contains a parenthesis followed by a quote, hence the named raw string delimiter.
  static const std::regex row(
      R"re(\{"severity": "(\w+)", "code": "([\w-]+)", "message": "(?:[^"\\]|\\.)*", "file": "((?:[^"\\]|\\.)*)", "line": (null|\d+), "where": "(\w+)", "entry": (null|\d+), "page": (null|"(?:[^"\\]|\\.)*")\})re");
  std::vector<Row> rows;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), row); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    // The report gives line before where, while Row holds where first, so groups 5 and 4 change
    // places here.
    Row r{m[1], m[2], Unescape(m[3]), m[5], m[4] == "null" ? 0 : std::stoi(m[4]), ""};
    // An entry number wins over a page. The page group still has its quotes, which substr cuts off
    // before the escapes are undone.
    r.entryOrPage = m[6] != "null"   ? std::string(m[6])
                    : m[7] != "null" ? Unescape(std::string(m[7]).substr(1, m[7].length() - 2))
                                     : "";
    rows.push_back(r);
  }
  return rows;
}

// The args text goes to the shell as it stands, so it can hold several options and a folder, and
// the folder name must need no quoting. Standard error is thrown away, so tests see only what the
// checker prints to standard output.
CheckRun RunCheck(const std::string& args) {
  CheckRun run;
  const std::string command = std::string("'") + KOLOMIR_CHECK_EXE + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // The pipe is read to its end before pclose, so a long report cannot leave the program waiting
  // on a full pipe.
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  // pclose waits for the program and returns a wait status, not the exit code itself, so the
  // macros below must take it apart.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.rows = Rows(run.out);
  return run;
}

// Binary mode keeps the \r\n line ends as they are on the disc. A file that cannot be opened gives
// an empty string, which makes Replace fail its check.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the first match only, so the text to find must be long enough to hit the right place.
// ASSERT_NE needs a function returning void and leaves only this function: the calling test is
// marked failed but goes on with the unchanged disc.
void Replace(const TempDir& disc, const std::string& file, const std::string& from,
             const std::string& to) {
  std::string text = ReadText(disc.path() / file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  disc.Write(file, text.replace(at, from.size(), to));
}

// Takes a file or a whole folder. A name that does not exist is no error here, so a misspelt one
// shows only later, when the expected row is missing.
void Remove(const TempDir& disc, const std::string& file) {
  fs::remove_all(disc.path() / file);
}

// One line of text a row, for failure messages; a line of 0 means the report had null.
std::string Dump(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& r : rows)
    out += r.severity + " " + r.code + " " + r.file + " line " + std::to_string(r.line) + " " +
           r.where + " " + r.entryOrPage + "\n";
  return out;
}

// With --strict a warning fails too, so status 0 rules out both errors and warnings. The search
// for the error count proves that a report was printed, since empty output would also give no
// rows.
TEST(CheckDisc, AGoodDiscChecksClean) {
  TempDir disc;
  MakeGoodDisc(disc);
  const CheckRun run = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.rows.empty()) << Dump(run.rows);
  EXPECT_NE(run.out.find("\"error_count\": 0"), std::string::npos);
}

// The largest pictures the menu shows pass: the refusals in the table below come from the limits
// alone.
TEST(CheckDisc, PicturesAtTheMenusLimitsCheckClean) {
  const std::string pictures[] = {Png(16384, 16), Bytes(MakeProgressiveJpeg(4096, 4096, 1, 1))};
  for (const std::string& picture : pictures) {
    TempDir disc;
    MakeGoodDisc(disc);
    disc.Write("cdmenu/pages/pic.bmp", picture);
    const CheckRun run = RunCheck("--json " + disc.dir());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.rows.empty()) << Dump(run.rows);
  }
}

// breakIt gets a complete good disc and changes it in place. The status is the one expected
// without --strict: 1 where the row is an error, 0 where it is a warning.
struct BrokenDisc {
  const char* name;
  std::function<void(const TempDir&)> breakIt;
  Row expected;  // the one problem row
  int status;
};

// Paths used to write files take forward slashes, while kPageName has the backslashes that the
// report shows.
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
      {"entry's picture past the picture budget",
       [](auto& d) { d.Write("cdmenu/games_0.bmp", RleBmp(8000, 8000)); },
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
      {"sound whose header claims 65535 channels in a block of 2",
       [](auto& d) { d.Write("cdmenu/click.wav", Wave().replace(22, 2, "\xFF\xFF")); },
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
       {"note", "name-case", R"(Games\PLAY.exe)", "entry", 13, "1"},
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
       [](auto& d) { d.Write("cdmenu/pages/pic.bmp", Bytes(MakeProgressiveJpeg(9000, 9000, 1, 1))); },
       {"error", "bad-picture", "pic.bmp", "page", 2, kPageName},
       1},
      {"background past the picture budget",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         d.Write("cdmenu/back.jpg", Bytes(MakeProgressiveJpeg(9000, 9000, 1, 1)));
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
       {"error", "not-html", R"(cdmenu\pages\more.htm)", "page", 0, R"(cdmenu\pages\more.htm)"},
       1},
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
      // What the loader reads otherwise than it looks.
      {"LF-only line ends: no buttons at all",
       [](auto& d) {
         std::string menu = kGoodMenu;
         for (size_t at; (at = menu.find("\r\n")) != std::string::npos;) menu.replace(at, 2, "\n");
         d.Write(kMenu, menu);
       },
       {"error", "line-ends", R"(cdmenu\menu.ini)", "disc", 1, ""},
       1},
      {"LF-only line ends in the entries: they merge",
       [](auto& d) { Replace(d, kMenu, "HTML=cdmenu\\pages\\games.htm\r\n", "HTML=cdmenu\\pages\\games.htm\n"); },
       {"error", "line-ends", R"(cdmenu\menu.ini)", "disc", 12, ""},
       1},
      {"no [SECTIONS] line",
       [](auto& d) { Replace(d, kMenu, "[SECTIONS]\r\n", ""); },
       {"error", "no-entries", R"(cdmenu\menu.ini)", "disc", 0, ""},
       1},
      {"PIC key with a blank: the last entry is lost",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC =40 200"); },
       {"error", "ignored-line", R"(cdmenu\menu.ini)", "disc", 17, ""},
       1},
      {"indented HTML: the entry opens no page",
       [](auto& d) { Replace(d, kMenu, "HTML=cdmenu", "  HTML=cdmenu"); },
       {"error", "ignored-line", R"(cdmenu\menu.ini)", "entry", 12, "1"},
       1},
      {"misspelt HTML key",
       [](auto& d) { Replace(d, kMenu, "HTML=cdmenu", "HTLM=cdmenu"); },
       {"error", "unknown-key", R"(cdmenu\menu.ini)", "entry", 12, "1"},
       1},
      {"no blank line between two entries",
       [](auto& d) { Replace(d, kMenu, "click.wav\r\n\r\nPIC", "click.wav\r\nPIC"); },
       {"error", "merged-entries", R"(cdmenu\menu.ini)", "entry", 16, "1"},
       1},
      {"a comment line used as a separator",
       [](auto& d) { Replace(d, kMenu, "click.wav\r\n\r\nPIC", "click.wav\r\n; ----\r\nPIC"); },
       {"error", "merged-entries", R"(cdmenu\menu.ini)", "entry", 17, "1"},
       1},
      {"a block without a picture merges into the next entry",
       [](auto& d) { Replace(d, kMenu, "[SECTIONS]\r\n", "[SECTIONS]\r\nHTML=cdmenu\\pages\\more.htm\r\n\r\n"); },
       {"error", "merged-entries", R"(cdmenu\menu.ini)", "entry", 11, "1"},
       1},
      {"PIC without a name as the last block",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200 cdmenu\\quit", "PIC=40 200"); },
       {"error", "merged-entries", R"(cdmenu\menu.ini)", "disc", 17, ""},
       1},
      {"mouse-hip-hop=true, read as off",
       [](auto& d) { Replace(d, kMenu, "mouse-hip-hop=1", "mouse-hip-hop=true"); },
       {"warning", "bad-value", R"(cdmenu\menu.ini)", "interface", 4, ""},
       0},
      {"RUN=EXIT with a trailing blank",
       [](auto& d) { Replace(d, kMenu, "RUN=EXIT", "RUN=EXIT "); },
       {"error", "bad-value", R"(cdmenu\menu.ini)", "entry", 18, "2"},
       1},
      {"info-run-image missing: the loader's error names the key",
       [](auto& d) { Replace(d, kMenu, "info-run-image=230 400 cdmenu\\run\r\n", ""); },
       {"error", "load-error", R"(cdmenu\menu.ini)", "disc", 0, ""},
       1},
      {"back-image misspelt",
       [](auto& d) { Replace(d, kMenu, "back-image=", "back-imgae="); },
       {"error", "missing-key", R"(cdmenu\menu.ini)", "interface", 0, ""},
       1},
      {"a wrong button name: one problem for its three files",
       [](auto& d) { Replace(d, kMenu, "cdmenu\\quit", "cdmenu\\qiut"); },
       {"error", "missing-file", R"(cdmenu\qiut_1.msk)", "entry", 17, "2"},
       1},
      // Pictures the menu refuses, or shows damaged.
      {"WebP background",
       [](auto& d) { d.Write("cdmenu/back.bmp", std::string("RIFF\x20\0\0\0WEBPVP8 ", 16) + std::string(20, 'x')); },
       {"error", "bad-picture", R"(cdmenu\back.bmp)", "interface", 2, ""},
       1},
      {"truncated JPEG background",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         const std::string j = Jpeg(320, 240);
         d.Write("cdmenu/back.jpg", j.substr(0, j.size() / 3));
       },
       {"error", "bad-picture", R"(cdmenu\back.jpg)", "interface", 2, ""},
       1},
      {"JPEG whose header says 65500 x 65500",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         d.Write("cdmenu/back.jpg", JpegSaying(65500, 65500));
       },
       {"error", "bad-picture", R"(cdmenu\back.jpg)", "interface", 2, ""},
       1},
      {"BMP with an RLE8 header on 24-bit data",
       [](auto& d) {
         std::string b = Bmp(320, 240);
         b[30] = 1;
         d.Write("cdmenu/back.bmp", b);
       },
       {"error", "bad-picture", R"(cdmenu\back.bmp)", "interface", 2, ""},
       1},
      {"BMP with a palette count of 0xFFFFFFFF",
       [](auto& d) {
         std::string b = Bmp(320, 240);
         Put32(b, 46, 0xFFFFFFFF);
         d.Write("cdmenu/back.bmp", b);
       },
       {"error", "bad-picture", R"(cdmenu\back.bmp)", "interface", 2, ""},
       1},
      {"metafile that is not placeable",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.wmf");
         d.Write("cdmenu/back.wmf", std::string("\1\0\x09\0\0\x03", 6) + std::string(40, '\0'));
       },
       {"error", "bad-picture", R"(cdmenu\back.wmf)", "interface", 2, ""},
       1},
      {"truncated PNG in a page",
       [](auto& d) {
         Replace(d, kPage, "pic.bmp", "pic.png");
         const std::string p = Png(64, 64);
         d.Write("cdmenu/pages/pic.png", p.substr(0, p.size() / 2));
       },
       {"error", "bad-picture", "pic.png", "page", 2, kPageName},
       1},
      // Where the buttons stand.
      {"button off the background",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=400 200"); },
       {"error", "off-window", R"(cdmenu\quit)", "entry", 17, "2"},
       1},
      {"button partly off the background",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=310 200"); },
       {"warning", "off-window", R"(cdmenu\quit)", "entry", 17, "2"},
       0},
      {"two buttons overlapping",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=45 105"); },
       {"warning", "overlap", R"(cdmenu\games)", "entry", 11, "1"},
       0},
      {"two buttons at one place",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=40 100"); },
       {"error", "overlap", R"(cdmenu\games)", "entry", 11, "1"},
       1},
      {"panel button outside the panel",
       [](auto& d) { Replace(d, kMenu, "info-close-image=10 400", "info-close-image=10 460"); },
       {"error", "off-window", R"(cdmenu\close)", "interface", 5, ""},
       1},
      {"the panel's Run button over its Close button",
       [](auto& d) { Replace(d, kMenu, "info-run-image=230 400", "info-run-image=10 400"); },
       {"error", "overlap", R"(cdmenu\run)", "interface", 7, ""},
       1},
      {"background larger than 800 x 600",
       [](auto& d) { d.Write("cdmenu/back.bmp", Bmp(900, 500)); },
       {"warning", "large-background", R"(cdmenu\back.bmp)", "interface", 2, ""},
       0},
      {"background larger than 1024 x 768",
       [](auto& d) { d.Write("cdmenu/back.bmp", Bmp(1100, 700)); },
       {"error", "large-background", R"(cdmenu\back.bmp)", "interface", 2, ""},
       1},
      {"@2x art of the wrong size",
       [](auto& d) {
         d.Write("cdmenu/games@2x_0.bmp", Bmp(20, 10));
         d.Write("cdmenu/games@2x_1.bmp", Bmp(20, 10));
       },
       {"warning", "bad-2x", R"(cdmenu\games@2x_0.bmp)", "entry", 11, "1"},
       0},
      {"mask made with the wrong key colour",
       [](auto& d) {
         d.Write("cdmenu/quit_0.bmp", KeyedBmp(20, 12));
         d.Write("cdmenu/quit_1.bmp", KeyedBmp(20, 12));
         d.Write("cdmenu/quit_1.msk", Mask(0, 0, 20, 2));
       },
       {"warning", "mask-key", R"(cdmenu\quit_1.msk)", "entry", 17, "2"},
       0},
      // Pages and links.
      {"missing style sheet",
       [](auto& d) { Replace(d, kPage, "<html><body>", "<html><link rel=stylesheet href=\"style.css\"><body>"); },
       {"error", "missing-file", "style.css", "page", 1, kPageName},
       1},
      {"HTML naming a PDF",
       [](auto& d) {
         Replace(d, kMenu, "HTML=cdmenu\\pages\\games.htm", "HTML=cdmenu\\manual.pdf");
         d.Write("cdmenu/manual.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
       },
       {"error", "not-html", R"(cdmenu\manual.pdf)", "page", 0, R"(cdmenu\manual.pdf)"},
       1},
      {"E! naming a folder without its \\",
       [](auto& d) { Replace(d, kPage, "E!:games\\", "E!:games"); },
       {"error", "explore-parent", "E!:games", "page", 5, kPageName},
       1},
      {"page name holding #",
       [](auto& d) {
         d.Write("cdmenu/pages/nr#1.htm", "<p>x</p>");
         Replace(d, kMenu, "HTML=cdmenu\\pages\\games.htm", "HTML=cdmenu\\pages\\nr#1.htm");
       },
       {"error", "name-hash", R"(cdmenu\pages\nr#1.htm)", "entry", 12, "1"},
       1},
      {"link into a folder whose name holds #",
       [](auto& d) {
         d.Write("cdmenu/pages/nr#2/x.htm", "<p>x</p>");
         Replace(d, kPage, "more.htm#top", "nr#2\\x.htm");
       },
       {"error", "name-hash", R"(nr#2\x.htm)", "page", 3, kPageName},
       1},
      {"a button picture that is a PNG named .bmp",
       [](auto& d) { d.Write("cdmenu/quit_0.bmp", Png(20, 10)); },
       {"error", "bad-picture", R"(cdmenu\quit_0.bmp)", "entry", 17, "2"},
       1},
      // autorun.inf as Windows reads it.
      {"autorun.inf starting the menu from a subfolder",
       [](auto& d) {
         Remove(d, "kolomir.exe");
         d.Write("bin/kolomir.exe", "MZ");
         Replace(d, "autorun.inf", "open=kolomir.exe\r\nicon=kolomir.ico", "open=bin\\kolomir.exe\r\nicon=kolomir.ico");
       },
       {"error", "autorun-open", R"(bin\kolomir.exe)", "disc", 0, ""},
       1},
      {"autorun.inf icon that is a PNG",
       [](auto& d) { d.Write("kolomir.ico", Png(16, 16)); },
       {"warning", "autorun-icon", "kolomir.ico", "disc", 0, ""},
       0},
      {"autorun.inf label in UTF-8",
       [](auto& d) { Replace(d, "autorun.inf", "label=TEST", "label=Gry i programy \xC5\x82\xC3\xB3"); },
       {"warning", "autorun-label", "autorun.inf", "disc", 0, ""},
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
    if (run.rows.size() != 1) {
      ADD_FAILURE() << "not one problem row:\n" << Dump(run.rows);
      continue;
    }
    const Row& r = run.rows[0];
    const Row& e = c.expected;
    EXPECT_EQ(r.severity + " " + r.code + " " + r.file + " " + r.where + " " + r.entryOrPage,
              e.severity + " " + e.code + " " + e.file + " " + e.where + " " + e.entryOrPage);
    EXPECT_EQ(r.line, e.line);
    EXPECT_FALSE(check::Explain(r.code).empty()) << "--explain knows no " << r.code;
  }
}

// The JSON messages of a run, unescaped.
std::vector<std::string> Messages(const std::string& json) {
  static const std::regex message(R"re("message": "((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), message);
       it != std::sregex_iterator(); ++it)
    if (it->position() > static_cast<long>(json.find("\"problems\"")))
      out.push_back(Unescape((*it)[1]));
  return out;
}

TEST(CheckDisc, MessagesNameTheCauseWhatTheMenuShowsAndWhatToChange) {
  const struct {
    const char* name;
    std::function<void(const TempDir&)> breakIt;
    std::vector<std::string> says;  // in this order
  } cases[] = {
      {"a missing placement key",
       [](auto& d) { Replace(d, kMenu, "info-run-image=230 400 cdmenu\\run\r\n", ""); },
       {"info-run-image is missing", "'' is not a valid integer value.", "_1.msk.\"",
        "Add info-run-image="}},
      {"a bad PIC number, and the second box it brings",
       [](auto& d) { Replace(d, kMenu, "PIC=40 200", "PIC=40,200"); },
       {"PIC=40,200", "'40,200' is not a valid integer value.", "Cannot open file ", "_1.msk.\"",
        "Write PIC=X Y NAME"}},
      {"a misspelt background key",
       [](auto& d) { Replace(d, kMenu, "back-image=", "back-imgae="); },
       {"back-image is missing", "back-imgae", "Unknown picture file extension (.)",
        "Add back-image="}},
      {"a WebP page picture",
       [](auto& d) {
         d.Write("cdmenu/pages/pic.bmp",
                 std::string("RIFF\x20\0\0\0WEBPVP8 ", 16) + std::string(20, 'x'));
       },
       {"pic.bmp", "placeholder", "WebP", "convert it to PNG, JPEG or GIF"}},
      {"a PNG named .bmp",
       [](auto& d) { d.Write("cdmenu/quit_0.bmp", Png(20, 10)); },
       {"a PNG picture", "its name says .bmp", "\"Bitmap image is not valid.\"", "24-bit BMP"}},
      {"a button past the picture budget: the menu's own box",
       [](auto& d) { d.Write("cdmenu/quit_0.bmp", RleBmp(8000, 8000)); },
       {"\"Bitmap image is too large (8000 x 8000 pixels)\"", "make it smaller", "4096 x 4096"}},
      {"a PIC name written with its file's ending",
       [](auto& d) { Replace(d, kMenu, "cdmenu\\quit", "cdmenu\\quit_0.bmp"); },
       {"cdmenu\\quit_0.bmp_1.msk", "Cannot open file", "write cdmenu\\quit"}},
      {"HTML written from html-root",
       [](auto& d) { Replace(d, kMenu, "HTML=cdmenu\\pages\\games.htm", "HTML=games.htm"); },
       {"Can't locate file", "write HTML=cdmenu\\pages\\games.htm"}},
      {"RUN!: written from the page's folder",
       [](auto& d) {
         d.Write("cdmenu/pages/setup.exe", "MZ");
         Replace(d, kPage, "RUN!:games\\readme.txt", "RUN!:setup.exe");
       },
       {"Brak pliku", "write RUN!:cdmenu\\pages\\setup.exe"}},
      {"a link to a document without RUN!:",
       [](auto& d) { Replace(d, kPage, "RUN!:games\\readme.txt", "..\\..\\games\\readme.txt"); },
       {"readme.txt", "a click does nothing", "write RUN!:"}},
      {"a misspelt HTML key",
       [](auto& d) { Replace(d, kMenu, "HTML=cdmenu", "HTLM=cdmenu"); },
       {"HTLM", "opens no page", "The key is HTML"}},
      {"RUN=EXIT with a blank",
       [](auto& d) { Replace(d, kMenu, "RUN=EXIT", "RUN=EXIT "); },
       {"blanks around EXIT", "does not close the menu", "RUN=EXIT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir disc;
    MakeGoodDisc(disc);
    c.breakIt(disc);
    const std::vector<std::string> messages = Messages(RunCheck("--json " + disc.dir()).out);
    ASSERT_EQ(messages.size(), 1u);
    size_t from = 0;
    for (const std::string& part : c.says) {
      const size_t at = messages[0].find(part, from);
      EXPECT_NE(at, std::string::npos) << "\"" << part << "\" in order in: " << messages[0];
      if (at != std::string::npos) from = at + part.size();
    }
  }
}

TEST(CheckDisc, ExplainPrintsTheFaultAndItsFix) {
  const CheckRun known = RunCheck("--explain overlap");
  EXPECT_EQ(known.status, 0);
  EXPECT_TRUE(known.out.starts_with("overlap\n")) << known.out;
  EXPECT_NE(known.out.find("\nFault: "), std::string::npos) << known.out;
  EXPECT_NE(known.out.find("\nFix:   "), std::string::npos) << known.out;
  EXPECT_EQ(RunCheck("--explain no-such-code").status, 2);
}

struct FineDisc {
  const char* name;
  std::function<void(const TempDir&)> change;
};

// Discs the menu handles as meant: the check finds nothing to warn of (notes aside).
const std::vector<FineDisc>& FineDiscs() {
  static const std::vector<FineDisc> cases = {
      {"trailing blanks on HTML, RUN, INSTALL and SOUND, which Windows drops from names",
       [](auto& d) {
         Replace(d, kMenu, "games.htm\r\n", "games.htm \r\n");
         Replace(d, kMenu, "play.exe\r\n", "play.exe  \r\n");
         Replace(d, kMenu, "setup.exe\r\n", "setup.exe.\r\n");
         Replace(d, kMenu, "click.wav\r\n", "click.wav \r\n");
       }},
      {"shellexecute= instead of open=",
       [](auto& d) { Replace(d, "autorun.inf", "open=", "shellexecute="); }},
      {"the menu's exe as the icon",
       [](auto& d) { Replace(d, "autorun.inf", "icon=kolomir.ico", "icon=kolomir.exe"); }},
      {"a Windows-1250 label",
       [](auto& d) { Replace(d, "autorun.inf", "label=TEST", "label=Gry \xB3\xF3\xBF"); }},
      {"16-bit BMP button pictures, which GDI draws",
       [](auto& d) {
         d.Write("cdmenu/games_0.bmp", Bmp16(20, 10));
         d.Write("cdmenu/games_1.bmp", Bmp16(20, 10));
       }},
      {"a JPEG background",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         d.Write("cdmenu/back.jpg", Jpeg(320, 240));
       }},
      {"a PNG picture in a page",
       [](auto& d) {
         Replace(d, kPage, "pic.bmp", "pic.png");
         d.Write("cdmenu/pages/pic.png", Png(40, 30));
       }},
      {"lower-case keys, CR-only line ends, blank lines around the blocks",
       [](auto& d) {
         std::string menu = kGoodMenu;
         for (size_t at; (at = menu.find("\r\n")) != std::string::npos;) menu.replace(at, 2, "\r");
         for (const char* key : {"PIC=", "HTML=", "RUN=", "INSTALL=", "SOUND="}) {
           const std::string lower = [&] {
             std::string k = key;
             for (char& c : k) c = static_cast<char>(std::tolower(c));
             return k;
           }();
           for (size_t at; (at = menu.find(key)) != std::string::npos;)
             menu.replace(at, lower.size(), lower);
         }
         const size_t sections = menu.find("[SECTIONS]\r") + 11;
         menu.insert(sections, "\r\r");
         menu.replace(menu.find("\r\rpic=40 200"), 2, "\r \r\t\r");
         d.Write(kMenu, menu + "\r\r");
       }},
      {"a JPEG background without its end marker, decoded whole all the same",
       [](auto& d) {
         Replace(d, kMenu, "back.bmp", "back.jpg");
         const std::string j = Jpeg(320, 240);
         d.Write("cdmenu/back.jpg", j.substr(0, j.size() - 2));
       }},
      {"a block of comments between two entries",
       [](auto& d) {
         Replace(d, kMenu, "click.wav\r\n\r\nPIC", "click.wav\r\n\r\n; the quit button\r\n\r\nPIC");
       }},
      {"the panel's Install and Run at one place, no entry having both",
       [](auto& d) {
         Replace(d, kMenu, "info-run-image=230 400", "info-run-image=120 400");
         Replace(d, kMenu, "INSTALL=games\\setup.exe\r\n", "");
       }},
      {"a comment line inside a block",
       [](auto& d) { Replace(d, kMenu, "RUN=games", "; the game\r\nRUN=games"); }},
      {"mouse-hip-hop as a hexadecimal number",
       [](auto& d) { Replace(d, kMenu, "mouse-hip-hop=1", "mouse-hip-hop=$1"); }},
      {"@2x art of twice the size",
       [](auto& d) {
         d.Write("cdmenu/games@2x_0.bmp", Bmp(40, 20));
         d.Write("cdmenu/games@2x_1.bmp", Bmp(40, 20));
       }},
      {"a mask made from its picture's key colour",
       [](auto& d) {
         d.Write("cdmenu/quit_0.bmp", KeyedBmp(20, 12));
         d.Write("cdmenu/quit_1.bmp", KeyedBmp(20, 12));
         d.Write("cdmenu/quit_1.msk", Mask(5, 3, 15, 9));
       }},
      {"an 800 x 600 background with a button at its edge",
       [](auto& d) {
         d.Write("cdmenu/back.bmp", Bmp(800, 600));
         Replace(d, kMenu, "PIC=40 200", "PIC=780 590");
       }},
      {"names in another letter case, found by Windows",
       [](auto& d) { Replace(d, kMenu, "RUN=games\\play.exe", "RUN=GAMES\\Play.EXE"); }},
  };
  return cases;
}

TEST(CheckDisc, DiscsTheMenuHandlesGiveNoProblem) {
  for (const FineDisc& c : FineDiscs()) {
    SCOPED_TRACE(c.name);
    TempDir disc;
    MakeGoodDisc(disc);
    c.change(disc);
    const CheckRun run = RunCheck("--json --strict " + disc.dir());
    std::vector<Row> problems;
    for (const Row& r : run.rows)
      if (r.severity != "note") problems.push_back(r);
    EXPECT_TRUE(problems.empty()) << Dump(problems);
    EXPECT_EQ(run.status, 0);
  }
}

// The page view refuses a page file over its cap before reading it, with its Polish box.
TEST(CheckDisc, APageOverTheViewsCapIsReportedWithTheMenusOwnBox) {
  TempDir disc;
  MakeGoodDisc(disc);
  std::filesystem::resize_file(disc.path() / kPage, html::kMaxPageBytes + 1);  // sparse
  const CheckRun run = RunCheck("--json " + disc.dir());
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.rows.size(), 1u) << Dump(run.rows);
  EXPECT_EQ(run.rows[0].code + " " + run.rows[0].file, "page-too-large " + kPageName);
  // In the JSON string the box's quotes are escaped; "\xC5\xBC" is the UTF-8 of the Polish letter.
  const std::string mb = std::to_string(html::kMaxPageBytes >> 20) + " MB";
  EXPECT_NE(run.out.find("the page has " + mb + R"(: the panel shows \"Strona jest za du)"
                         "\xC5\xBC" "a (ponad " + mb + R"(): \")"),
            std::string::npos)
      << run.out;
}

// The menu value has 37 characters and the checker goes on with the first 30,
// cdmenu\pages\a-page-name-too-l. The page exists under its full name, yet the cut name is
// missing. No further page is reached from a missing one, so these two rows are all, with the cut
// reported first to explain the other.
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

// Both runs check the same disc, with one warning and no error, so only the option can change the
// status.
TEST(CheckDisc, WarningsFailOnlyUnderStrict) {
  TempDir disc;
  MakeGoodDisc(disc);
  Remove(disc, "autorun.inf");
  EXPECT_EQ(RunCheck(disc.dir()).status, 0);
  EXPECT_EQ(RunCheck("--strict " + disc.dir()).status, 1);
}

TEST(CheckDisc, AMissingDescriptionIsNamedBeforeTheLoadersError) {
  TempDir disc;
  // The first folder exists but is empty, the second does not exist; both must give the same two
  // leading rows.
  for (const std::string& folder : {disc.dir(), disc.dir() + "nowhere/"}) {
    const CheckRun run = RunCheck("--json " + folder);
    EXPECT_EQ(run.status, 1);
    // Further rows may follow, so only a lower bound is checked before the first two are read.
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    EXPECT_EQ(run.rows[0].code, "no-description");
    EXPECT_EQ(run.rows[1].code, "load-error");
    // Row does not keep the message, so the raw report is searched, where JSON doubles the
    // backslash. The message names the folder without its final slash, which substr removes.
    EXPECT_NE(run.out.find(R"(no cdmenu\\menu.ini in )" + folder.substr(0, folder.size() - 1)),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"(the menu shows \"'' is not a valid integer value.\")"),
              std::string::npos);
  }
}

// The removed files give one error in the entry, one error in the page and one warning for the
// disc, which make up the counts in the first line.
TEST(CheckDisc, TheTextReportLeadsWithTheSummaryAndGroupsByUser) {
  TempDir disc;
  MakeGoodDisc(disc);
  Remove(disc, "games/play.exe");
  Remove(disc, "autorun.inf");
  Remove(disc, "cdmenu/pages/pic.bmp");
  const CheckRun run = RunCheck(disc.dir());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("2 errors, 1 warning in " + disc.dir() + "\n")) << run.out;
  // The leading line break in each search text makes sure that a group heading starts its own
  // line. Severity names are padded to nine columns, so error is followed by four spaces and
  // warning by two.
  const size_t discGroup = run.out.find("\nDisc\n  warning  autorun.inf: ");
  const size_t entry = run.out.find(
      "\nEntry 1 (cdmenu\\games)\n  error    line 13: games\\play.exe: RUN file is missing");
  const size_t page = run.out.find("\nPage cdmenu\\pages\\games.htm\n  error    line 2: pic.bmp: ");
  EXPECT_NE(discGroup, std::string::npos) << run.out;
  EXPECT_NE(entry, std::string::npos) << run.out;
  EXPECT_NE(page, std::string::npos) << run.out;
  // The order is worth checking only after the searches above: npos is the largest value, so a
  // missing entry group would pass this comparison.
  EXPECT_LT(discGroup, entry);
  EXPECT_LT(entry, page);
  // The program writes to a pipe here, so no colour codes may appear.
  EXPECT_EQ(run.out.find("\x1b["), std::string::npos) << "colour only on a terminal";
}

// The links form loops: games.htm and more.htm name each other, and so do more.htm and third.htm.
// The new more.htm keeps the anchor top, which games.htm links to. THIRD.HTM earns its own letter
// case warning, but the picture missing from that page is reported once, which shows that both
// spellings lead to one visit.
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

std::string Swapped(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The good disc with Polish names, its description and pages saved in each encoding: the links,
// anchors and names the view and the menu resolve are found in every one, and nothing is reported.
TEST(CheckDisc, ADescriptionAndPagesInEveryEncodingCheckClean) {
  TempDir disc;
  MakeGoodDisc(disc);
  WriteButton(disc, "cdmenu/gry_łódź");
  disc.Write("cdmenu/dźwięk.wav", Wave());
  disc.Write("cdmenu/pages/obraz_ż.bmp", Bmp(16, 16));
  disc.Write("gry/żółw.exe", "MZ");
  const std::string menu = Utf8ToCp1250(Swapped(
      Swapped(Swapped(kGoodMenu, "cdmenu\\games", "cdmenu\\gry_łódź"), "click.wav", "dźwięk.wav"),
      "games\\play.exe", "gry\\żółw.exe"));
  const std::string page = Utf8ToCp1250(
      Swapped(Swapped(kGoodPage, "more.htm#top", "więcej.htm#góra"), "pic.bmp", "obraz_ż.bmp") +
      "<p>Zażółć gęślą jaźń</p>\r\n");
  const std::string more =
      Utf8ToCp1250("<p><a name=\"góra\">Góra</a> <a href=\"\\games.htm\">Wróć</a></p>\r\n");
  const std::vector<SavedText> menus = InEveryEncoding(menu), pages = InEveryEncoding(page),
                               mores = InEveryEncoding(more);
  for (size_t i = 0; i < menus.size(); ++i) {
    SCOPED_TRACE(menus[i].encoding);
    disc.Write(kMenu, menus[i].bytes);
    disc.Write(kPage, pages[i].bytes);
    disc.Write("cdmenu/pages/więcej.htm", mores[i].bytes);
    const CheckRun run = RunCheck("--json --strict " + disc.dir());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.rows.empty()) << Dump(run.rows);
    EXPECT_NE(run.out.find("gry_łódź"), std::string::npos) << run.out;  // what the menu loaded
  }
}

// A character Windows-1250 has no form for is named with its key, line and column, in UTF-8
// and in UTF-16 alike; the name it spoils is then missing, as the menu finds it.
TEST(CheckDisc, ACharacterOutsideWindows1250IsNamedWithItsKeyAndLine) {
  TempDir disc;
  MakeGoodDisc(disc);
  disc.Write("games/pl✓y.exe", "MZ");
  const std::string menu = Swapped(kGoodMenu, "play.exe", "pl\u2713y.exe");  // UTF-8
  std::u16string wide = Cp1250ToUtf16(kGoodMenu);
  wide.replace(wide.find(u"play.exe"), 8, u"pl\u2713y.exe");
  for (const std::string& bytes : {menu, Utf16Bytes(wide, false)}) {
    disc.Write(kMenu, bytes);
    const CheckRun run = RunCheck("--json " + disc.dir());
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.rows.size(), 2u) << Dump(run.rows);
    EXPECT_EQ(Dump(run.rows),
              "error text-charset games\\pl?y.exe line 13 entry 1\n"
              "error missing-file games\\pl?y.exe line 13 entry 1\n");
    EXPECT_NE(run.out.find("RUN holds the character U+2713 at column 13"), std::string::npos)
        << run.out;
  }
}

// Compares the paths and write times of everything on the disc before and after a run, so an
// added, removed or rewritten file shows. One file is removed first, so that the run also has an
// error to report.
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
  // The program is written beside the disc, not on it, so it does not count among the checked
  // files. Its name includes the disc's folder name, which keeps discs with different names from
  // sharing one file.
  const fs::path app = disc.Write("../kolomir-stand-in-" + disc.path().filename().string(), "MZ");
  const std::string install = std::string("'") + KOLOMIR_INSTALL_SAMPLE_APP + "' '" +
                              disc.path().string() + "' '" + app.string() + "'";
  // Without a successful install the checks below would say nothing, so the test ends here on any
  // other status.
  ASSERT_EQ(std::system(install.c_str()), 0);
  fs::remove(app);
  disc.Write("kolomir.exe", "MZ");

  const CheckRun clean = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_TRUE(clean.rows.empty()) << Dump(clean.rows);

  // What the end-to-end runs do to show the missing-file box.
  fs::remove(disc.path() / "sterowniki" / "instaluj.exe");
  // The disc was clean a moment ago and only this file has gone since, so the single row must come
  // from it.
  const CheckRun run = RunCheck("--json --strict " + disc.dir());
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.rows.size(), 1u) << Dump(run.rows);
  EXPECT_EQ(run.rows[0].code + " " + run.rows[0].file, R"(missing-file sterowniki\instaluj.exe)");
}

}  // namespace
}  // namespace kolomir::test
