// The files menu.ini names, in the order the menu opens them, and where its buttons stand.
#include <algorithm>

#include "base/errors.h"
#include "base/file.h"
#include "base/picture_budget.h"
#include "base/text1250.h"
#include "button/mask_file.h"
#include "checks.h"
#include "layout_checks.h"
#include "menu/text_rules.h"
#include "wav_check.h"

namespace kolomir::check {
namespace {

// Compared with "greater than", so a sound of exactly 1,048,576 bytes gives no warning.
constexpr int32_t kLargeSound = 1024 * 1024;

Place InterfaceAt(const DescriptionLines& lines, const std::string& key) {
  auto it = lines.interfaceKeys.find(key);
  return Place{Scope::Interface, 0, "", it == lines.interfaceKeys.end() ? 0 : it->second.line};
}

// A message as the menu's error box shows it.
std::string Quote(const std::string& box) {
  return "\"" + ReportText(box) + "\"";
}

// Without a dot the result is empty. The letters keep their case because the result is quoted in a
// message, not compared.
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// Built from disc.shown, the path as messages give it, while the checks open files through
// disc.root.
std::string CannotOpen(const Disc& disc, const std::string& name) {
  return Quote("Cannot open file " + disc.shown + name);
}

// What each file kind is made with, for the messages' last part.
std::string MakeWith(const std::string& name) {
  // Upper case lets "games_0.Bmp" match as well. The original name is not changed.
  const std::string upper = UpperCaseAscii(name);
  if (upper.ends_with(".MSK")) return "make it with kolomir-mask from the button's _0.bmp";
  if (upper.ends_with(".BMP")) return "save it as a 24-bit BMP in a picture editor";
  if (upper.ends_with(".JPG") || upper.ends_with(".JPEG"))
    return "save it again as a baseline JPEG in a picture editor";
  return "save it again in a picture editor";
}

// What to do about a picture that does not load: one past the picture budget is made smaller.
std::string FixPicture(const std::string& name, const PictureCheck& picture) {
  // The choice rests on the wording of the loader's message: if that text changes, an oversized
  // picture gets the advice about its format instead of its size.
  if (picture.problem.find(" image is too large") == std::string::npos) return MakeWith(name);
  // The text below gives the limit both as a number, 16777216, and as the square 4096 x 4096. The
  // first follows the constant and the second is typed in, so a new budget must stop the build
  // here until the text is changed too.
  static_assert(kMaxPicturePixels == 4096 * 4096, "the message names the square");
  return "make it smaller in a picture editor: the menu shows pictures of up to " +
         std::to_string(kMaxPicturePixels) + " pixels (4096 x 4096)";
}

// Why a file that exists is not a picture the menu reads, and what it is instead.
std::string BadPictureText(Disc& disc, const std::string& name, const PictureCheck& picture) {
  // Asked first because a format the menu cannot read under any name needs another explanation
  // than a readable picture with the wrong extension.
  const std::string foreign = ForeignPictureKind(disc.root + name);
  if (!foreign.empty())
    return "the file is " + foreign + ", a format the menu does not read: the menu shows " +
           Quote(picture.problem);
  const std::string kind = PictureKindOf(disc.root + name);
  // For a name without a dot, npos + 1 wraps round to 0 and the whole name is taken as the
  // extension.
  const std::string ext = UpperCaseAscii(name.substr(name.find_last_of('.') + 1));
  // True when content and extension agree. A JPEG saved as games_0.bmp has the kind "a JPEG
  // picture" and the extension "BMP", so it is reported as misnamed; a damaged BMP called
  // games_0.bmp agrees and gets the plain message below.
  const bool named = (kind == "a BMP picture" && ext == "BMP") ||
                     (kind == "a JPEG picture" && (ext == "JPG" || ext == "JPEG")) ||
                     (kind == "an icon" && ext == "ICO");
  if (!kind.empty() && !named)
    return "the file is " + kind + ", but its name says ." + ExtensionOf(name) +
           ", which the menu reads as its extension says: it shows " + Quote(picture.problem);
  return "the menu shows " + Quote(picture.problem);
}

}  // namespace

namespace {

// Takes the lowest four bits each time and puts their digit in front, going on until the value is
// used up and there are at least four digits: 0x41 gives U+0041, and 0x1F600 gives U+1F600.
std::string CodePoint(char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (; c || digits.size() < 4; c >>= 4) digits.insert(digits.begin(), kHex[c & 15]);
  return "U+" + digits;
}

// Ties a line of the description to the value the menu takes from it, so that a character found by
// line number can be reported with its key and its entry.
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
  // Keys the description lacks are skipped below. Of these, mouse-hip-hop alone is marked as no
  // file name, which changes the advice CheckForeignCharacters gives.
  for (const char* key : {"back-image", "back-info-image", "mouse-hip-hop", "info-close-image",
                          "info-install-image", "info-run-image", "html-root"}) {
    auto it = lines.interfaceKeys.find(key);
    if (it != lines.interfaceKeys.end())
      used.push_back(
          {InterfaceAt(lines, key), key, it->second.value, std::string(key) != "mouse-hip-hop"});
  }
  for (size_t i = 0; i < lines.entries.size(); ++i) {
    const EntryLines& e = lines.entries[i];
    // Entries are numbered from 1 in reports but stored from 0, so lines.entries[0] is reported as
    // entry 1.
    const Place entry{Scope::Entry, static_cast<int>(i) + 1, "", 0};
    // The pointers refer to fields of e, which refers into lines, so nothing is copied until a
    // line is kept. A line number of 0 means the entry never set that key, and it is left out.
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
      // Matching by line number keeps quiet about characters in comments, in ignored keys and in
      // values a later line replaced: none of those lines is in the used list.
      if (u.at.line != c.line) continue;
      // U+FFFD is the replacement character, which stands for input that could not be decoded.
      // Naming it as a character would send the author looking for something the file does not
      // hold.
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
      // One problem for each character: two such characters on one line give two errors, each with
      // its own column.
      break;
    }
  }
}

