// The page's character set: Windows-1250 unless a meta element names another one we know.
// Text is held as UTF-16 inside the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolomir::html {

enum class Charset { kWindows1250, kIso88592, kWindows1252, kUtf8 };

// The charset named by "charset=" inside a meta element near the top of the page.
Charset DetectCharset(std::string_view bytes);
// A charset label as written in a page; Windows-1250 for labels we do not know.
Charset CharsetFromLabel(std::string_view label);
std::u16string DecodeBytes(std::string_view bytes, Charset charset);
// Appends one code point (at most U+10FFFF) as UTF-16: a surrogate pair above U+FFFF.
void AppendUtf16(uint32_t code, std::u16string& out);

}  // namespace kolomir::html
