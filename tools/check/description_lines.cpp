/*
 * Builds a line map of the menu description in two passes over the same content, each with its own
 * parsing rules. The first walks the whole text and records the keys of the first "[interface]"
 * section; the second pulls lines from a LineReader, looks for the "[SECTIONS]" marker and then
 * groups the lines after it into blocks and entries. Lines with an unmatched key are compared with
 * the known keys by edit distance, to tell a likely slip from a comment. Both passes and the
 * search for foreign characters number lines alike, so their results can be quoted together. They
 * write into one DescriptionLines, which keeps its partial content if a later step throws.
 */
#include "description_lines.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

#include "base/errors.h"
#include "base/text1250.h"
#include "base/text_encoding.h"
#include "file_bytes.h"
#include "menu/line_reader.h"
#include "menu/text_rules.h"

namespace kolomir::check {
namespace {

constexpr int64_t kMaxDescriptionBytes = 16 * 1024 * 1024;

// CR and LF are not in the set, because the caller has already cut the text at them.
std::string TrimBlanks(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == 26 || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Only A to Z change; bytes above 0x7F stay as they are, whatever the locale.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Edits (insert, delete, change, swap two neighbours) that turn a into b.
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the cost of turning the first i letters of a into the first j letters of b, so row
  // 0 and column 0 are pure inserts and deletes.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // The swap case: for "PCI" and "PIC" at i = j = 3, the last two letters cross over, so the
      // cost is d[1][1] + 1 = 1 instead of 2. The tests i > 1 and j > 1 keep the indexes i - 2 and
      // j - 2 in range.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The key a word that is no key looks meant for: a letter or two off (one for short keys).
std::string NearKey(const std::string& word, const std::vector<std::string>& keys) {
  // The comparison is case-sensitive, so word and keys must come in the same case. The cast is
  // needed because isalpha is undefined for negative char values.
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return "";
  for (const std::string& key : keys) {
    const size_t allowed = key.size() <= 4 ? 1 : 2;
    // The first key within reach wins, not the closest one, so the order of the list matters. A
    // word may be at most one letter shorter than the key: "INSTA" is two edits from "INSTALL" but
    // is turned down, since 5 + 1 < 7.
    if (word.size() + 1 >= key.size() && EditDistance(word, key) <= allowed) return key;
  }
  return "";
}

std::vector<std::string> Keys(std::span<const char* const> keys, bool upper) {
  std::vector<std::string> out;
  for (const char* key : keys) out.push_back(upper ? UpperCaseAscii(key) : key);
  return out;
}

// The interface keys as the INI reader sees them: the first "[interface]" section, the first line
// of each key. Lines are counted as an editor counts them.
void LocateInterface(std::string_view bytes, DescriptionLines& out) {
  enum { Before, Inside, After } state = Before;
  const std::vector<std::string> known = Keys(kInterfaceKeys, false);
  int line = 1;
  size_t start = 0;
  // i runs one past the last byte so that a final line without a line end is handled too.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n';
    if (!end) continue;
    const std::string text = TrimBlanks(bytes.substr(start, i - start));
    if (text.starts_with("[") && text.find(']') != std::string::npos) {
      // For "[interface]" rfind gives 10, so 9 characters are taken from position 1. A line that
      // opens with "[" but has no "]" is no section header and falls through to the key branch.
      const std::string name = LowerAscii(TrimBlanks(text.substr(1, text.rfind(']') - 1)));
      // After is final: a second "[interface]" section finds the state past Before and is not
      // entered.
      if (state == Inside) state = After;
      if (state == Before && name == "interface") state = Inside;
    } else if (state == Inside && !text.empty() && text[0] != ';') {
      const size_t eq = text.find('=');
      // Without "=" eq is npos, so the whole line becomes the key and its value is empty.
      const std::string key = LowerAscii(TrimBlanks(text.substr(0, eq)));
      const std::string value = eq == std::string::npos ? "" : TrimBlanks(text.substr(eq + 1));
      // try_emplace leaves an existing key alone, which is what makes the first line of a repeated
      // key count.
      out.interfaceKeys.try_emplace(key, KeyLine{line, value});
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        const std::string near = NearKey(key, known);
        if (!near.empty())
          out.interfaceIgnored.push_back({IgnoredLine::Why::Misspelt, line, text, near});
      }
    }
    // A CR LF pair is one line end; without this skip each such line would count twice.
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    ++line;
    start = i + 1;
  }
  out.interfaceSection = state != Before;
}

// Matches exactly, so the caller must pass the word in upper case.
bool IsEntryKey(const std::string& upper) {
  for (const char* key : kEntryKeys)
    if (upper == key) return true;
  return false;
}

// A line the loader matches with no key: what it looks meant for, if anything.
std::optional<IgnoredLine> Ignored(const std::string& text, int line) {
  const std::string word = ExtractWord(1, text, "=");
  const std::string trimmed = UpperCaseAscii(std::string(TrimControl(word)));
  // The caller has already failed to match the untrimmed word, so a match here means the trimming
  // made the difference, as in "PIC =10 20 name".
  if (IsEntryKey(trimmed)) return IgnoredLine{IgnoredLine::Why::BlankInKey, line, text, trimmed};
  if (text.find('=') == std::string::npos) {
    // "PIC 10 20 name", "HTML: page.htm": a key without its "=".
    const std::string first = UpperCaseAscii(ExtractWord(1, trimmed, " :\t"));
    if (IsEntryKey(first)) return IgnoredLine{IgnoredLine::Why::NoEquals, line, text, first};
    return std::nullopt;
  }
  // Guessing is limited to lines with "=", so that a plain comment whose first word resembles a
  // key is not reported. "PCI=10 20 name" gives "PIC".
  const std::string near = NearKey(trimmed, Keys(kEntryKeys, true));
  if (!near.empty()) return IgnoredLine{IgnoredLine::Why::Misspelt, line, text, near};
  return std::nullopt;
}

bool HasLineFeed(const std::string& text) {
  return text.find('\n') != std::string::npos;
}

// A "[SECTIONS]" line inside a line that holds LFs: the loader does not see it.
bool MarkerAmongLineFeeds(const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    // After the last LF find returns npos; min turns that into the end of the text, and the next
    // start, size + 1, ends the loop.
    const size_t lf = std::min(text.find('\n', start), text.size());
    if (UpperCaseAscii(TrimControl(text.substr(start, lf - start))) == "[SECTIONS]") return true;
    start = lf + 1;
  }
  return false;
}

