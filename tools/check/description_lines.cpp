#include "description_lines.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text1250.h"
#include "base/text_encoding.h"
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
void LocateInterface(std::string_view bytes, DescriptionLines& out) {
  enum { Before, Inside, After } state = Before;
  int line = 1;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n';
    if (!end) continue;
    const std::string text = TrimBlanks(bytes.substr(start, i - start));
    if (text.starts_with("[") && text.find(']') != std::string::npos) {
      const std::string name = LowerAscii(TrimBlanks(text.substr(1, text.rfind(']') - 1)));
      if (state == Inside) state = After;
      if (state == Before && name == "interface") state = Inside;
    } else if (state == Inside && !text.empty()) {
      const size_t eq = text.find('=');
      const std::string key = LowerAscii(TrimBlanks(text.substr(0, eq)));
      const std::string value = eq == std::string::npos ? "" : TrimBlanks(text.substr(eq + 1));
      out.interfaceKeys.try_emplace(key, KeyLine{line, value});
    }
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    ++line;
    start = i + 1;
  }
}

// The characters outside Windows-1250, with lines counted as LocateInterface counts them.
void LocateForeign(std::string_view bytes, DetectedEncoding detected, DescriptionLines& out) {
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
  std::string text;
  bool converted = false;
  try {
    if (std::optional<FileBytes> file = ReadFileBytes(path, kMaxDescriptionBytes)) {
      const std::string_view bytes(reinterpret_cast<const char*>(file->bytes.data()),
                                   file->bytes.size());
      const DetectedEncoding detected = DetectTextEncoding(bytes, true);
      converted = detected.encoding != TextEncoding::kWindows1250;
      if (converted) LocateForeign(bytes, detected, out);
      text = TextToCp1250(bytes, detected);
      LocateInterface(text, out);
    }
    // The loader reads a converted file from the text it was converted to (see prefs.cpp).
    if (converted) {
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
