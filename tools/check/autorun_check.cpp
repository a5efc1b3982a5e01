// autorun.inf at the disc root: what Windows starts when the disc goes in, and its icon. Read with
// the menu's own INI reader, which follows the platform's rules.
#include "base/file.h"
#include "base/text1250.h"
#include "checks.h"
#include "menu/ini_reader.h"

namespace kolomir::check {
namespace {

constexpr const char* kMenuExe = "kolomir.exe";

// The program of an open= value: quoted, or up to the first blank.
std::string ProgramOf(const std::string& open) {
  if (open.starts_with("\"")) {
    const size_t end = open.find('"', 1);
    return open.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  }
  return open.substr(0, open.find(' '));
}

// The file of an icon= value, without its ",index".
std::string IconFile(const std::string& icon) {
  const size_t comma = icon.rfind(',');
  return comma == std::string::npos ? icon : icon.substr(0, comma);
}

}  // namespace

void CheckAutorun(Disc& disc) {
  const Place at{Scope::Disc, 0, "", 0};
  const std::string inf = "autorun.inf";
  if (!CheckExists(disc, at, inf, Want::File)) {
    disc.problems.Warning(
        at, "autorun-missing", inf,
        "the disc has no autorun.inf: the menu will not start when the disc goes in");
    return;
  }
  const std::string path = disc.root + inf;
  const std::string open = ReadIniString(path, "autorun", "open", "");
  const std::string program = ProgramOf(open);
  if (program.empty()) {
    disc.problems.Warning(at, "autorun-open", inf,
                          "autorun.inf has no open= line: the menu will not start by itself");
  } else if (!CheckExists(disc, at, program, Want::File)) {
    disc.problems.Error(at, "autorun-open", program,
                        "autorun.inf opens " + program + ", which is not on the disc");
  } else if (FileExists(disc.root + kMenuExe) &&
             UpperCaseLocale(program) != UpperCaseLocale(kMenuExe)) {
    disc.problems.Warning(at, "autorun-open", program,
                          "autorun.inf opens " + program + ", not the menu's " + kMenuExe);
  }
  const std::string icon = IconFile(ReadIniString(path, "autorun", "icon", ""));
  if (icon.empty())
    disc.problems.Warning(at, "autorun-icon", inf,
                          "autorun.inf has no icon=: the disc shows a plain drive icon");
  else if (!CheckExists(disc, at, icon, Want::File))
    disc.problems.Warning(at, "autorun-icon", icon,
                          "autorun.inf names the icon " + icon + ", which is not on the disc");
}

}  // namespace kolomir::check