// The characters outside Windows-1250, with lines counted as LocateInterface counts them.
void LocateForeign(std::string_view bytes, DetectedEncoding detected, DescriptionLines& out) {
  // The byte order mark is cut off first so that it does not count as a column.
  const std::u16string text = DecodeText(bytes.substr(detected.markSize), detected.encoding);
  int line = 1, column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      column = 0;
      continue;
    }
    ++column;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (UnicodeToCp1250(c) < 0) out.foreign.push_back({line, column, c});
  }
}

// The entry part with the loader's own reader and rules (see prefs.cpp).
void LocateEntries(LineReader& reader, DescriptionLines& out) {
  int next = 1;
  auto read = [&](int& line) {
    std::string text = reader.ReadLine();
    line = next;
    next += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text;
  };
  std::string current;
  int line = 0;
  bool found = false;
  while (!reader.Eof()) {
    // The test looks at the line read in the previous pass, so line still holds the marker's
    // number at the break. If the reader is at its end right after the marker, the loop stops
    // before this test and no marker is found.
    if (UpperCaseAscii(TrimControl(current)) == "[SECTIONS]") {
      found = true;
      break;
    }
    current = read(line);
    if (!out.markerInLineFeeds && HasLineFeed(current) && MarkerAmongLineFeeds(current))
      out.markerInLineFeeds = line;
  }
  if (!found) return;
  out.markerLine = line;
  out.entries.emplace_back();
  EntryLines::Pictureless block;  // the block being read; first is 0 before its first line
  int blockPic = 0, blockOther = 0;
  while (!reader.Eof()) {
    const std::string text = read(line);
    // Taken anew for each line, because emplace_back may move the entries and leave an older
    // reference dangling.
    EntryLines& entry = out.entries.back();
    if (IsBlank(text)) {
      // A blank line closes the entry only if its PIC value has a third word, the picture name:
      // "10 20 name" does, "10 20" does not. Otherwise the entry stays open and the next block
      // adds to it. Further blank lines change nothing, since block.first is then 0.
      if (!ExtractWord(3, entry.pic.value, " ").empty())
        out.entries.emplace_back();
      else if (block.first && (block.keys || block.ignoredPic || block.picLine))
        entry.pictureless.push_back(block);
      block = {};
      blockPic = blockOther = 0;
      continue;
    }
    if (!out.lineFeedLine && HasLineFeed(text)) out.lineFeedLine = line;
    if (entry.first == 0) entry.first = line;
    if (block.first == 0) block.first = line;
    const std::string key = UpperCaseAscii(ExtractWord(1, text, "="));
    const KeyLine at{line, ExtractWord(2, text, "=")};
    if (key == "PIC") {
      if (blockPic)
        entry.mergedPics.push_back({blockPic, line, blockOther > blockPic ? blockOther : 0});
      entry.pic = at;
      entry.picLines.push_back(line);
      blockPic = line;
      // A later PIC with a name in the same block clears the mark left by one without.
      block.picLine = ExtractWord(3, at.value, " ").empty() ? line : 0;
    } else if (IsEntryKey(key)) {
      block.keys = true;
      (key == "HTML"      ? entry.html
       : key == "RUN"     ? entry.run
       : key == "INSTALL" ? entry.install
                          : entry.sound) = at;
      entry.keyLines[key].push_back(line);
    } else if (std::optional<IgnoredLine> ignored = Ignored(text, line)) {
      if (ignored->key == "PIC") block.ignoredPic = true;
      entry.ignored.push_back(*ignored);
    } else {
      entry.otherLines.push_back(line);
      blockOther = line;
    }
  }
  // Catches a block that runs up to the end of the file; one followed by a blank line has already
  // been filed and reset in the loop.
  if (ExtractWord(3, out.entries.back().pic.value, " ").empty() && block.first &&
      (block.keys || block.ignoredPic || block.picLine))
    out.trailingPictureless = block;
}

}  // namespace

DescriptionLines LocateLines(const std::string& path) {
  DescriptionLines out;
  std::string text;
  bool converted = false;
  try {
    if (std::optional<FileBytes> file = ReadFileBytes(path, kMaxDescriptionBytes)) {
      const std::string_view bytes(reinterpret_cast<const char*>(file->bytes.data()),
                                   file->bytes.size());
      const DetectedEncoding detected = DetectTextEncoding(bytes, true);
      converted = detected.encoding != TextEncoding::kWindows1250;
      // Must come before the conversion, after which the foreign characters can no longer be told
      // from a real "?".
      if (converted) LocateForeign(bytes, detected, out);
      text = TextToCp1250(bytes, detected);
      LocateInterface(text, out);
    }
    // The loader reads a converted file from the text it was converted to (see prefs.cpp).
    if (converted) {
      // text is moved away here, so LocateInterface has to be done with it by now.
      LineReader reader(std::move(text), 0);
      LocateEntries(reader, out);
    } else {
      LineReader reader(path);
      LocateEntries(reader, out);
    }
  } catch (const std::exception&) {
    // What was found before the failure stays; the loader reports the failure itself.
  }
  return out;
}

}  // namespace kolomir::check
