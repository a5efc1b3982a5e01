#include "html/style/values.h"

#include <algorithm>
#include <cstdint>

#include "html/style/style.h"

namespace kolomir::html {
namespace {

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

std::u16string Alpha(int n, bool upper) {
  std::u16string out;
  for (; n > 0; n = (n - 1) / 26)
    out.insert(out.begin(), static_cast<char16_t>((upper ? 'A' : 'a') + (n - 1) % 26));
  return out;
}

}  // namespace

std::u16string ListMarkerText(ListType type, int n) {
  if (type == ListType::kDecimal || n <= 0 || n > 100000) {
    std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end()) + u".";
  }
  if (type == ListType::kLowerRoman || type == ListType::kUpperRoman)
    return Roman(n, type == ListType::kUpperRoman) + u".";
  return Alpha(n, type == ListType::kUpperAlpha) + u".";
}

namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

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

std::optional<Color> ParseHex(std::u16string_view digits) {
  if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
  int values[6];
  for (size_t i = 0; i < digits.size(); ++i) {
    values[i] = Hex(digits[i]);
    if (values[i] < 0) return std::nullopt;
  }
  if (digits.size() == 3) {
    return Color{static_cast<uint8_t>(values[0] * 17), static_cast<uint8_t>(values[1] * 17),
                 static_cast<uint8_t>(values[2] * 17)};
  }
  return Color{static_cast<uint8_t>(values[0] * 16 + values[1]),
               static_cast<uint8_t>(values[2] * 16 + values[3]),
               static_cast<uint8_t>(values[4] * 16 + values[5])};
}

// rgb(1, 2, 3), rgba(1, 2, 3, .5), rgb(10% 20% 30% / 1); a colour fully transparent is none.
std::optional<Color> ParseRgb(std::u16string_view text) {
  size_t open = text.find('(');
  if (open == std::u16string_view::npos || text.back() != ')') return std::nullopt;
  double parts[4] = {0, 0, 0, 1};
  size_t count = 0, i = open + 1;
  while (i < text.size() - 1 && count < 4) {
    char16_t c = text[i];
    if (c == ' ' || c == ',' || c == '/') {
      ++i;
      continue;
    }
    double value = 0, scale = 0;
    bool digits = false;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) {
      if (text[i] == '.') {
        scale = scale ? scale : 1;
        continue;
      }
      value = std::min(value * 10 + (text[i] - '0'), 1e6);
      scale *= 10;
      digits = true;
    }
    if (!digits) return std::nullopt;
    if (scale > 0) value /= scale;
    if (i < text.size() && text[i] == '%') {
      value = count == 3 ? value / 100 : value * 255 / 100;
      ++i;
    }
    parts[count++] = value;
  }
  if (count < 3 || parts[3] <= 0) return std::nullopt;
  auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
  return Color{byte(parts[0]), byte(parts[1]), byte(parts[2])};
}

}  // namespace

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
    if (c != static_cast<unsigned char>(lowerAscii[i])) return false;
  }
  return true;
}

std::optional<Color> ParseColor(std::u16string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text[0] == '#') return ParseHex(text.substr(1));
  if (text.size() > 4 && (text[0] == 'r' || text[0] == 'R') && (text[1] == 'g' || text[1] == 'G'))
    return ParseRgb(text);
  for (const NamedColor& named : kColors) {
    if (EqualsIgnoreCase(text, named.name)) {
      return Color{static_cast<uint8_t>(named.rgb >> 16), static_cast<uint8_t>(named.rgb >> 8),
                   static_cast<uint8_t>(named.rgb)};
    }
  }
  if (text.size() == 6) return ParseHex(text);  // "ff0000": the "#" was often left out
  return std::nullopt;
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
  return Length{percent ? std::min(*value, 100) : *value, percent};
}

}  // namespace kolomir::html
