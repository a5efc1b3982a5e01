// Windows-1250 text. Every text the system reads (menu.ini, file names, page text, link targets) is
// 8-bit Windows-1250 and compared byte for byte; these functions convert explicitly at the edges, so
// nothing depends on the code page or locale of the machine the program runs on.
#pragma once

#include <string>
#include <string_view>

namespace kolomir {

char16_t Cp1250ToUnicode(unsigned char byte);
// The Windows-1250 byte of a character, or -1 when the code page has none.
int UnicodeToCp1250(char32_t c);

std::u16string Cp1250ToUtf16(std::string_view text);
// Characters outside the code page become "?".
std::string Utf16ToCp1250(std::u16string_view text);
std::string Cp1250ToUtf8(std::string_view text);
// Characters outside the code page and malformed sequences become "?".
std::string Utf8ToCp1250(std::string_view text);

// The locale-aware rule (sound names, the words EXIT and MINIMIZE): every lower-case letter of
// Windows-1250 that has a capital in the code page becomes that capital.
unsigned char UpperCase1250(unsigned char byte);
std::string UpperCaseLocale(std::string_view text);
// The ASCII-only rule (menu.ini keys, its marker, link command words): only a to z change.
std::string UpperCaseAscii(std::string_view text);

}  // namespace kolomir