// A background picture: the extension decides, then the file must exist and decode.
PictureCheck CheckBackgroundPicture(Disc& disc, const Place& at, const std::string& key,
                                    const std::string& name, const std::string& after,
                                    const DescriptionLines& lines) {
  // Covers an absent key and a key with nothing after it; the message tells them apart by whether
  // interfaceKeys has the key.
  if (name.empty()) {
    std::string misspelt;
    // Looks for an ignored line that was recognised as a misspelling of this key, so the author is
    // shown the line to correct. With several such lines the last one is named.
    for (const IgnoredLine& ignored : lines.interfaceIgnored)
      if (ignored.key == key)
        misspelt = " (line " + std::to_string(ignored.line) + " has \"" + ignored.text +
                   "\", a key the menu does not know)";
    disc.problems.Error(at, "missing-key", "cdmenu\\menu.ini",
                        key + (lines.interfaceKeys.count(key) ? " is empty" : " is missing") +
                            misspelt + ": the menu shows \"Unknown picture file extension (.)\"" +
                            after + ". Add " + key +
                            "=NAME.jpg (or .bmp) to [interface], the picture's name from the "
                            "disc's root");
    return Refused("missing");
  }
  // Fetched before the FirstLook test because the caller needs the result even when the picture
  // was already reported for the other window.
  const PictureCheck& picture = disc.FrameworkPicture(name, false);
  if (!disc.FirstLook(name)) return picture;  // both windows' background: said once
  // The order of these tests decides which fault is named. The extension comes first, so an absent
  // file with an unknown extension is reported for its kind; existence comes next, so a picture
  // that is not there is not described as one that fails to decode.
  if (picture.problem.starts_with("Unknown picture file extension")) {
    disc.problems.Error(at, "bad-picture", name,
                        key + " names a kind of picture the menu does not load: it shows " +
                            Quote(picture.problem) + after +
                            ". Convert it to BMP or JPEG (.bmp, .jpg) and name that file");
  } else if (!CheckExists(disc, at, name, Want::File)) {
    disc.problems.Error(at, "missing-file", name,
                        key + "'s picture is missing: the menu shows " + CannotOpen(disc, name) +
                            after + ". Put the file on the disc or correct the name");
  } else if (!picture.ok()) {
    disc.problems.Error(at, "bad-picture", name,
                        key + "'s picture does not load: " + BadPictureText(disc, name, picture) +
                            after + "; " + FixPicture(name, picture));
  } else if (picture.cutOff) {
    // A cut-off picture still counts as loaded, so it needs its own branch after the ok() test. It
    // is an error all the same, and the picture is returned for the checks that follow.
    disc.problems.Error(at, "bad-picture", name,
                        key +
                            "'s picture is cut off: its data end before its last row, and "
                            "the menu shows the rest of it grey; " +
                            MakeWith(name));
  }
  return picture;
}

