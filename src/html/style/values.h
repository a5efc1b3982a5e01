// Attribute and property values as old pages write them: colours with or without "#", names of
// the common colours, lengths in pixels or percent, small integers. Unreadable values give
// nothing, so the default stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/geometry.h"

namespace kolomir::html {

struct Length {
  int value = 0;
  bool percent = false;
};

std::optional<Color> ParseColor(std::u16string_view text);
std::optional<Length> ParseLength(std::u16string_view text);
// A leading signed integer, clamped to +-1,000,000.
std::optional<int> ParseInt(std::u16string_view text);
std::u16string_view Trim(std::u16string_view text);
// ASCII lower case; other characters as they are.
std::u16string LowerAscii(std::u16string_view text);
bool EqualsIgnoreCase(std::u16string_view text, std::string_view lowerAscii);

}  // namespace kolomir::html
