// Sheets linked by a page (<link rel=stylesheet href=...>) or imported by its sheets are files
// beside it. The engine does
// not open files: the view reads them through this interface once per load, before layout.
#pragma once

#include <optional>
#include <string>

#include "html/parse/document.h"

namespace kolomir::html {

class StyleSheetFiles {
 public:
  virtual ~StyleSheetFiles() = default;
  // The bytes of a linked sheet, its name as the page wrote it (Windows-1250); nothing when it
  // cannot be read, which leaves the page without that sheet.
  virtual std::optional<std::string> Read(const std::string& href) = 0;
};

// Reads every linked sheet of the document into it, decoded by SheetCharset (charset.h), and the
// sheets that each sheet imports by @import, named as links are (at most 32 sheets a page, each
// of at most 1 MB).
void ReadLinkedStyleSheets(Document& doc, StyleSheetFiles& files);
// Whether a source's text was read through the view, so that a page parsed again needs it again.
bool KeepsReadText(const StyleSource& source);

}  // namespace kolomir::html