namespace {

// A base name written with a file's ending ("games_0.bmp", "games.bmp") names no files.
std::string BaseNameFix(Disc& disc, const std::string& base) {
  const std::string upper = UpperCaseAscii(base);
  // An ending is dropped only if the shortened base leads to a real file: "games_0.bmp" becomes
  // "games", and the hint is given when games_0.bmp is on the disc. Otherwise the general advice
  // at the end is returned.
  for (const char* ending : {"_0.BMP", "_1.BMP", "_1.MSK", ".BMP"}) {
    const std::string e = ending;
    // Upper-casing ASCII letters keeps the length, so positions found in upper also hold in base,
    // whose own spelling is what the hint shows.
    if (upper.ends_with(e) && disc.Lookup(base.substr(0, base.size() - e.size()) + "_0.bmp").file)
      return "The name is the files' base, without " + base.substr(base.size() - e.size()) +
             ": write " + base.substr(0, base.size() - e.size());
  }
  return "Each button needs NAME_0.bmp, NAME_1.bmp and NAME_1.msk (made with kolomir-mask)";
}

// The files of one button as DressButton reads them: the mask, then both pictures. The first that
// fails stops the menu; one problem names it with the others that would fail too.
ButtonShape CheckButton(Disc& disc, const Place& at, const std::string& base,
                        const std::string& stops) {
  ButtonShape shape;
  // The order matters: the first name that is missing is the one the menu's error box gives, so
  // the mask must stay in front.
  const std::string files[] = {base + "_1.msk", base + "_0.bmp", base + "_1.bmp"};
  std::vector<std::string> missing;
  // Goes through the three files without stopping at the first gap, so that one problem can list
  // everything the author has to supply.
  for (const std::string& file : files)
    if (!CheckExists(disc, at, file, Want::File)) missing.push_back(file);
  if (!missing.empty()) {
    std::string list;
    for (const std::string& file : missing) list += (list.empty() ? "" : ", ") + file;
    // Three missing files point to a wrong base name rather than lost files, so that case asks for
    // the name to be checked and uses BaseNameFix. One or two missing files mean the name is
    // right, and the advice is how to make the first of them.
    const std::string what = missing.size() == 3
                                 ? "no file of the button " + base + " is on the disc (" + list +
                                       "): check the name against the files"
                             : missing.size() == 1 ? "the button's file " + list + " is missing"
                                                   : "the button's files " + list + " are missing";
    disc.problems.Error(
        at, "missing-file", missing.front(),
        what + ": the menu shows " + CannotOpen(disc, missing.front()) + stops + ". " +
            (missing.size() == 3 ? BaseNameFix(disc, base)
                                 : "Put the file on the disc; " + MakeWith(missing.front())));
    // Returned with made still false, which tells the layout that this button does not show.
    return shape;
  }
  // This reference is held while the loop asks for more pictures, so FrameworkPicture must keep
  // earlier results in place. The size and pixels of the shape come from this idle picture, not
  // from the _1 picture.
  const PictureCheck& idle = disc.FrameworkPicture(files[1], true);
  // Stops at the first picture that does not load, as the menu does, so a button with two bad
  // pictures gives one problem at a time.
  for (const std::string& file : {files[1], files[2]}) {
    const PictureCheck& picture = disc.FrameworkPicture(file, false);
    if (!picture.ok()) {
      disc.problems.Error(at, "bad-picture", file,
                          "the button's picture does not load: " +
                              BadPictureText(disc, file, picture) + stops + "; " +
                              FixPicture(file, picture));
      return shape;
    }
  }
  // Reached once the three files exist and both pictures load. Size and pixels are filled in
  // before CheckMask, which compares the mask with them.
  shape.made = true;
  shape.width = idle.width;
  shape.height = idle.height;
  shape.pixels = idle.pixels;
  CheckMask(disc, at, files[0], shape);
  CheckDoubled(disc, at, base, shape);
  return shape;
}

// The text in after is added to the message to say what the menu does once the picture has failed.
// A null result is allowed when the caller does not need the picture.
void CheckBackground(Disc& disc, const Place& at, const std::string& key, const std::string& name,
                     const std::string& after, const DescriptionLines& lines,
                     PictureCheck* result) {
  const PictureCheck picture = CheckBackgroundPicture(disc, at, key, name, after, lines);
  if (result) *result = picture;
}

// In the order of the placements and keys arrays in CheckInterface and of Layout::panel; the four
// are read with the same index.
const char* const kPanelButtons[] = {"Close", "Install", "Run"};

}  // namespace

