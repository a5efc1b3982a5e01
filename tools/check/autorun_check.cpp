// autorun.inf at the disc root, read as Windows reads it: the program of open= or shellexecute=,
// the icon, the label. Read with the menu's own INI reader, which follows the platform's rules.
#include "base/file.h"
#include "base/text1250.h"
#include "checks.h"
#include "file_bytes.h"
#include "menu/ini_reader.h"

namespace kolomir::check {
namespace {

// Checks the disc's autorun.inf and adds what it finds to the problems of the shared Disc.
// CheckAutorun stops with one warning when the file is missing; otherwise it picks one program
// value and hands it to CheckProgram, then lets CheckIcon and CheckLabel read their own keys. The
// small helpers first cut a value down to the bare file name that is looked up on the disc. The
// icon and the label are also judged by bytes, since a name alone does not tell a picture from an
// icon or UTF-8 from ANSI.
constexpr const char* kMenuExe = "kolomir.exe";
const std::string kInf = "autorun.inf";

// The program of an open= value: quoted, or up to the first blank.
std::string ProgramOf(const std::string& open) {
  if (open.starts_with("\"")) {
    // The search starts after the opening quote. In "a b.exe" /s the closing quote is at 8, so 7
    // characters from index 1 give a b.exe; without a closing quote the whole rest is taken.
    const size_t end = open.find('"', 1);
    return open.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  // A value without a blank is returned whole, and an empty one stays empty, which CheckAutorun
  // takes as "key not given".
  return open.substr(0, open.find(' '));
}

// The file of an icon= value, without its ",index".
std::string IconFile(const std::string& icon) {
  // The last comma counts, so "a,b.ico,0" keeps the comma in its name and gives a,b.ico.
  const size_t comma = icon.rfind(',');
  return comma == std::string::npos ? icon : icon.substr(0, comma);
}

std::string FileName(const std::string& path) {
  // Either slash ends a folder; a path without one is already the file name.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Valid UTF-8 with at least one sequence of several bytes.
bool LooksUtf8(std::string_view text) {
  // Stays false for plain ASCII, which reads the same in both encodings and needs no warning.
  bool multi = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    // The number of bytes that must follow this lead byte: 0xC4 asks for 1, 0xE2 for 2. A stray
    // continuation byte (0x80 to 0xBF) or a byte that cannot lead gives -1.
    const int extra = c >= 0xF0 && c < 0xF5   ? 3
                      : c >= 0xE0 && c < 0xF0 ? 2
                      : c >= 0xC2 && c < 0xE0 ? 1
                                              : -1;
    // A sequence cut off by the end of the text is not UTF-8. A Windows-1250 label ending in 0xE1
    // fails here, as two more bytes would have to follow.
    if (extra < 0 || i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    // Skips the following bytes; the loop's own step then passes the lead byte.
    i += extra;
    multi = true;
  }
  return multi;
}

// The menu reads cdmenu\menu.ini beside its own exe: started from a subfolder it finds none.
void CheckProgram(Disc& disc, const Place& at, const std::string& key, const std::string& program) {
  if (!CheckExists(disc, at, program, Want::File)) {
    disc.problems.Error(at, "autorun-open", program,
                        "autorun.inf's " + key + "= names " + program +
                            ", which is not on the disc: Windows offers to start nothing. Name "
                            "the menu's exe, " +
                            kMenuExe + " at the disc's root");
    return;
  }
  // Both names are put in upper case, so the comparison ignores case and ".EXE" below matches any
  // spelling.
  const std::string name = UpperCaseLocale(FileName(program));
  const bool menuAtRoot = disc.Lookup(kMenuExe).file;
  // With kolomir.exe at the root only that name is the menu. Without it any .exe counts as the
  // menu under another name, so open=start.exe is not reported as a foreign program.
  const bool isMenu = name == UpperCaseLocale(kMenuExe) || (!menuAtRoot && name.ends_with(".EXE"));
  const size_t cut = program.find_last_of("\\/");
  // The cut keeps the separator: tools\kolomir.exe is checked against tools\cdmenu\menu.ini. A
  // program named without a folder skips this test.
  if (isMenu && cut != std::string::npos &&
      !disc.Lookup(program.substr(0, cut + 1) + "cdmenu\\menu.ini").file) {
    disc.problems.Error(at, "autorun-open", program,
                        "autorun.inf starts the menu from the folder " + program.substr(0, cut) +
                            ", but the menu reads cdmenu\\menu.ini beside its own exe: it shows "
                            "\"'' is not a valid integer value.\" and \"Unknown picture file "
                            "extension (.)\", then a grey window without buttons. Put " +
                            FileName(program) + " at the disc's root beside cdmenu and write " +
                            key + "=" + FileName(program));
  } else if (menuAtRoot && !isMenu) {
    // Needs the menu at the root, since the advice is to name it there.
    disc.problems.Warning(at, "autorun-open", program,
                          "autorun.inf starts " + program + ", not the menu's " + kMenuExe +
                              ": the menu does not come up when the disc goes in. Write " + key +
                              "=" + kMenuExe);
  }
}

void CheckIcon(Disc& disc, const Place& at, const std::string& path) {
  // A missing icon= and an empty one both come back as "" and get the same warning.
  const std::string icon = IconFile(ReadIniString(path, "autorun", "icon", ""));
  if (icon.empty()) {
    disc.problems.Warning(at, "autorun-icon", kInf,
                          "autorun.inf has no icon=: the drive shows a plain disc icon. Add "
                          "icon=kolomir.exe (the menu's own icon) or icon=NAME.ico");
    return;
  }
  if (!CheckExists(disc, at, icon, Want::File)) {
    disc.problems.Warning(at, "autorun-icon", icon,
                          "autorun.inf names the icon " + icon +
                              ", which is not on the disc: the drive shows a plain disc icon. "
                              "Put the .ico file at the disc's root or correct icon=");
    return;
  }
  std::optional<FileBytes> bytes = ReadFileBytes(disc.root + icon, 4);
  // A failed read gives an empty vector, so the size tests below must come before any byte is
  // indexed.
  const auto& b = bytes ? bytes->bytes : std::vector<unsigned char>{};
  const bool ico = b.size() == 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0;
  const bool exe = b.size() >= 2 && b[0] == 'M' && b[1] == 'Z';
  // The content decides, not the extension: a PNG renamed to NAME.ico is still reported.
  if (!ico && !exe)
    disc.problems.Warning(at, "autorun-icon", icon,
                          "autorun.inf's icon " + icon +
                              " is no icon file: Windows takes icons from .ico files and "
                              "programs only, so the drive shows a plain disc icon. Convert it to "
                              ".ico (an icon editor, or ImageMagick: convert NAME.png NAME.ico)");
}

void CheckLabel(Disc& disc, const Place& at, const std::string& path) {
  // The raw bytes are needed for the byte order mark at the start of the file, which the INI
  // reader's value does not show.
  std::optional<FileBytes> file = ReadFileBytes(path, 64 * 1024);
  if (!file) return;
  const std::string_view text(reinterpret_cast<const char*>(file->bytes.data()),
                              file->bytes.size());
  // The marks of UTF-16 in both byte orders and of UTF-8. A file that begins with one is not
  // judged by its label.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
      text.starts_with("\xEF\xBB\xBF"))
    return;
  const std::string label = ReadIniString(path, "autorun", "label", "");
  // The message gives the label twice: converted, as it was meant, and unconverted, as Windows
  // shows it.
  if (LooksUtf8(label))
    disc.problems.Warning(at, "autorun-label", kInf,
                          "autorun.inf's label \"" + Utf8ToCp1250(label) +
                              "\" is saved as UTF-8: Windows reads the file in its own code "
                              "page, so the drive's name shows with wrong letters (\"" +
                              label +
                              "\"). Save autorun.inf as ANSI (Windows-1250) or as Unicode "
                              "(UTF-16)");
}

}  // namespace

void CheckAutorun(Disc& disc) {
  // The disc as a whole: no entry, no page, no line.
  const Place at{Scope::Disc, 0, "", 0};
  if (!CheckExists(disc, at, kInf, Want::File)) {
    disc.problems.Warning(at, "autorun-missing", kInf,
                          "the disc has no autorun.inf: Windows offers nothing when the disc goes "
                          "in. Add one with [autorun], open=kolomir.exe and icon=kolomir.exe");
    return;
  }
  // Joined without a separator, so disc.root must already end in one.
  const std::string path = disc.root + kInf;
  const std::string shell = ProgramOf(ReadIniString(path, "autorun", "shellexecute", ""));
  const std::string open = ProgramOf(ReadIniString(path, "autorun", "open", ""));
  // Windows takes shellexecute= before open=.
  if (!shell.empty())
    CheckProgram(disc, at, "shellexecute", shell);
  else if (!open.empty())
    CheckProgram(disc, at, "open", open);
  else
    disc.problems.Warning(at, "autorun-open", kInf,
                          "autorun.inf has no open= or shellexecute= line: Windows offers no "
                          "program when the disc goes in. Add open=kolomir.exe under [autorun]");
  // Runs whatever became of the program, so one pass reports faults in all three parts.
  CheckIcon(disc, at, path);
  CheckLabel(disc, at, path);
}

}  // namespace kolomir::check
