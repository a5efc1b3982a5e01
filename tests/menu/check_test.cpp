// Runs the kolomir-check program as an author would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

// A status of -1 stands for a run that gave no exit code. The tests expect 0, 1 or 2, so such a
// run fails them.
struct CheckRun {
  std::string out;
  int status = -1;
};

// The arguments go to the shell as written, so a caller must quote a path that may hold blanks.
// Standard error is dropped, and `out` holds standard output alone.
CheckRun RunCheck(const std::string& args) {
  CheckRun run;
  std::string command = std::string("'") + KOLOMIR_CHECK_EXE + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  int status = pclose(pipe);
  // An exit code exists only after a normal exit; a wait status that reports anything else becomes
  // -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// What the menu loaded comes first, as before the problems were added after it.
void ExpectLoadedFields(const std::string& out, std::string expected) {
  // The expected text is a whole JSON object, so its closing brace has to give way to the field
  // that follows: a tail of "]\n}\n" becomes "],\n  \"error_count\": ". Text without that tail
  // would make `replace` throw.
  expected.replace(expected.rfind("\n}\n"), 3, ",\n  \"error_count\": ");
  // Only the prefix is compared, so the number of problems and their list are free to vary. Output
  // shorter than the prefix fails the comparison.
  EXPECT_EQ(out.substr(0, expected.size()), expected);
}

// The worked example names pictures and pages that its fixture folder does not hold.
TEST(KolomirCheck, PrintsTheWorkedExampleAsJson) {
  std::string disc = std::string(KOLOMIR_MENU_FIXTURES) + "/worked-example";
  CheckRun run = RunCheck("--json '" + disc + "'");
  // The exit code is 1 although "error" is null below: the load succeeded, and the missing files
  // alone count as a failure.
  EXPECT_EQ(run.status, 1);
  std::string expected = R"({
  "app_dir": ")";
  // This path has no slash at its end, and the program reports one added. The path from TempDir
  // further down already ends in its separator.
  expected += disc;
  expected += R"(/",
  "error": null,
  "interface": {
    "back_image": "cdmenu\\menu.jpg",
    "back_info_image": "cdmenu\\panel.bmp",
    "mouse_hip_hop": true,
    "html_root": "cdmenu\\pages\\",
    "info_close_image": {"x": 236, "y": 404, "name": "cdmenu\\btn_close"},
    "info_install_image": {"x": 16, "y": 404, "name": "cdmenu\\btn_install"},
    "info_run_image": {"x": 126, "y": 404, "name": "cdmenu\\btn_run"}
  },
  "entry_count": 4,
  "entries": [
    {"index": 1, "pic_name": "cdmenu\\games", "x": 52, "y": 88, "html": "cdmenu\\pages\\games.htm", "run": "games\\play.exe", "install": "games\\setup.exe", "sound": 1},
    {"index": 2, "pic_name": "cdmenu\\tools", "x": 52, "y": 176, "html": "cdmenu\\pages\\tools.htm", "run": "", "install": "tools\\install.exe", "sound": 1},
    {"index": 3, "pic_name": "cdmenu\\hide", "x": 52, "y": 264, "html": "", "run": "MINIMIZE", "install": "", "sound": 2},
    {"index": 4, "pic_name": "cdmenu\\quit", "x": 560, "y": 420, "html": "", "run": "EXIT", "install": "", "sound": 0}
  ],
  "sound_count": 2,
  "sounds": [
    {"index": 1, "name": "CDMENU\\CLICK.WAV", "size": 60},
    {"index": 2, "name": "CDMENU\\WHOOSH.WAV", "size": 84}
  ]
}
)";
  ExpectLoadedFields(run.out, expected);
  EXPECT_NE(run.out.find(
                R"("code": "missing-file", "message": "back-image's picture is missing: the menu shows)"),
            std::string::npos);
}

TEST(KolomirCheck, AFolderWithoutDescriptionGivesTheConversionError) {
  TempDir disc;
  CheckRun run = RunCheck("--json '" + disc.dir() + "'");
  EXPECT_EQ(run.status, 1);
  std::string expected = R"({
  "app_dir": ")";
  expected += disc.dir();
  expected += R"(",
  "error": {"kind": "EConvertError", "message": "'' is not a valid integer value"},
  "interface": {
    "back_image": "",
    "back_info_image": "",
    "mouse_hip_hop": false,
    "html_root": "",
    "info_close_image": {"x": 0, "y": 0, "name": ""},
    "info_install_image": {"x": 0, "y": 0, "name": ""},
    "info_run_image": {"x": 0, "y": 0, "name": ""}
  },
  "entry_count": 0,
  "entries": [],
  "sound_count": 0,
  "sounds": []
}
)";
  ExpectLoadedFields(run.out, expected);
  // Without --json the same failure is printed as a line of plain text, with the same exit code.
  CheckRun text = RunCheck(std::string("'").append(disc.dir()).append("'"));
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find("Error: EConvertError: '' is not a valid integer value"),
            std::string::npos);
}

TEST(KolomirCheck, TextIsConvertedToUtf8AndStateAfterAnErrorIsShown) {
  TempDir disc;
  // The blank line ends the first entry, so SOUND opens a second one, and its missing file then
  // stops the load.
  disc.Write("cdmenu/menu.ini",
             "[interface]\r\nback-image=t\xB3o.jpg\r\ninfo-close-image=1 2 c\r\n"
             "info-install-image=3 4 i\r\ninfo-run-image=5 6 r\r\n[SECTIONS]\r\n"
             "PIC=1 2 \xA3\xB9ka\r\nRUN=\"q\"\\\t\r\n\r\nSOUND=brak.wav\r\n");
  CheckRun run = RunCheck("--json " + disc.path().string());
  EXPECT_EQ(run.status, 1);
  // "tło.jpg" and "Łąka" in UTF-8
  EXPECT_NE(run.out.find("\"back_image\": \"t\xC5\x82o.jpg\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"pic_name\": \"\xC5\x81\xC4\x85ka\""), std::string::npos);
  // The quotes, the backslash and the tab at the end of the RUN line all survive loading and come
  // out as JSON escapes.
  EXPECT_NE(run.out.find(R"("run": "\"q\"\\\t")"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("kind": "EFOpenError", "message": "Cannot open file )" + disc.dir() +
                         "brak.wav\"}"),
            std::string::npos)
      << run.out;
  // The entry whose sound failed is already counted, and so is its sound slot, which stays without
  // a name or size.
  EXPECT_NE(run.out.find(R"("entry_count": 2)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"index": 1, "name": "", "size": 0})"), std::string::npos);
}

TEST(KolomirCheck, BadUsageExitsWithTwo) {
  // In turn: no arguments, an option without its folder, an unknown option, and one argument too
  // many.
  for (const char* args : {"", "--json", "--bogus x", "a b"})
    EXPECT_EQ(RunCheck(args).status, 2) << args;
  EXPECT_EQ(RunCheck("--help").status, 0);
}

}  // namespace
}  // namespace kolomir::test
