#include "description_lines.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text1250.h"
#include "file_bytes.h"
#include "menu/line_reader.h"
#include "menu/text_rules.h"

namespace kolomir::check {
namespace {

constexpr int64_t kMaxDescriptionBytes = 16 * 1024 * 1024;

std::string TrimBlanks(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == 26 || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The interface keys as the INI reader sees them: the first "[interface]" section, the first line
// of each key. Lines are counted as an editor counts them.
void LocateInterface(const std::vector<unsigned char>& bytes, DescriptionLines& out) {
  enum { Before, Inside, After } state = Before;
  int line = 1;
  size_t start = 0;
  // The index runs one past the last byte, so a last line without a line break is handled too. The
  // size test comes first and keeps bytes[i] from being read there.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n';
    if (!end) continue;
    const std::string text = TrimBlanks(
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + start, i - start));
    if (text.starts_with("[") && text.find(']') != std::string::npos) {
      // The name reaches to the last bracket: "[ Interface ] x" has it at 12, so 11 characters
      // from 1 are taken and trimmed to "interface".
      const std::string name = LowerAscii(TrimBlanks(text.substr(1, text.rfind(']') - 1)));
      // This test must precede the next one. After is never left, so a second [interface] header
      // cannot reopen the section.
      if (state == Inside) state = After;
      if (state == Before && name == "interface") state = Inside;
    } else if (state == Inside && !text.empty()) {
      // Without "=" the whole line becomes the key and its value is empty.
      const size_t eq = text.find('=');
      const std::string key = LowerAscii(TrimBlanks(text.substr(0, eq)));
      const std::string value = eq == std::string::npos ? "" : TrimBlanks(text.substr(eq + 1));
      out.interfaceKeys.try_emplace(key, KeyLine{line, value});
    }
    // CR LF counts as one line break, a lone CR or LF as one each.
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    ++line;
    start = i + 1;
  }
}

// The entry part with the loader's own reader and rules (see prefs.cpp).
void LocateEntries(const std::string& path, DescriptionLines& out) {
  LineReader reader(path);
  int next = 1;
  auto read = [&](int& line) {
    std::string text = reader.ReadLine();
    line = next;
    // A text may hold line feeds of its own. With two inside, next moves on by 3 while line keeps
    // the number where the text began.
    next += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text;
  };
  std::string current;
  int line = 0;
  bool found = false;
  while (!reader.Eof()) {
    if (UpperCaseAscii(TrimControl(current)) == "[SECTIONS]") {
      found = true;
      break;
    }
    current = read(line);
  }
  if (!found) return;
  out.entries.emplace_back();
  while (!reader.Eof()) {
    const std::string text = read(line);
    EntryLines& entry = out.entries.back();
    if (IsBlank(text)) {
      // A blank line closes the block only once PIC has a third word, as in "10 20 play". Further
      // blank lines meet an entry without PIC and add nothing.
      if (!ExtractWord(3, entry.pic.value, " ").empty()) out.entries.emplace_back();
      continue;
    }
    if (entry.first == 0) entry.first = line;
    const std::string key = UpperCaseAscii(ExtractWord(1, text, "="));
    const KeyLine at{line, ExtractWord(2, text, "=")};
    if (key == "PIC")
      entry.pic = at;
    else if (key == "HTML")
      entry.html = at;
    else if (key == "RUN")
      entry.run = at;
    else if (key == "INSTALL")
      entry.install = at;
    else if (key == "SOUND")
      entry.sound = at;
  }
}

}  // namespace

DescriptionLines LocateLines(const std::string& path) {
  DescriptionLines out;
  if (std::optional<FileBytes> file = ReadFileBytes(path, kMaxDescriptionBytes))
    LocateInterface(file->bytes, out);
  try {
    LocateEntries(path, out);
  } catch (const std::exception&) {
    // What was found before the failure stays; the loader reports the failure itself.
  }
  return out;
}

}  // namespace kolomir::check
