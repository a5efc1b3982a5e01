// The small text rules of the menu description: words, integers, blank lines and cut fields.
// Every text is Windows-1250 bytes, compared byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kolomir {

// Word n (from 1) of text: words are maximal runs of characters that are not delimiters; a run of
// delimiters of any length separates two words, and delimiters at either end are skipped. A word
// beyond the last gives the empty text.
std::string ExtractWord(int n, std::string_view text, std::string_view delimiters);

// The integer rule: leading spaces (code 32 only), then either an optional sign and decimal
// digits within the signed 32-bit range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and
// hexadecimal digits giving at most 32 bits (8000_0000 and up are negative). Nothing may follow.
bool TryStrToInt(std::string_view word, int32_t& value);
// As TryStrToInt; a failure raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& word);

// The text with every character of code 0 to 32 removed from both ends.
std::string_view TrimControl(std::string_view text);
// True when nothing is left after TrimControl.
bool IsBlank(std::string_view text);

// The first `limit` characters of text: how a bounded field stores a longer value.
std::string CutTo(std::string_view text, size_t limit);

}  // namespace kolomir
