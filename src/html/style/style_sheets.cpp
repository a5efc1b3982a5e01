#include "html/style/style_sheets.h"

#include <algorithm>

#include "base/text1250.h"
#include "html/style/css_parser.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxSheetBytes = 1024 * 1024;  // a sheet for one page is a few kilobytes
constexpr size_t kMaxSheets = 32;               // linked, inline and imported, for one page
constexpr int kMaxImportDepth = 4;

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct Import {
  std::u16string url;
  std::u16string media;
};

// The @import rules at the head of a sheet (only there do they count), after blanks, comments,
// the markers that hide a sheet from old browsers and @charset.
std::vector<Import> LeadingImports(std::u16string_view text) {
  std::vector<Import> imports;
  size_t pos = 0;
  while (pos < text.size() && imports.size() < kMaxSheets) {
    std::u16string_view rest = text.substr(pos);
    if (IsBlank(rest[0])) {
      ++pos;
    } else if (rest.starts_with(u"/*")) {
      size_t end = text.find(u"*/", pos + 2);
      pos = end == std::u16string_view::npos ? text.size() : end + 2;
    } else if (rest.starts_with(u"<!--") || rest.starts_with(u"-->")) {
      pos += rest[0] == '<' ? 4 : 3;
    } else if (rest.starts_with(u"@charset")) {
      pos = std::min(text.find(';', pos), text.size() - 1) + 1;
    } else if (rest.size() > 7 && EqualsIgnoreCase(rest.substr(0, 7), "@import") &&
               (IsBlank(rest[7]) || rest[7] == '"' || rest[7] == '\'' || rest[7] == 'u')) {
      size_t end = std::min(rest.find(';'), rest.size());
      std::u16string_view rule = Trim(rest.substr(7, end - 7));
      pos += std::min(end + 1, rest.size());
      std::u16string_view url;
      size_t after = 0;
      if (rule.starts_with(u"url(")) {
        size_t close = rule.find(')');
        if (close == std::u16string_view::npos) continue;
        url = Trim(rule.substr(4, close - 4));
        after = close + 1;
      } else if (!rule.empty() && (rule[0] == '"' || rule[0] == '\'')) {
        size_t close = rule.find(rule[0], 1);
        if (close == std::u16string_view::npos) continue;
        url = rule.substr(0, close + 1);
        after = close + 1;
      } else {
        continue;
      }
      if (url.size() >= 2 && (url[0] == '"' || url[0] == '\'') && url.back() == url[0])
        url = url.substr(1, url.size() - 2);
      if (!url.empty())
        imports.push_back({std::u16string(url), std::u16string(Trim(rule.substr(after)))});
    } else {
      break;
    }
  }
  return imports;
}

class SheetReader {
 public:
  SheetReader(StyleSheetFiles& files, Charset page, size_t budget)
      : files_(files), page_(page), budget_(budget) {}

  std::optional<std::u16string> Read(const std::string& href) {
    std::optional<std::string> bytes = files_.Read(href);
    if (!bytes) return std::nullopt;
    std::string_view text(*bytes);
    text = text.substr(0, std::min(text.size(), kMaxSheetBytes));
    std::u16string decoded = DecodeBytes(text, SheetCharset(text, page_));
    std::replace(decoded.begin(), decoded.end(), kSheetMark, u' ');  // no sheet holds the mark
    return decoded;
  }

  // The sheets that text imports, theirs first, as pieces of the mark, a media list, the mark,
  // a sheet. Names are those of the sheet that imports them, as a page's are of the page.
  void Imports(std::u16string_view text, const std::string& from, std::u16string_view media,
               int depth, std::u16string& out) {
    if (depth >= kMaxImportDepth) return;
    std::string folder = from.substr(0, from.find_last_of("/\\") + 1);
    if (from.find_last_of("/\\") == std::string::npos) folder.clear();
    for (const Import& import : LeadingImports(text)) {
      if (budget_ == 0) return;
      --budget_;
      std::string name = Utf16ToCp1250(import.url);
      bool rooted = name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos;
      std::string href = rooted ? name : folder + name;
      std::optional<std::u16string> sheet = Read(href);
      if (!sheet) continue;
      std::u16string_view list = media.empty() ? std::u16string_view(import.media) : media;
      Imports(*sheet, href, list, depth + 1, out);
      out += kSheetMark;
      out += list;
      out += kSheetMark;
      out += *sheet;
    }
  }

 private:
  StyleSheetFiles& files_;
  Charset page_;
  size_t budget_;
};

}  // namespace

bool KeepsReadText(const StyleSource& source) {
  return source.linked || source.text.starts_with(kSheetMark);
}

void ReadLinkedStyleSheets(Document& doc, StyleSheetFiles& files) {
  size_t sources = doc.StyleSources().size();
  SheetReader reader(files, doc.PageCharset(), kMaxSheets - std::min(sources, kMaxSheets));
  for (size_t i = 0; i < sources; ++i) {
    const StyleSource& source = doc.StyleSources()[i];
    // The element's media list, when it has conditions, stands before its text.
    std::u16string_view media, own = source.text;
    if (own.starts_with(kSheetMark)) {
      size_t end = std::min(own.find(kSheetMark, 1), own.size());
      media = own.substr(1, end - 1);
      own.remove_prefix(std::min(end + 1, own.size()));
    }
    std::optional<std::u16string> text;
    if (source.linked) {
      text = reader.Read(source.href);
      if (!text) continue;
    }
    std::u16string_view sheet = text ? std::u16string_view(*text) : own;
    std::u16string pieces;
    reader.Imports(sheet, source.linked ? source.href : std::string(), media, 0, pieces);
    if (pieces.empty() && media.empty()) {
      if (text) doc.SetLinkedSheet(i, std::move(*text));
      continue;
    }
    pieces += kSheetMark;
    pieces += media;
    pieces += kSheetMark;
    pieces += sheet;
    doc.SetLinkedSheet(i, std::move(pieces));
  }
}

}  // namespace kolomir::html
