// The files menu.ini names, in the order the menu opens them.
#include "base/file.h"
#include "base/text1250.h"
#include "button/mask_file.h"
#include "checks.h"
#include "menu/text_rules.h"
#include "picture_check.h"
#include "wav_check.h"

namespace kolomir::check {
namespace {

constexpr int32_t kLargeSound = 1024 * 1024;

Place InterfaceAt(const DescriptionLines& lines, const std::string& key) {
  auto it = lines.interfaceKeys.find(key);
  return Place{Scope::Interface, 0, "", it == lines.interfaceKeys.end() ? 0 : it->second.line};
}

std::string CannotOpen(const Disc& disc, const std::string& name) {
  return "\"Cannot open file " + disc.shown + name + "\"";
}

// A picture the framework loads: the extension decides, then the file must exist and decode.
PictureCheck CheckPicture(Disc& disc, const Place& at, const std::string& name, const char* what) {
  PictureCheck result = CheckFrameworkPicture(disc.root + name);
  if (result.problem.starts_with("Unknown picture file extension")) {
    disc.problems.Error(at, "bad-picture", name,
                        std::string(what) + ": the menu shows \"" + result.problem + "\"");
  } else if (!CheckExists(disc, at, name, Want::File)) {
    disc.problems.Error(
        at, "missing-file", name,
        std::string(what) + " is missing: the menu shows " + CannotOpen(disc, name));
    result.problem = "missing";
  } else if (!result.ok()) {
    disc.problems.Error(at, "bad-picture", name,
                        std::string(what) + " does not decode: " + result.problem);
  }
  return result;
}

void CheckMask(Disc& disc, const Place& at, const std::string& name, const PictureCheck& idle) {
  const button::MaskRegion mask = button::ReadMaskFile(disc.root + name);
  if (mask.kind == button::MaskKind::Damaged) {
    disc.problems.Warning(
        at, "bad-mask", name,
        "the mask cannot form a region (" + mask.problem + "): the button stays rectangular");
    return;
  }
  if (mask.kind != button::MaskKind::Region) return;
  if (mask.rects.empty()) {
    disc.problems.Error(at, "empty-mask", name,
                        "the mask's region is empty: the button can be neither seen nor clicked");
    return;
  }
  const button::Rect bounds = button::BoundsOf(mask.rects);
  if (idle.ok() && (bounds.left < 0 || bounds.top < 0 || bounds.right > idle.width ||
                    bounds.bottom > idle.height)) {
    disc.problems.Warning(at, "mask-outside-picture", name,
                          "the mask reaches " + std::to_string(bounds.left) + "," +
                              std::to_string(bounds.top) + " to " + std::to_string(bounds.right) +
                              "," + std::to_string(bounds.bottom) + ", outside its " +
                              std::to_string(idle.width) + " x " + std::to_string(idle.height) +
                              " picture");
  }
}

// A button's three files, as DressButton opens them: the mask, then both pictures.
void CheckButton(Disc& disc, const Place& at, const std::string& base) {
  if (!disc.FirstLook(base + "_1.msk")) return;
  const std::string mask = base + "_1.msk";
  if (!CheckExists(disc, at, mask, Want::File))
    disc.problems.Error(at, "missing-file", mask,
                        "the button's mask is missing: the menu shows " + CannotOpen(disc, mask) +
                            " and makes no further buttons");
  const PictureCheck idle = CheckPicture(disc, at, base + "_0.bmp", "the button's picture");
  CheckPicture(disc, at, base + "_1.bmp", "the button's lit picture");
  if (FileExists(disc.root + mask)) CheckMask(disc, at, mask, idle);
}

void CheckBackground(Disc& disc, const Place& at, const std::string& name, const char* what) {
  if (disc.FirstLook(name)) CheckPicture(disc, at, name, what);
}

}  // namespace

namespace {

std::string CodePoint(char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (; c || digits.size() < 4; c >>= 4) digits.insert(digits.begin(), kHex[c & 15]);
  return "U+" + digits;
}

struct UsedLine {
  Place at;
  std::string key;
  std::string value;  // as the menu reads it
  bool names = true;  // the value is (or ends in) a file name
};

// The lines whose values the menu uses: the interface keys it reads, and per entry the line that
// set each field last.
std::vector<UsedLine> UsedLines(const DescriptionLines& lines) {
  std::vector<UsedLine> used;
  for (const char* key : {"back-image", "back-info-image", "mouse-hip-hop", "info-close-image",
                          "info-install-image", "info-run-image", "html-root"}) {
    auto it = lines.interfaceKeys.find(key);
    if (it != lines.interfaceKeys.end())
      used.push_back(
          {InterfaceAt(lines, key), key, it->second.value, std::string(key) != "mouse-hip-hop"});
  }
  for (size_t i = 0; i < lines.entries.size(); ++i) {
    const EntryLines& e = lines.entries[i];
    const Place entry{Scope::Entry, static_cast<int>(i) + 1, "", 0};
    for (const auto& [key, found] : {std::pair<const char*, const KeyLine*>{"PIC", &e.pic},
                                     {"HTML", &e.html},
                                     {"RUN", &e.run},
                                     {"INSTALL", &e.install},
                                     {"SOUND", &e.sound}})
      if (found->line) used.push_back({entry.AtLine(found->line), key, found->value, true});
  }
  return used;
}

}  // namespace

void CheckForeignCharacters(Disc& disc, const DescriptionLines& lines) {
  if (lines.foreign.empty()) return;
  const std::vector<UsedLine> used = UsedLines(lines);
  for (const ForeignCharacter& c : lines.foreign) {
    for (const UsedLine& u : used) {
      if (u.at.line != c.line) continue;
      const std::string what = c.code == 0xFFFD ? std::string("a byte that is not valid UTF-8")
                                                : "the character " + CodePoint(c.code);
      disc.problems.Error(
          u.at, "text-charset", u.value,
          u.key + " holds " + what + " at column " + std::to_string(c.column) +
              ", which Windows-1250 has no form for: the menu reads \"?\" in its place (" +
              u.value + ")" +
              (u.names ? ", and no file name holds \"?\", so the menu does not find the file; "
                         "write the name with letters Windows-1250 has and name the file to match"
                       : "; write the value with characters Windows-1250 has"));
      break;
    }
  }
}

void CheckInterface(Disc& disc, const InterfaceSettings& s, const DescriptionLines& lines) {
  CheckBackground(disc, InterfaceAt(lines, "back-image"), s.BackImage, "the menu's background");
  CheckBackground(disc, InterfaceAt(lines, "back-info-image"), s.BackInfoImage,
                  "the panel's background");
  CheckButton(disc, InterfaceAt(lines, "info-close-image"), s.InfoCloseImage.Name);
  CheckButton(disc, InterfaceAt(lines, "info-install-image"), s.InfoInstallImage.Name);
  CheckButton(disc, InterfaceAt(lines, "info-run-image"), s.InfoRunImage.Name);
  if (!s.HtmlRoot.empty() &&
      !CheckExists(disc, InterfaceAt(lines, "html-root"), s.HtmlRoot, Want::Folder))
    disc.problems.Warning(InterfaceAt(lines, "html-root"), "missing-folder", s.HtmlRoot,
                          "html-root names no folder of the disc: links written from \"\\\" will "
                          "not be found");
}

namespace {

bool IsReservedWord(const std::string& run) {
  const std::string upper = UpperCaseLocale(run);  // untrimmed, as the menu compares it
  return upper == "EXIT" || upper == "MINIMIZE";
}

// A Run or Install value: a file of the disc, opened through the shell with no arguments.
void CheckLaunchTarget(Disc& disc, const Place& at, const std::string& value, const char* key) {
  if (CheckExists(disc, at, value, Want::File)) return;
  const std::string box = "the menu will say \"Brak pliku \"" + disc.shown + value + "\"\"";
  const size_t blank = value.find(' ');
  if (FolderExists(disc.root + value)) {
    disc.problems.Error(at, "not-a-file", value, std::string(key) + " names a folder: " + box);
  } else if (blank != std::string::npos && FileExists(disc.root + value.substr(0, blank))) {
    disc.problems.Error(at, "has-arguments", value,
                        std::string(key) +
                            " holds arguments after the file name; the menu takes "
                            "the whole value as the name: " +
                            box);
  } else {
    disc.problems.Error(at, "missing-file", value, std::string(key) + " file is missing: " + box);
  }
}

void CheckSound(Disc& disc, const Place& at, const SoundSlot& slot, const std::string& written) {
  if (!disc.FirstLook(written)) return;
  CheckSpelling(disc, at, written);
  if (slot.Size == 0 || !slot.Data) {
    disc.problems.Error(at, "bad-sound", written, "the sound file is empty: nothing plays");
    return;
  }
  const std::string problem = WaveProblem({slot.Data.get(), static_cast<size_t>(slot.Size)});
  if (!problem.empty())
    disc.problems.Error(at, "bad-sound", written, "the sound stays silent: " + problem);
  else if (slot.Size > kLargeSound)
    disc.problems.Warning(at, "large-sound", written,
                          "the sound has " + std::to_string(slot.Size / 1024) +
                              " KB: the menu reads every sound into memory before it shows");
}

// A value longer than its field is cut when stored, and the menu uses what is left.
void CheckCut(Disc& disc, const Place& at, const char* key, const std::string& written,
              size_t limit) {
  if (written.size() <= limit) return;
  disc.problems.Error(at, "value-cut", written,
                      std::string(key) + " holds " + std::to_string(written.size()) +
                          " characters; the menu keeps the first " + std::to_string(limit) + ": " +
                          written.substr(0, limit));
}

void CheckEntry(Disc& disc, int index, const MenuEntry& e, const EntryLines& lines,
                const TMenuConfig& config, PageCrawl& pages) {
  const Place entry{Scope::Entry, index, "", lines.first};
  CheckCut(disc, entry.AtLine(lines.pic.line), "PIC's name", ExtractWord(3, lines.pic.value, " "),
           kNameLength);
  CheckCut(disc, entry.AtLine(lines.html.line), "HTML", lines.html.value, kNameLength);
  CheckCut(disc, entry.AtLine(lines.run.line), "RUN", lines.run.value, kFileLength);
  CheckCut(disc, entry.AtLine(lines.install.line), "INSTALL", lines.install.value, kFileLength);
  CheckButton(disc, entry.AtLine(lines.pic.line), e.PicName);
  if (!e.Html.empty()) pages.AddEntryPage(entry.AtLine(lines.html.line), e.Html);
  if (!e.Run.empty() && !IsReservedWord(e.Run)) {
    if (e.Html.empty())
      disc.problems.Warning(entry.AtLine(lines.run.line), "unused-value", e.Run,
                            "RUN is offered only on the entry's page, and this entry has no HTML");
    else
      CheckLaunchTarget(disc, entry.AtLine(lines.run.line), e.Run, "RUN");
  }
  if (!e.Install.empty()) {
    if (e.Html.empty())
      disc.problems.Warning(
          entry.AtLine(lines.install.line), "unused-value", e.Install,
          "INSTALL is offered only on the entry's page, and this entry has no HTML");
    else
      CheckLaunchTarget(disc, entry.AtLine(lines.install.line), e.Install, "INSTALL");
  }
  if (e.Sound >= 1 && e.Sound <= config.SoundCount)
    CheckSound(disc, entry.AtLine(lines.sound.line), config.Sounds[e.Sound], lines.sound.value);
}

}  // namespace

void CheckEntries(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                  PageCrawl& pages) {
  for (int32_t i = 1; i <= config.EntryCount; ++i) {
    // After a failed load the last entry counted may have no picture yet: the load error says why.
    if (config.Entries[i].PicName.empty()) continue;
    const EntryLines found =
        static_cast<size_t>(i) <= lines.entries.size() ? lines.entries[i - 1] : EntryLines{};
    CheckEntry(disc, i, config.Entries[i], found, config, pages);
  }
}

}  // namespace kolomir::check