// Follows the menu's own order: its background, the panel's background, then Close, Install and
// Run. That order gives the messages their meaning, since each failure also costs what would have
// come after it.
void CheckInterface(Disc& disc, const InterfaceSettings& s, const DescriptionLines& lines,
                    Layout& layout) {
  CheckBackground(disc, InterfaceAt(lines, "back-image"), "back-image", s.BackImage,
                  ", then a grey 678 x 490 window behind the buttons", lines, &layout.menu);
  // A picture that did not load has no size worth comparing with a screen.
  if (layout.menu.ok())
    CheckBackgroundSize(disc, InterfaceAt(lines, "back-image"), s.BackImage, layout.menu);
  const char* panelAfter =
      " at start-up, and the panel gets none of its buttons: an entry's page then gives the box "
      "\"Panel informacji jest niekompletny.\" instead of the panel";
  PictureCheck panel;
  CheckBackground(disc, InterfaceAt(lines, "back-info-image"), "back-info-image", s.BackInfoImage,
                  panelAfter, lines, &panel);
  const ButtonPlacement* placements[] = {&s.InfoCloseImage, &s.InfoInstallImage, &s.InfoRunImage};
  const char* keys[] = {"info-close-image", "info-install-image", "info-run-image"};
  for (int i = 0; i < 3; ++i) {
    std::string lost;
    // Lists this button and those after it, because the menu stops at the first failure. For i = 1
    // the text is "no Install, Run buttons"; for i = 2 it is "no Run button", in the singular.
    for (int j = i; j < 3; ++j) lost += (lost.empty() ? "" : ", ") + std::string(kPanelButtons[j]);
    const std::string stops =
        " at start-up, and the panel has no " + lost + " button" + (i < 2 ? "s" : "") +
        (i == 0 ? ": an entry's page then gives the box \"Panel informacji jest niekompletny.\""
                : "");
    // With an empty base the mask's name shrinks to "_1.msk", which is the file the box names.
    // After a failed load the placement may never have been read, and the load error already
    // covers it, so nothing is added here.
    if (placements[i]->Name.empty()) {
      if (!disc.loadFailed)
        disc.problems.Error(InterfaceAt(lines, keys[i]), "missing-key", "cdmenu\\menu.ini",
                            std::string(keys[i]) + " gives no base name: the menu shows " +
                                CannotOpen(disc, "_1.msk") + stops +
                                ". Write X Y NAME, NAME the base of the button's files");
      continue;
    }
    if (!disc.FirstLook(placements[i]->Name + "_1.msk")) continue;
    // CheckButton knows the files but not the position, so the placement's coordinates, line and
    // name are added afterwards.
    layout.panel[i] = CheckButton(disc, InterfaceAt(lines, keys[i]), placements[i]->Name, stops);
    layout.panel[i].x = placements[i]->X;
    layout.panel[i].y = placements[i]->Y;
    layout.panel[i].line = InterfaceAt(lines, keys[i]).line;
    layout.panel[i].name = placements[i]->Name;
  }
  // An empty html-root is accepted without a word. A wrong one is a warning because it affects
  // just the links written from "\".
  if (!s.HtmlRoot.empty() &&
      !CheckExists(disc, InterfaceAt(lines, "html-root"), s.HtmlRoot, Want::Folder))
    disc.problems.Warning(InterfaceAt(lines, "html-root"), "missing-folder", s.HtmlRoot,
                          "html-root names no folder of the disc: links in pages written from "
                          "\"\\\" are not found. Correct html-root (a folder from the disc's "
                          "root, such as cdmenu\\pages\\)");
}

