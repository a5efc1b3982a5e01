// One text saved in each encoding an editor may save it in, for tests that read all of them.
#pragma once

#include <string>
#include <vector>

#include "base/text1250.h"

namespace kolomir::test {

struct SavedText {
  const char* encoding;
  std::string bytes;
};

inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// cp1250: text in Windows-1250 (every character of it has a Windows-1250 form).
inline std::vector<SavedText> InEveryEncoding(const std::string& cp1250) {
  const std::string utf8 = Cp1250ToUtf8(cp1250);
  const std::u16string wide = Cp1250ToUtf16(cp1250);
  return {
      {"Windows-1250", cp1250},
      {"UTF-8", utf8},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE", Utf16Bytes(wide, false)},
      {"UTF-16 BE", Utf16Bytes(wide, true)},
  };
}

}  // namespace kolomir::test
