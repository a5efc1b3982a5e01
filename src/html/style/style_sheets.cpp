#include "html/style/style_sheets.h"

#include <algorithm>

#include "base/text1250.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxSheetBytes = 1024 * 1024;  // a sheet for one page is a few kilobytes
constexpr size_t kMaxSheets = 32;               // linked, inline and imported, for one page
constexpr int kMaxImportDepth = 4;

class SheetReader {
 public:
  SheetReader(StyleSheetFiles& files, Charset page, size_t budget)
      : files_(files), page_(page), budget_(budget) {}

  bool Read(const std::string& href, std::u16string& out) {
    std::optional<std::string> bytes = files_.Read(href);
    if (!bytes) return false;
    std::string_view text(*bytes);
    text = text.substr(0, std::min(text.size(), kMaxSheetBytes));
    out = DecodeBytes(text, SheetCharset(text, page_));
    std::replace(out.begin(), out.end(), kSheetMark, u' ');  // no sheet holds the mark
    RebaseUrls(href, out);
    return true;
  }

  // A sheet's pictures are named from its folder; the page names them from its own. Only the
  // rules' (after the first brace): the imports before them are named so already.
  static void RebaseUrls(const std::string& href, std::u16string& text) {
    const size_t folder = href.find_last_of("/\\") + 1;
    if (folder == 0) return;
    const std::u16string prefix = Cp1250ToUtf16(std::string_view(href).substr(0, folder));
    std::u16string out;
    size_t done = 0;
    for (size_t at = text.find('{'); (at = text.find(u"url(", at)) != std::u16string::npos;) {
      at += 4;
      while (at < text.size() && (text[at] == ' ' || text[at] == '"' || text[at] == '\''))
        ++at;
      std::u16string_view rest = std::u16string_view(text).substr(at, 8);
      if (rest.empty() || rest[0] == '/' || rest[0] == '\\' || rest[0] == ')' ||
          rest.find(':') != std::u16string_view::npos || out.size() > 2 * kMaxSheetBytes)
        continue;
      out.append(text, done, at - done);
      out += prefix;
      done = at;
    }
    if (done == 0) return;
    out.append(text, done);
    text = std::move(out);
  }

  // The sheets that the @import rules at the head of text import (only there do they count),
  // theirs first, as pieces of the mark, a media list, the mark, a sheet. Names are those of the
  // sheet that imports them, as a page's are of the page; the outer media list, when there is
  // one, stands for the inner ones.
  void Imports(std::u16string_view text, const std::string& from, std::u16string_view media,
               int depth, std::u16string& out) {
    const size_t folder = from.find_last_of("/\\") + 1;  // 0 for none
    size_t pos = 0;
    while (pos < text.size() && depth < kMaxImportDepth && budget_ > 0) {
      std::u16string_view rest = Trim(text.substr(pos));
      if (rest.empty()) return;
      pos = static_cast<size_t>(rest.data() - text.data());
      size_t end = rest.starts_with(u"/*") ? rest.find(u"*/") : std::u16string_view::npos;
      if (end != std::u16string_view::npos) {
        pos += end + 2;
        continue;
      }
      bool import = rest.size() > 7 && EqualsIgnoreCase(rest.substr(0, 7), "@import");
      if (!import && !rest.starts_with(u"@charset")) return;
      end = std::min(rest.find(';'), rest.size());
      pos += std::min(end + 1, rest.size());
      if (!import) continue;
      // url(name), url("name") or "name", then the media list.
      std::u16string_view rule = Trim(rest.substr(7, end - 7)), url = rule;
      size_t after = 0;
      if (rule.starts_with(u"url(")) {
        after = std::min(rule.find(')'), rule.size());
        url = Trim(rule.substr(4, after - 4));
        ++after;
      }
      if (!url.empty() && (url[0] == '"' || url[0] == '\'')) {
        size_t close = std::min(url.find(url[0], 1), url.size());
        if (after == 0) after = close + 1;
        url = url.substr(1, close - 1);
      } else if (after == 0) {
        continue;  // neither a string nor url()
      }
      if (url.empty()) continue;
      --budget_;
      std::string name = Utf16ToCp1250(url);
      if (name[0] != '/' && name[0] != '\\' && name.find(':') == std::string::npos)
        name.insert(0, from, 0, folder);
      std::u16string sheet;
      if (!Read(name, sheet)) continue;
      std::u16string_view list =
          media.empty() ? Trim(rule.substr(std::min(after, rule.size()))) : media;
      Imports(sheet, name, list, depth + 1, out);
      out += kSheetMark;
      out += list;
      out += kSheetMark;
      out += sheet;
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
    std::u16string text;
    if (source.linked && !reader.Read(source.href, text)) continue;
    std::u16string_view sheet = source.linked ? std::u16string_view(text) : own;
    std::u16string pieces;
    reader.Imports(sheet, source.linked ? source.href : std::string(), media, 0, pieces);
    if (pieces.empty() && media.empty()) {
      if (source.linked) doc.SetLinkedSheet(i, std::move(text));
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