namespace {

// The letters' case does not matter but blanks do: "exit" is reserved, "EXIT " is not.
// CheckRunWord deals with the second form.
bool IsReservedWord(const std::string& run) {
  const std::string upper = UpperCaseLocale(run);  // untrimmed, as the menu compares it
  return upper == "EXIT" || upper == "MINIMIZE";
}

// A Run or Install value: a file of the disc, opened through the shell with no arguments.
void CheckLaunchTarget(Disc& disc, const Place& at, const std::string& value, const char* key) {
  // A file that exists ends the check. The rest works out why the name failed, to give the author
  // the most useful advice.
  if (CheckExists(disc, at, value, Want::File)) return;
  // The key is turned into a std::string before comparing; comparing two char pointers would test
  // addresses, not letters.
  const std::string box =
      "the panel's " + std::string(key == std::string("RUN") ? "Run" : "Install") +
      " button gives a beep and the box \"Brak pliku \"" + disc.shown + value + "\"\"";
  // With "setup.exe /s" the whole value is no file, but the part before the first blank is, so it
  // is reported as having arguments. With "My Game.exe" that part is "My", and unless such a file
  // exists the value counts as a plain missing file.
  const size_t blank = value.find(' ');
  // Tested before the blank, so that a folder such as "My Games" is called a folder and not a file
  // with arguments.
  if (disc.Lookup(value).folder) {
    disc.problems.Error(at, "not-a-file", value,
                        std::string(key) + " names a folder: " + box +
                            ". Name a file (a program or document) in that folder");
  } else if (blank != std::string::npos && disc.Lookup(value.substr(0, blank)).file) {
    disc.problems.Error(at, "has-arguments", value,
                        std::string(key) +
                            " holds arguments after the file name; the menu takes the whole "
                            "value as the name: " +
                            box + ". Name the file alone, or a .bat or shortcut that adds them");
  } else {
    disc.problems.Error(at, "missing-file", value,
                        std::string(key) + " file is missing: " + box +
                            ". Put the file on the disc or correct the name (from the disc's "
                            "root)");
  }
}

// Works on the bytes the loader already read, so it does not test for existence: a sound that
// cannot be opened ends the load and is told there. A sound shared by several entries is judged
// once.
void CheckSound(Disc& disc, const Place& at, const SoundSlot& slot, const std::string& written) {
  if (!disc.FirstLook(written)) return;
  CheckSpelling(disc, at, written);
  // Must come before WaveProblem, which is given a view of the data: without data there is nothing
  // to point at.
  if (slot.Size == 0 || !slot.Data) {
    disc.problems.Error(at, "bad-sound", written,
                        "the sound file is empty: the button plays nothing. Save the sound as a "
                        "WAVE file (PCM)");
    return;
  }
  // A sound that will not play is reported for that alone; the size is looked at when the WAVE
  // data have no problem.
  const std::string problem = WaveProblem({slot.Data.get(), static_cast<size_t>(slot.Size)});
  if (!problem.empty())
    disc.problems.Error(at, "bad-sound", written,
                        "the sound stays silent (" + problem +
                            "): the button plays nothing. Save it again as a WAVE file (PCM) in "
                            "a sound editor");
  else if (slot.Size > kLargeSound)
    disc.problems.Warning(at, "large-sound", written,
                          "the sound has " + std::to_string(slot.Size / 1024) +
                              " KB: the menu reads every sound into memory before it shows, so "
                              "it starts slowly. Shorten it or save it at a lower rate");
}

// A value longer than its field is cut when stored, and the menu uses what is left.
void CheckCut(Disc& disc, const Place& at, const char* key, const std::string& written,
              size_t limit) {
  // A value of exactly the limit still fits. The caller must pass the text from the description's
  // line, because the loaded entry already holds the shortened value and would not show the loss.
  if (written.size() <= limit) return;
  disc.problems.Error(at, "value-cut", written,
                      std::string(key) + " holds " + std::to_string(written.size()) +
                          " characters; the menu keeps the first " + std::to_string(limit) + ": " +
                          written.substr(0, limit) +
                          ". Use a shorter name (rename the file or its folder)");
}

// Tells whether the entry has an ignored line that was meant as this key, which lets CheckEntry
// see that a page is absent because of that line.
bool Ignores(const EntryLines& lines, const char* key) {
  return std::any_of(lines.ignored.begin(), lines.ignored.end(),
                     [&](const IgnoredLine& i) { return i.key == key; });
}

// Sets reserved for the padded form too, although the menu does not obey it. Otherwise CheckEntry
// would go on to look for a file called "EXIT " and report the same slip twice.
void CheckRunWord(Disc& disc, const Place& at, const MenuEntry& e, bool& reserved) {
  const std::string trimmed = UpperCaseLocale(std::string(TrimControl(e.Run)));
  if (IsReservedWord(e.Run)) {
    reserved = true;
  } else if (trimmed == "EXIT" || trimmed == "MINIMIZE") {
    reserved = true;
    disc.problems.Error(at, "bad-value", "cdmenu\\menu.ini",
                        "RUN=" + e.Run + " has blanks around " + trimmed +
                            ": the menu compares the whole value, so the button does not " +
                            (trimmed == "EXIT" ? "close" : "minimise") +
                            " the menu. Remove the blanks: RUN=" + trimmed);
  }
}

// A value holding a LF comes from lines the loader read as one: that is the problem, reported
// once with the line ends.
MenuEntry WithoutMergedLines(MenuEntry e) {
  // A line feed in one of the three clears all three, since where one value ends and the next
  // begins is no longer certain. The entry is passed by value, so the loaded configuration stays
  // as it was.
  for (std::string* value : {&e.Html, &e.Run, &e.Install})
    if (value->find('\n') != std::string::npos) e.Html = e.Run = e.Install = "";
  return e;
}

// Takes values from two sources: loaded gives what the menu will use, lines gives what the author
// wrote and where. The length checks need the second; the file checks use the first.
void CheckEntry(Disc& disc, int index, const MenuEntry& loaded, const EntryLines& lines,
                const TMenuConfig& config, PageCrawl& pages, Layout& layout, int32_t lastEntry) {
  const MenuEntry e = WithoutMergedLines(loaded);
  const Place entry{Scope::Entry, index, "", lines.first};
  // PIC holds "X Y NAME", so the name is the third word: for "40 100 cdmenu\games" the length of
  // "cdmenu\games" is measured.
  CheckCut(disc, entry.AtLine(lines.pic.line), "PIC's name", ExtractWord(3, lines.pic.value, " "),
           kNameLength);
  CheckCut(disc, entry.AtLine(lines.html.line), "HTML", lines.html.value, kNameLength);
  CheckCut(disc, entry.AtLine(lines.run.line), "RUN", lines.run.value, kFileLength);
  CheckCut(disc, entry.AtLine(lines.install.line), "INSTALL", lines.install.value, kFileLength);
  // For entry 2 of 5 this reads "makes no button for entries 3 to 5". The last entry has none
  // after it and adds nothing.
  const std::string stops = index < lastEntry
                                ? " and makes no button for entries " + std::to_string(index + 1) +
                                      " to " + std::to_string(lastEntry)
                                : "";
  ButtonShape shape;
  // Entries may share a base name. The first use checks the files and reports on them; later ones
  // take the remembered shape, so the button still has its size and region for the layout without
  // repeating the problems.
  if (disc.FirstLook(e.PicName + "_1.msk"))
    shape = CheckButton(disc, entry.AtLine(lines.pic.line), e.PicName, stops);
  else
    shape = layout.ShapeOf(e.PicName);
  // Set after either branch, because a remembered shape carries the position and line of the entry
  // that stored it.
  shape.x = e.X;
  shape.y = e.Y;
  shape.line = lines.pic.line;
  shape.name = e.PicName;
  layout.Remember(e.PicName, shape);
  layout.entries.push_back(shape);
  if (!e.Html.empty()) pages.AddEntryPage(entry.AtLine(lines.html.line), e.Html);
  bool reserved = false;
  // Must run before the RUN tests below, which skip a reserved word: EXIT and MINIMIZE need
  // neither a page nor a file.
  CheckRunWord(disc, entry.AtLine(lines.run.line), e, reserved);
  // Without a page the Run and Install values are never offered; an HTML line the loader passed
  // over is the problem then, reported with its line.
  const bool pageLost = Ignores(lines, "HTML");
  if (!e.Run.empty() && !reserved) {
    if (e.Html.empty()) {
      if (!pageLost)
        disc.problems.Warning(entry.AtLine(lines.run.line), "unused-value", e.Run,
                              "RUN is offered only on the entry's page, and this entry has no "
                              "HTML: a click on the button does nothing. Add HTML=PAGE.htm, or "
                              "RUN=EXIT to close the menu");
    } else {
      CheckLaunchTarget(disc, entry.AtLine(lines.run.line), e.Run, "RUN");
    }
  }
  // Has no test for reserved words, unlike RUN: INSTALL=EXIT is looked up as a file called EXIT.
  if (!e.Install.empty()) {
    if (e.Html.empty()) {
      if (!pageLost)
        disc.problems.Warning(entry.AtLine(lines.install.line), "unused-value", e.Install,
                              "INSTALL is offered only on the entry's page, and this entry has "
                              "no HTML: it is never used. Add HTML=PAGE.htm");
    } else {
      CheckLaunchTarget(disc, entry.AtLine(lines.install.line), e.Install, "INSTALL");
    }
  }
  // Sounds are numbered from 1, so an entry whose number is 0 has none to check. The upper bound
  // keeps the index within the sounds that were loaded.
  if (e.Sound >= 1 && e.Sound <= config.SoundCount)
    CheckSound(disc, entry.AtLine(lines.sound.line), config.Sounds[e.Sound], lines.sound.value);
}

}  // namespace

// Run after CheckInterface, the panel's files have had their first look already, and the pages
// gathered here go to the caller's crawl. Entries are visited in the order the menu makes their
// buttons, which the "no button for entries" text depends on.
void CheckEntries(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                  PageCrawl& pages, Layout& layout) {
  for (int32_t i = 1; i <= config.EntryCount; ++i) {
    // After a failed load the last entry counted may have no picture yet: the load error says why.
    if (config.Entries[i].PicName.empty()) continue;
    // The configuration counts entries from 1 and the description's lines from 0, hence i - 1. If
    // the lines hold fewer entries than were loaded, an empty record is used in place of reading
    // past the end.
    const EntryLines found =
        static_cast<size_t>(i) <= lines.entries.size() ? lines.entries[i - 1] : EntryLines{};
    CheckEntry(disc, i, config.Entries[i], found, config, pages, layout, config.EntryCount);
  }
}

}  // namespace kolomir::check
