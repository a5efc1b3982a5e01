// Which encoding a text file was saved in, and its characters as UTF-16. Editors of today save
// UTF-8 (with or without a byte-order mark) or UTF-16 with a mark; older ones Windows-1250.
// A file without a mark is UTF-8 only when it is valid UTF-8 as a whole and holds at least one
// multi-byte sequence: plain ASCII reads the same either way, and Polish Windows-1250 text is
// practically never valid UTF-8, so such files keep reading exactly as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kolomir {

enum class TextEncoding { kWindows1250, kUtf8, kUtf16Le, kUtf16Be };

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::kWindows1250;
  size_t markSize = 0;  // bytes of the byte-order mark, 0 when there is none
};

// The encoding a byte-order mark names (UTF-8, UTF-16 LE, UTF-16 BE); markSize 0 without one.
DetectedEncoding ByteOrderMark(std::string_view bytes);
// Valid UTF-8 (no overlong forms, no encoded surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// Valid UTF-8 holding at least one multi-byte sequence.
bool IsMultibyteUtf8(std::string_view bytes);
// The mark if there is one; else UTF-8 when IsMultibyteUtf8 and utf8WithoutMark; else Windows-1250.
DetectedEncoding DetectTextEncoding(std::string_view bytes, bool utf8WithoutMark);

// The characters of bytes (the mark already removed) as UTF-16. A malformed UTF-8 byte becomes
// U+FFFD; an odd last byte of UTF-16 is no character.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);
// The text of bytes saved as detected (mark included) in Windows-1250: the bytes themselves for
// Windows-1250, else each character with no Windows-1250 form (or malformed) becomes "?", which
// no Windows file name can hold, so a name holding it names no file.
std::string TextToCp1250(std::string_view bytes, DetectedEncoding detected);
// Appends one code point (at most U+10FFFF) as UTF-16: a surrogate pair above U+FFFF.
void AppendUtf16(uint32_t code, std::u16string& out);

}  // namespace kolomir
