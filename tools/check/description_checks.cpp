// The lines of menu.ini that the loader reads otherwise than the author meant: each is one problem
// with what the menu does instead and what to write.
#include "base/text1250.h"
#include "checks.h"
#include "menu/text_rules.h"

namespace kolomir::check {
namespace {

// Turns the oddities already collected in DescriptionLines into problems, each with its line, its
// effect in the menu and the correction. CheckDescriptionLines drives the rest: first the faults
// of the whole file (line ends, no entries), then the interface keys, then block by block the
// ignored lines, merged entries and blocks without a picture. Loss, Why and Fix only supply parts
// of the sentences for ignored lines. When the loader stopped at an error, the same checks run
// into a separate list, and only problems from lines before the error are kept.
const std::string kDescription = "cdmenu\\menu.ini";

std::string Line(int n) {
  return "line " + std::to_string(n);
}

// What an entry loses when the loader passes over its line for key.
std::string Loss(const std::string& key, const std::string& value) {
  // The key is the one the line was meant to have, so a misspelt PIC is explained by what a lost
  // PIC costs. The value matters for RUN alone.
  if (key == "PIC")
    return "this block gets no picture, so it makes no button and its other lines go to the next "
           "block's entry";
  if (key == "HTML") return "the entry opens no page: a click on its button shows no panel";
  if (key == "RUN") {
    // Trimmed and put in upper case, so " exit" is recognised as EXIT. These two words make the
    // button act on the menu itself, so their loss is told differently from that of a program.
    const std::string word = UpperCaseLocale(std::string(TrimControl(value)));
    if (word == "EXIT") return "the button does not close the menu";
    if (word == "MINIMIZE") return "the button does not minimise the menu";
    return "the entry has no Run value: its panel shows no Run button";
  }
  if (key == "INSTALL") return "the entry has no Install value: its panel shows no Install button";
  // What is left after the four keys above is SOUND.
  return "the button plays no click sound";
}

std::string Fix(const IgnoredLine& ignored) {
  switch (ignored.why) {
    case IgnoredLine::Why::BlankInKey:
      return "Write " + ignored.key +
             "= at the very start of the line, with no blank before or inside the key";
    case IgnoredLine::Why::NoEquals:
      return "Write " + ignored.key + "=VALUE, with \"=\" right after the key";
    // The misspelt key: the right spelling is all the author needs.
    default:
      return "The key is " + ignored.key;
  }
}

std::string Why(const IgnoredLine& ignored) {
  switch (ignored.why) {
    case IgnoredLine::Why::BlankInKey:
      // Trimming shortens the text for a blank at either end, so the first character must also be
      // tested to call the line indented. " PIC=1 2 A" is indented, while "PIC =1 2 A" has its
      // blank before "=". A shortened text had at least one character, so index 0 exists. The cast
      // keeps letters above 0x7F from counting as negative and so as blanks.
      return TrimControl(ignored.text).size() < ignored.text.size() &&
                     static_cast<unsigned char>(ignored.text[0]) <= ' '
                 ? "the line is indented, so its key is not " + ignored.key +
                       " and the menu ignores the line"
                 : "the key has a blank before \"=\", so it is not " + ignored.key +
                       " and the menu ignores the line";
    case IgnoredLine::Why::NoEquals:
      return "the line has no \"=\" after " + ignored.key + ", so the menu ignores it";
    default:
      // Quotes only the part before "=", so PICT=1 2 A is named as "PICT".
      return "\"" + std::string(TrimControl(ExtractWord(1, ignored.text, "="))) +
             "\" is no key of an entry (PIC, HTML, RUN, INSTALL, SOUND), so the menu ignores "
             "the line";
  }
}

void CheckIgnored(Disc& disc, const Place& entry, const EntryLines& lines) {
  for (const IgnoredLine& ignored : lines.ignored) {
    // The part after "=", passed on so that Loss can tell a lost RUN=EXIT from a lost program.
    const std::string value = ExtractWord(2, ignored.text, "=");
    // Placed at the ignored line itself, not at the entry's first line, so that the author is led
    // to the text to change.
    disc.problems.Error(entry.AtLine(ignored.line),
                        ignored.why == IgnoredLine::Why::Misspelt ? "unknown-key" : "ignored-line",
                        kDescription,
                        "\"" + ignored.text + "\": " + Why(ignored) + ": " +
                            Loss(ignored.key, value) + ". " + Fix(ignored));
  }
}

void CheckMerged(Disc& disc, const Place& entry, const EntryLines& lines) {
  for (const EntryLines::MergedPic& m : lines.mergedPics) {
    // A comment line of 0 means that none stands between the two PIC lines. Otherwise it is named,
    // because an author may take it for a separator, which only a blank line is.
    const std::string comment =
        m.comment ? "; " + Line(m.comment) + " matches no key and separates nothing" : "";
    disc.problems.Error(entry.AtLine(m.second), "merged-entries", kDescription,
                        "PIC at " + Line(m.first) + " and " + Line(m.second) +
                            " in one block: no blank line separates the two entries" + comment +
                            ". The menu makes one button, from " + Line(m.second) +
                            ", with the other lines of both; the entry of " + Line(m.first) +
                            " is lost. Put a blank line between the two entries");
  }
}

void ReportPictureless(Disc& disc, const Place& at, const EntryLines::Pictureless& block,
                       const std::string& consequence) {
  if (block.ignoredPic) return;  // the ignored PIC line is the problem, reported with its line
  // A picLine of 0 means the block has no PIC at all; otherwise the line was read but named no
  // picture, and the text points to it.
  const std::string why =
      block.picLine ? "PIC at " + Line(block.picLine) + " gives no base name (PIC=X Y NAME)"
                    : "the block has no PIC line";
  disc.problems.Error(at.AtLine(block.first), "merged-entries", kDescription,
                      "the block from " + Line(block.first) + " has no picture: " + why + ". " +
                          consequence +
                          ". Give the block PIC=X Y NAME, or remove the blank line after it if "
                          "it belongs to the next entry");
}

void CheckLineEnds(Disc& disc, const DescriptionLines& lines, const TMenuConfig& config,
                   bool& reported) {
  const Place at{Scope::Disc, 0, "", 0};
  const std::string fix =
      ". Save menu.ini with Windows line ends (CR LF): in Notepad, or with unix2dos";
  // The worst case comes first: the [SECTIONS] line exists but only between bare LFs, so the menu
  // never sees it. The second case has lines ending in LF alone without that loss of the marker,
  // and its effect depends on whether any entry was still read.
  if (lines.markerLine == 0 && lines.markerInLineFeeds) {
    disc.problems.Error(at.AtLine(lines.markerInLineFeeds), "line-ends", kDescription,
                        "menu.ini has line ends of LF alone (as Linux and macOS editors save): "
                        "the menu ends a line only at CR, reads the file as one line and misses "
                        "its [SECTIONS] line, so it shows no buttons at all" +
                            fix);
    // Tells the caller that missing entries are already explained. It is only ever set here, so
    // the caller must start it at false.
    reported = true;
  } else if (lines.lineFeedLine) {
    disc.problems.Error(
        at.AtLine(lines.lineFeedLine), "line-ends", kDescription,
        "from " + Line(lines.lineFeedLine) +
            " on, lines end in LF alone (as Linux and macOS editors save): the menu ends a line "
            "only at CR and reads these as one line, so " +
            (config.EntryCount == 0 ? std::string("it shows no buttons at all")
                                    : "their entries merge into one") +
            fix);
    reported = true;
  }
}

void CheckNoEntries(Disc& disc, const DescriptionLines& lines, const TMenuConfig& config) {
  // Where blocks do follow the marker but none became an entry, this function adds nothing; the
  // block checks in CheckDescriptionLines tell what is wrong with them.
  if (config.EntryCount != 0) return;
  const Place at{Scope::Disc, 0, "", 0};
  if (lines.markerLine == 0)
    disc.problems.Error(at, "no-entries", kDescription,
                        "menu.ini has no [SECTIONS] line (one that is the file's last line is not "
                        "seen): the menu reads no entries and shows its background without "
                        "buttons. Put a line [SECTIONS] after [interface]'s keys, then the "
                        "entries, a blank line between two");
  else if (lines.entries.size() <= 1 && lines.entries.front().first == 0)
    disc.problems.Error(at.AtLine(lines.markerLine), "no-entries", kDescription,
                        "no entry follows [SECTIONS]: the menu shows its background without "
                        "buttons. Write the entries after it, each with PIC=X Y NAME");
}

void CheckInterfaceValues(Disc& disc, const DescriptionLines& lines) {
  auto it = lines.interfaceKeys.find("mouse-hip-hop");
  int32_t n;
  // The end test must come first, as the iterator is used after it. An empty value passes without
  // a warning. The number itself is not needed, only whether the text converts.
  if (it != lines.interfaceKeys.end() && !it->second.value.empty() &&
      !TryStrToInt(it->second.value, n))
    disc.problems.Warning(Place{Scope::Interface, 0, "", it->second.line}, "bad-value",
                          kDescription,
                          "mouse-hip-hop=" + it->second.value +
                              ": the menu reads a number only, so this is off: the panel always "
                              "opens at the menu's middle. Write mouse-hip-hop=1 for on, 0 for "
                              "off");
  // A misspelt key whose right spelling is missing too is reported with what the missing key
  // does (the background, the loader's error); one that stands beside its key only does nothing.
  for (const IgnoredLine& ignored : lines.interfaceIgnored) {
    if (!lines.interfaceKeys.count(ignored.key) || ignored.key == "mouse-hip-hop" ||
        ignored.key == "html-root") {
      // Of the keys that are missing in their right spelling, only these two are reported here,
      // each with the default the menu falls back to.
      if (lines.interfaceKeys.count(ignored.key) == 0 &&
          (ignored.key == "mouse-hip-hop" || ignored.key == "html-root"))
        disc.problems.Warning(
            Place{Scope::Interface, 0, "", ignored.line}, "unknown-key", kDescription,
            "\"" + ignored.text + "\": the menu knows no such key and ignores the line, so " +
                (ignored.key == "html-root"
                     ? std::string("html-root is empty: names beginning with \"\\\" in pages "
                                   "count from the disc's root")
                     : std::string("mouse-hip-hop is off")) +
                ". The key is " + ignored.key);
      continue;
    }
    // Reached only when the right key is given too, so at() finds it and its line can be named.
    disc.problems.Warning(
        Place{Scope::Interface, 0, "", ignored.line}, "unknown-key", kDescription,
        "\"" + ignored.text + "\": the menu knows no such key and ignores the line (" +
            ignored.key + " is given on line " +
            std::to_string(lines.interfaceKeys.at(ignored.key).line) + "). Remove it");
  }
}

}  // namespace

void CheckDescriptionLines(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                           int stopLine) {
  if (stopLine > 0) {
    // The menu reads nothing after its error: only the lines before it count.
    Problems found;
    // Sets the problems found so far aside and gives the call below an empty list to fill, so that
    // its results can be sifted without touching earlier ones.
    std::swap(found, disc.problems);
    // The 0 makes this a full pass and ends the recursion after one level.
    CheckDescriptionLines(disc, config, lines, 0);
    // Swaps back before anything is added: disc.problems is the earlier list again and found holds
    // the results of the pass.
    std::swap(found, disc.problems);
    for (const Problem& p : found.Rows()) {
      if (p.line > 0 && p.line < stopLine)
        disc.problems.Add(p.severity, Place{p.scope, p.entry, p.page, p.line}, p.code, p.file,
                          p.message);
    }
    return;
  }
  bool lineEnds = false;
  CheckLineEnds(disc, lines, config, lineEnds);
  // Bad line ends can themselves hide the marker and the entries, so a second problem about
  // missing entries would mislead.
  if (!lineEnds) CheckNoEntries(disc, lines, config);
  CheckInterfaceValues(disc, lines);
  for (size_t i = 0; i < lines.entries.size(); ++i) {
    const EntryLines& entry = lines.entries[i];
    // Entries are numbered from 1 in a Place, where 0 stands for none.
    const int index = static_cast<int>(i) + 1;
    // The list of blocks can be longer than the menu's count of entries. A block beyond it has no
    // entry to be filed under, so its problems go to the disc, still with their line.
    const bool counted = index <= config.EntryCount;
    const Place at = counted ? Place{Scope::Entry, index, "", entry.first}
                             : Place{Scope::Disc, 0, "", entry.first};
    CheckIgnored(disc, at, entry);
    CheckMerged(disc, at, entry);
    // These blocks made no button of their own. Under a counted entry their lines were carried
    // into it, so the text names that entry's PIC line; otherwise there is no entry to name.
    for (const EntryLines::Pictureless& block : entry.pictureless)
      ReportPictureless(disc, at, block,
                        counted ? "It makes no button, and its lines go to the entry of " +
                                      Line(entry.pic.line) + ", which they change"
                                : "It makes no button");
  }
  // A first line of 0 means there is no such block. It is handled apart from the loop because no
  // entry follows to take over its lines, so they are dropped. The Place needs no line, as
  // ReportPictureless sets it from the block.
  if (lines.trailingPictureless.first)
    ReportPictureless(disc, Place{Scope::Disc, 0, "", 0}, lines.trailingPictureless,
                      "As the last block it makes no button: the menu drops it");
}

}  // namespace kolomir::check
