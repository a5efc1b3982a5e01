// The page's character set. A byte-order mark wins; then a meta element naming one we know,
// unless it says UTF-8 and the bytes are not; then UTF-8 for bytes that are valid UTF-8 with a
// multi-byte sequence; else Windows-1250. Text is held as UTF-16 inside the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_encoding.h"

namespace kolomir::html {

enum class Charset { kWindows1250, kIso88592, kWindows1252, kUtf8, kUtf16Le, kUtf16Be };

// The page's charset by the rules above; the meta element is looked for near the top.
Charset DetectCharset(std::string_view bytes);
// A linked style sheet's: its own byte-order mark, else the page's (detected when the page is
// UTF-16, whose sheets are not, or when the page's UTF-8 does not fit the sheet's bytes).
Charset SheetCharset(std::string_view bytes, Charset page);
// A charset label as written in a page; nothing for labels we do not know.
std::optional<Charset> CharsetFromLabel(std::string_view label);
// The text of bytes in charset; a byte-order mark of that charset is skipped.
std::u16string DecodeBytes(std::string_view bytes, Charset charset);

}  // namespace kolomir::html
