// Windows only: Windows-1250 text to and from the UTF-16 of the wide (W) functions.
#pragma once

#include <string>
#include <string_view>

#include "base/text1250.h"

namespace kolomir {

inline std::wstring Widen(std::string_view text) {
  std::u16string u = Cp1250ToUtf16(text);
  return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(std::wstring_view text) {
  return Utf16ToCp1250(std::u16string(text.begin(), text.end()));
}

}  // namespace kolomir
