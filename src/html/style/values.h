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

// A colour with its opacity, 0 (transparent) to 255.
struct Rgba {
  Color color;
  uint8_t alpha = 255;
};

// Names, #rgb[a], #rrggbb[aa], rgb[a]() and hsl[a](). ParseColor takes a colour as opaque and
// gives nothing for a transparent one; Blend gives a colour as it shows over another.
std::optional<Rgba> ParseColorAlpha(std::u16string_view text);
std::optional<Color> ParseColor(std::u16string_view text);
Color Blend(Rgba color, Color backdrop);
std::optional<Length> ParseLength(std::u16string_view text);
// A leading signed integer, clamped to +-1,000,000.
std::optional<int> ParseInt(std::u16string_view text);
std::u16string_view Trim(std::u16string_view text);
// ASCII lower case; other characters as they are.
std::u16string LowerAscii(std::u16string_view text);
bool EqualsIgnoreCase(std::u16string_view text, std::string_view lowerAscii);
// Whether the text is one of the names of a "|"-separated list of lower case names, in any case.
bool InList(std::u16string_view text, std::string_view lowerAsciiNames);

}  // namespace kolomir::html
