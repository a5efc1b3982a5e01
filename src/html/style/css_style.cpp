// The style attribute: "name: value; ..." pairs, the common properties only.
#include <algorithm>

#include "html/style/style.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr int kSizeKeywords[] = {9, 10, 13, 16, 18, 24, 32};
constexpr std::string_view kSizeNames[] = {"xx-small", "x-small", "small",   "medium",
                                           "large",    "x-large", "xx-large"};

std::optional<int> FontSizePx(std::u16string_view value, int parentPx) {
  for (size_t i = 0; i < std::size(kSizeNames); ++i) {
    if (EqualsIgnoreCase(value, kSizeNames[i])) return kSizeKeywords[i];
  }
  if (EqualsIgnoreCase(value, "smaller")) return parentPx * 5 / 6;
  if (EqualsIgnoreCase(value, "larger")) return parentPx * 6 / 5;
  std::optional<int> number = ParseInt(value);
  if (!number || *number <= 0) return std::nullopt;
  std::u16string unit = LowerAscii(value);
  if (unit.ends_with(u"pt")) return *number * 4 / 3;
  if (unit.ends_with(u"em")) return *number * parentPx;  // whole em only: ".9em" is rare here
  if (unit.ends_with(u"%")) return *number * parentPx / 100;
  return *number;
}

void ApplyDeclaration(std::u16string_view name, std::u16string_view value, int parentPx,
                      Style& style, FontDescription& font) {
  if (EqualsIgnoreCase(name, "color")) {
    if (auto c = ParseColor(value)) style.color = *c;
  } else if (EqualsIgnoreCase(name, "background-color") || EqualsIgnoreCase(name, "background")) {
    if (auto c = ParseColor(value)) {
      style.background = *c;
      style.hasBackground = true;
    }
  } else if (EqualsIgnoreCase(name, "font-family")) {
    std::u16string_view first = Trim(value.substr(0, value.find(',')));
    if (first.size() >= 2 && (first[0] == '"' || first[0] == '\''))
      first = first.substr(1, first.size() - 2);
    if (!first.empty()) font.face = std::u16string(first);
  } else if (EqualsIgnoreCase(name, "font-size")) {
    if (auto px = FontSizePx(value, parentPx)) font.sizePx = std::clamp(*px, 4, 200);
  } else if (EqualsIgnoreCase(name, "font-weight")) {
    auto weight = ParseInt(value);
    font.bold = EqualsIgnoreCase(value, "bold") || EqualsIgnoreCase(value, "bolder") ||
                (weight && *weight >= 600);
  } else if (EqualsIgnoreCase(name, "font-style")) {
    font.italic = EqualsIgnoreCase(value, "italic") || EqualsIgnoreCase(value, "oblique");
  } else if (EqualsIgnoreCase(name, "text-align")) {
    if (EqualsIgnoreCase(value, "center")) style.align = Align::kCenter;
    if (EqualsIgnoreCase(value, "right")) style.align = Align::kRight;
    if (EqualsIgnoreCase(value, "left") || EqualsIgnoreCase(value, "justify"))
      style.align = Align::kLeft;
  } else if (EqualsIgnoreCase(name, "text-decoration")) {
    std::u16string lower = LowerAscii(value);
    font.underline = lower.find(u"underline") != std::u16string::npos;
    font.strike = lower.find(u"line-through") != std::u16string::npos;
  }
}

}  // namespace

void ApplyStyleAttribute(std::u16string_view text, int parentSizePx, Style& style, FontDescription& font) {
  while (!text.empty()) {
    size_t end = std::min(text.find(';'), text.size());
    std::u16string_view declaration = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    size_t colon = declaration.find(':');
    if (colon == std::u16string_view::npos) continue;
    std::u16string_view value = Trim(declaration.substr(colon + 1));
    if (size_t bang = value.find('!'); bang != std::u16string_view::npos)
      value = Trim(value.substr(0, bang));
    ApplyDeclaration(Trim(declaration.substr(0, colon)), value, parentSizePx, style, font);
  }
}

}  // namespace kolomir::html
