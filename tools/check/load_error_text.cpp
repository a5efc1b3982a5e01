// The loader's error said the author's way: which key or line caused it, what the menu shows
// (the box, then what start-up does without the rest of the description), and what to write.
#include "base/errors.h"
#include "base/text1250.h"
#include "checks.h"
#include "menu/text_rules.h"

namespace kolomir::check {
namespace {

constexpr const char* kPlacementKeys[] = {"info-close-image", "info-install-image",
                                          "info-run-image"};
constexpr const char* kGreyWindow =
    ", then the menu as a grey 678 x 490 window without its background";

bool Number(const std::string& word) {
  int32_t n;
  return TryStrToInt(word, n);
}

// The first word of "x y name" that is no number, or nothing when both are numbers.
std::optional<std::string> BadNumber(const std::string& value) {
  for (int n : {1, 2}) {
    const std::string word = ExtractWord(n, value, " ");
    if (!Number(word)) return word;
  }
  return std::nullopt;
}

std::string Box(const LoadError& error) {
  return "the menu shows \"" + ReportText(error.message) + "\"";
}

std::string WhyNotNumber(const std::string& word) {
  if (word.empty()) return "a number is missing";
  if (word.find_first_of(",;\t") != std::string::npos)
    return "\"" + word + "\" is no number: only blanks separate the words";
  return "\"" + word + "\" is no number";
}

// The panel makes its button from the placement as far as it was read: without a name, so it
// opens "_1.msk" at the root.
std::string PanelBox(const std::string& shown) {
  return "; the panel's button of this key has no name yet, so a second box says \"Cannot open "
         "file " +
         shown + "_1.msk.\"";
}

LoadErrorText ForPlacement(const LoadError& error, const DescriptionLines& lines,
                           const std::string& shown) {
  for (const char* key : kPlacementKeys) {
    auto it = lines.interfaceKeys.find(key);
    if (it == lines.interfaceKeys.end()) {
      std::string misspelt;
      for (const IgnoredLine& ignored : lines.interfaceIgnored)
        if (ignored.key == key)
          misspelt = " (line " + std::to_string(ignored.line) + " has \"" + ignored.text +
                     "\", a key the menu does not know)";
      return {0, std::string(key) + " is missing from [interface]" + misspelt + ": " + Box(error) +
                     " and reads no entries" + kGreyWindow + " and no buttons" + PanelBox(shown) +
                     ". Add " + key +
                     "=X Y NAME: the button's left and top edge in the panel and the base name "
                     "of its files"};
    }
    if (std::optional<std::string> bad = BadNumber(it->second.value))
      return {it->second.line, std::string(key) + "=" + it->second.value + ": " +
                                   WhyNotNumber(*bad) + ": " + Box(error) +
                                   " and reads no entries" + kGreyWindow + " and no buttons" +
                                   PanelBox(shown) +
                                   ". Write X Y NAME with blanks between, such "
                                   "as 10 400 cdmenu\\close"};
  }
  return {0, ""};
}

LoadErrorText ForPic(const LoadError& error, const DescriptionLines& lines,
                     const std::string& shown) {
  for (size_t i = 0; i < lines.entries.size(); ++i) {
    const EntryLines& entry = lines.entries[i];
    if (!entry.pic.line) continue;
    std::optional<std::string> bad = BadNumber(entry.pic.value);
    if (!bad) continue;
    // The entry counted at the failure gets a button all the same, from the picture name it had
    // so far: none when this is its first PIC line, so the menu opens "_1.msk" at the root.
    const std::string before = i == 0   ? ", no buttons"
                               : i == 1 ? ", the button of entry 1"
                                        : ", the buttons of entries 1 to " + std::to_string(i);
    const std::string second = entry.picLines.size() > 1 && entry.picLines.front() != entry.pic.line
                                   ? ""
                                   : " and a second box \"Cannot open file " + shown +
                                         "_1.msk.\" for this entry, "
                                         "which has no picture yet";
    return {entry.pic.line, "PIC=" + entry.pic.value + ": " + WhyNotNumber(*bad) + ": " +
                                Box(error) + " and reads no further entries" + kGreyWindow +
                                before + second +
                                ". Write PIC=X Y NAME with blanks between, such as PIC=40 100 "
                                "cdmenu\\games"};
  }
  return {0, ""};
}

LoadErrorText ForSound(const LoadError& error, const DescriptionLines& lines,
                       const std::string& shown) {
  for (const EntryLines& entry : lines.entries) {
    if (entry.sound.line && error.message == "Cannot open file " + shown + entry.sound.value)
      return {entry.sound.line, "SOUND=" + entry.sound.value +
                                    ": the sound file cannot be opened: " + Box(error) +
                                    " and reads no further entries" + kGreyWindow +
                                    ". Put the file on the disc or correct the name (a WAVE "
                                    "file, relative to the disc's root)"};
  }
  return {0, ""};
}

}  // namespace

LoadErrorText DescribeLoadError(const LoadError& error, const DescriptionLines& lines,
                                const std::string& shown) {
  LoadErrorText text{0, ""};
  if (error.kind == "EConvertError" && !lines.interfaceSection) {
    text.message = "the file has no [interface] section: " + Box(error) + " and reads no entries" +
                   kGreyWindow +
                   " and no buttons. Start the file with a line [interface] and its keys";
  } else if (error.kind == "EConvertError") {
    text = ForPlacement(error, lines, shown);
    if (text.message.empty()) text = ForPic(error, lines, shown);
  } else if (error.kind == "EFOpenError") {
    text = ForSound(error, lines, shown);
  }
  if (text.message.empty())
    text.message = Box(error) + " (" + error.kind + ") and reads no further entries" + kGreyWindow +
                   ". Correct cdmenu\\menu.ini where it stops";
  return text;
}

}  // namespace kolomir::check
