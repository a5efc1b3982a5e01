/*
 * Turns the text of attributes and style values into colours, lengths and integers, and item
 * numbers into list markers. Colours enter through ParseColorAlpha, which trims the text and picks
 * hex digits, a function or a name; ParseColor narrows its result to visible colours, and Blend
 * mixes one over a backdrop. Lengths are read by ParseInt, so they share its clamping. The
 * functions keep no state between calls, and the parsers answer unreadable text with an empty
 * optional.
 */
#include "html/style/values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "html/style/style.h"

namespace kolomir::html {
namespace {

// Greedy: takes the largest part that still fits, over and over. The table must stay in descending
// order with the subtractive pairs in it, so that 49 becomes "xl" (40) and "ix" (9), not
// "xxxxviiii".
std::u16string Roman(int n, bool upper) {
  static constexpr std::pair<int, const char*> kParts[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::u16string out;
  for (auto [value, letters] : kParts) {
    for (; n >= value; n -= value) {
      for (const char* c = letters; *c; ++c)
        out.push_back(static_cast<char16_t>(upper ? *c - 32 : *c));
    }
  }
  return out;
}

// Counts in 26 letters without a zero digit, hence n - 1 in both places, and builds from the last
// letter forward. For 28, 27 % 26 gives "b" and 27 / 26 leaves 1, which gives "a": "ab". For 26 it
// is a single "z".
std::u16string Alpha(int n, bool upper) {
  std::u16string out;
  for (; n > 0; n = (n - 1) / 26)
    out.insert(out.begin(), static_cast<char16_t>((upper ? 'A' : 'a') + (n - 1) % 26));
  return out;
}

}  // namespace

std::u16string ListMarkerText(ListType type, int n) {
  // Roman numerals and letters have no zero or negative numbers, so these are written in digits
  // whatever the type. The upper limit also bounds the Roman text, which grows by one "m" for each
  // thousand.
  if (type == ListType::kDecimal || n <= 0 || n > 100000) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end()) + u".";
  }
  if (type == ListType::kLowerRoman || type == ListType::kUpperRoman)
    return Roman(n, type == ListType::kUpperRoman) + u".";
  // Whatever is neither decimal nor Roman ends here, in lower case letters unless the type is
  // kUpperAlpha.
  return Alpha(n, type == ListType::kUpperAlpha) + u".";
}

namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Names must be in lower case, since EqualsIgnoreCase folds only the text it is given. The search
// is linear, so their order is free.
constexpr NamedColor kColors[] = {
    {"aqua", 0x00FFFF},      {"beige", 0xF5F5DC},     {"black", 0x000000},
    {"blue", 0x0000FF},      {"brown", 0xA52A2A},     {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},      {"darkblue", 0x00008B},  {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400}, {"darkred", 0x8B0000},   {"fuchsia", 0xFF00FF},
    {"gold", 0xFFD700},      {"gray", 0x808080},      {"green", 0x008000},
    {"grey", 0x808080},      {"ivory", 0xFFFFF0},     {"khaki", 0xF0E68C},
    {"lightblue", 0xADD8E6}, {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3},
    {"lime", 0x00FF00},      {"magenta", 0xFF00FF},   {"maroon", 0x800000},
    {"navy", 0x000080},      {"olive", 0x808000},     {"orange", 0xFFA500},
    {"pink", 0xFFC0CB},      {"purple", 0x800080},    {"red", 0xFF0000},
    {"silver", 0xC0C0C0},    {"tan", 0xD2B48C},       {"teal", 0x008080},
    {"violet", 0xEE82EE},    {"wheat", 0xF5DEB3},     {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
};

int Hex(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// #rgb, #rgba, #rrggbb, #rrggbbaa.
std::optional<Rgba> ParseHex(std::u16string_view digits) {
  // wide is 1 for two digits a channel and 0 for one; below it serves as a shift that turns a
  // digit's index into its channel.
  const size_t n = digits.size(), wide = n > 4;
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  uint8_t parts[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n; ++i) {
    int value = Hex(digits[i]);
    if (value < 0) return std::nullopt;
    uint8_t& part = parts[i >> wide];
    // A single digit is doubled: "f80" gives 15 * 17 = 255, 8 * 17 = 136 and 0. In the wide form
    // the even digit is stored first and the odd one shifts it up: "a5" gives 10, then 10 * 16 + 5
    // = 165.
    part = static_cast<uint8_t>(wide ? (i & 1 ? part * 16 : 0) + value : value * 17);
  }
  return Rgba{{parts[0], parts[1], parts[2]}, parts[3]};
}

uint8_t Byte(double v) {
  return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
}

// rgb(1, 2, 3), rgba(1, 2, 3, .5), rgb(10% 20% 30% / 1), hsl(120, 50%, 25%), hsla(...).
std::optional<Rgba> ParseFunction(std::u16string_view text) {
  size_t open = text.find('(');
  if (open == std::u16string_view::npos || text.back() != ')') return std::nullopt;
  const bool hsl = text[0] == 'h' || text[0] == 'H';
  // Its numbers, with their percent signs: "1, 2, 3", "10% 20% 30% / .5", "120deg 50% 25%".
  double parts[4] = {0, 0, 0, 1};
  bool percent[4] = {};
  size_t count = 0;
  // Stops before the closing bracket, which is known to be the last character. The digit loop
  // below needs no bound of its own because that bracket ends it.
  for (size_t i = open + 1; i + 1 < text.size();) {
    char16_t c = text[i];
    if (c == ' ' || c == ',' || c == '/') {
      ++i;
      continue;
    }
    if (count == 4) return std::nullopt;
    double value = 0, scale = 1;
    bool fraction = false, digits = false;
    for (; (text[i] >= '0' && text[i] <= '9') || text[i] == '.'; ++i) {
      if (text[i] == '.') {
        fraction = true;
      } else if (value < 1e6) {
        // Past a million further digits are dropped, from value and scale alike, so a long
        // fraction keeps its size and loses only precision. ".25" ends as 25 / 100.
        value = value * 10 + (text[i] - '0');
        scale *= fraction ? 10 : 1;
        digits = true;
      }
    }
    // A sign, a word or a lone "." has no digits and makes the whole colour unreadable, so the
    // numbers below are never negative.
    if (!digits) return std::nullopt;
    percent[count] = text[i] == '%';
    while (i + 1 < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '/') ++i;  // deg
    parts[count++] = value / scale;
  }
  if (count < 3) return std::nullopt;
  if (percent[3]) parts[3] /= 100;
  const uint8_t alpha = Byte(parts[3] * 255);
  if (!hsl) {
    for (int k = 0; k < 3; ++k) parts[k] = percent[k] ? parts[k] * 255 / 100 : parts[k];
    return Rgba{{Byte(parts[0]), Byte(parts[1]), Byte(parts[2])}, alpha};
  }
  // hsl: each channel from where the hue stands on the circle, in thousandths; whole degrees
  // and tenths of a percent are enough.
  const int s = std::clamp(static_cast<int>(parts[1] * 10), 0, 1000);
  const int l = std::clamp(static_cast<int>(parts[2] * 10), 0, 1000);
  // a is how far a channel may swing from the lightness; min(l, 1000 - l) keeps l - a and l + a
  // within 0 to 1000, so the result needs no clamp.
  const int a = s * std::min(l, 1000 - l) / 1000, hue = static_cast<int>(parts[0]) % 360 + 360;
  uint8_t rgb[3];
  for (int c = 0; c < 3; ++c) {
    int k = ((12 - 4 * c) * 30 + hue) % 360;  // 0, 240, 120 degrees ahead
    // Runs from -30 (channel at its highest) to 30 (at its lowest). hsl(120, 50%, 25%) has l = 250
    // and a = 125: red has k = 120 and f = 30, giving 32; green has k = 0 and f = -30, giving 96;
    // blue has k = 240 and again gives 32.
    int f = std::max(-30, std::min(std::min(k - 90, 270 - k), 30));
    rgb[c] = static_cast<uint8_t>(((l * 30 - a * f) * 255 / 30 + 500) / 1000);
  }
  return Rgba{{rgb[0], rgb[1], rgb[2]}, alpha};
}

}  // namespace

// The result is a view into the caller's buffer, so it must not outlive it. SheetReader::Imports
// relies on this when it subtracts data pointers to find its position.
std::u16string_view Trim(std::u16string_view text) {
  auto blank = [](char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string LowerAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

bool EqualsIgnoreCase(std::u16string_view text, std::string_view lowerAscii) {
  if (text.size() != lowerAscii.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i] >= 'A' && text[i] <= 'Z' ? text[i] + 32 : text[i];
    // Through unsigned char, so that a byte above 127 is not sign-extended before it is compared.
    if (c != static_cast<unsigned char>(lowerAscii[i])) return false;
  }
  return true;
}

bool InList(std::u16string_view text, std::string_view names) {
  while (!names.empty()) {
    size_t bar = std::min(names.find('|'), names.size());
    if (EqualsIgnoreCase(text, names.substr(0, bar))) return true;
    // The last name has no bar after it; without the min, remove_prefix would be asked to go past
    // the end.
    names.remove_prefix(std::min(bar + 1, names.size()));
  }
  return false;
}

std::optional<Rgba> ParseColorAlpha(std::u16string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') return ParseHex(text.substr(1));
  if (text.size() > 4 && ((text[0] | 32) == 'r' || (text[0] | 32) == 'h') &&
      ((text[1] | 32) == 'g' || (text[1] | 32) == 's'))
    return ParseFunction(text);
  for (const NamedColor& named : kColors) {
    if (EqualsIgnoreCase(text, named.name)) {
      return Rgba{{static_cast<uint8_t>(named.rgb >> 16), static_cast<uint8_t>(named.rgb >> 8),
                   static_cast<uint8_t>(named.rgb)}};
    }
  }
  if (EqualsIgnoreCase(text, "transparent")) return Rgba{{}, 0};
  if (text.size() == 6) return ParseHex(text);  // "ff0000": the "#" was often left out
  return std::nullopt;
}

std::optional<Color> ParseColor(std::u16string_view text) {
  std::optional<Rgba> c = ParseColorAlpha(text);
  if (!c || c->alpha == 0) return std::nullopt;
  return c->color;
}

Color Blend(Rgba c, Color backdrop) {
  auto mix = [a = c.alpha](uint8_t front, uint8_t back) {
    // Adding 127 rounds to the nearest value, and alpha 255 or 0 gives exactly the front or the
    // back. 200 over 100 at alpha 128 is (25600 + 12700 + 127) / 255 = 150.
    return static_cast<uint8_t>((front * a + back * (255 - a) + 127) / 255);
  };
  return Color{mix(c.color.r, backdrop.r), mix(c.color.g, backdrop.g),
               mix(c.color.b, backdrop.b)};
}

std::optional<int> ParseInt(std::u16string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t value = 0;
  size_t digits = 0;
  // Clamped at every digit, so a number of any length cannot overflow. Reading stops at the first
  // other character: "12px" is 12 and "1.5" is 1.
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
    value = std::min<int64_t>(value * 10 + (text[digits] - '0'), 1000000);
  if (digits == 0) return std::nullopt;
  return static_cast<int>(negative ? -value : value);
}

std::optional<Length> ParseLength(std::u16string_view text) {
  text = Trim(text);
  std::optional<int> value = ParseInt(text);
  if (!value || *value < 0) return std::nullopt;
  bool percent = text.find('%') != std::u16string_view::npos;
  // Only percentages are capped at 100; "150%" becomes 100%, while "150" stays 150 pixels.
  return Length{percent ? std::min(*value, 100) : *value, percent};
}

}  // namespace kolomir::html
