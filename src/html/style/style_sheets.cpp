#include "html/style/style_sheets.h"

#include <algorithm>

namespace kolomir::html {
namespace {

constexpr size_t kMaxSheetBytes = 1024 * 1024;  // a sheet for one page is a few kilobytes

}  // namespace

void ReadLinkedStyleSheets(Document& doc, StyleSheetFiles& files) {
  for (size_t i = 0; i < doc.StyleSources().size(); ++i) {
    const StyleSource& source = doc.StyleSources()[i];
    if (!source.linked) continue;
    std::optional<std::string> bytes = files.Read(source.href);
    if (!bytes) continue;
    std::string_view text(*bytes);
    text = text.substr(0, std::min(text.size(), kMaxSheetBytes));
    doc.SetLinkedSheet(i, DecodeBytes(text, SheetCharset(text, doc.PageCharset())));
  }
}

}  // namespace kolomir::html
