// CSS declarations ("name: value; ..."), shared by style attributes and style sheets. Only the
// properties the engine draws are kept; any other is dropped when read, never an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/style/style.h"

namespace kolomir::html {

enum class Property : uint8_t {
  kColor,
  kBackground,  // background and background-color: only the colour is drawn
  kFont,
  kFontFamily,
  kFontSize,
  kFontWeight,
  kFontStyle,
  kTextAlign,
  kTextDecoration,
  kTextIndent,
  kDisplay,
  kMargin,
  kMarginTop,
  kMarginRight,
  kMarginBottom,
  kMarginLeft,
  kLineHeight,
  kPadding,
  kPaddingTop,
  kPaddingRight,
  kPaddingBottom,
  kPaddingLeft,
  kWidth,
  kMaxWidth,
  kFloat,
  kClear,
  kCustom,  // "--name: value", read by var()
  kBorder,
  kBorderTop,
  kBorderRight,
  kBorderBottom,
  kBorderLeft,
  kBorderWidth,
  kBorderStyle,
  kBorderColor,
  kBorderTopWidth,
  kBorderRightWidth,
  kBorderBottomWidth,
  kBorderLeftWidth,
  kBorderTopStyle,
  kBorderRightStyle,
  kBorderBottomStyle,
  kBorderLeftStyle,
  kBorderTopColor,
  kBorderRightColor,
  kBorderBottomColor,
  kBorderLeftColor,
  kBorderCollapse,
  kHeight,
  kMinHeight,
  kMinWidth,
  kBoxSizing,
  kLetterSpacing,
  kWhiteSpace,
  kTextTransform,
  kVerticalAlign,
  kListStyleType,
  kListStyle,
  kBackgroundImage,
  kBackgroundRepeat,
  kBackgroundPosition,
  kBackgroundColor,
  kOverflow,
  kPosition,
  kVisibility,
  kLeft,
  kTop,
  kRight,
  kClip,
};

struct Declaration {
  Property property;
  bool important = false;
  std::u16string value;  // trimmed, "!important" dropped
  std::u16string name;   // of a custom property
};

// The known declarations of a block, in order; at most a few dozen.
std::vector<Declaration> ParseDeclarations(std::u16string_view text);
// Box properties go to box when there is one.
void ApplyDeclaration(const Declaration& declaration, int parentSizePx, Style& style,
                      FontDescription& font, BoxStyle* box = nullptr);

// display, white-space, letter-spacing, text-transform, vertical-align and list-style
// (text_properties.cpp).
void ApplyTextProperty(const Declaration& declaration, Style& style, FontDescription& font);

// The face for a font-family list: the first of its names that is a face Windows has or a generic
// family (as such a face); otherwise when it names neither.
std::u16string FaceOfFamilies(std::u16string_view list, std::u16string_view otherwise = {});

// A CSS length in pixels: px, pt, pc, in, cm, mm, em, ex, or % of percentBase; a bare number is
// pixels, as old pages write it. Clamped to +-100,000.

// Borders, heights and min-width (borders.cpp).
void ApplyBorder(const Declaration& declaration, int emPx, BoxStyle& box);
// A width in pixels, or a percentage as a negative number; "auto" and "none" give 0.
std::optional<int16_t> CssWidth(std::u16string_view value, int emPx);
// The value's words, split at blanks outside quotes and brackets; at most 16.
std::vector<std::u16string_view> CssWords(std::u16string_view value);

std::optional<int> CssLengthPx(std::u16string_view text, int emPx, int percentBase);

// Background pictures: image, repeat and position, and those in the background shorthand, which
// resets what it does not give (backdrops.cpp).
void ApplyBackdrop(const Declaration& declaration, int emPx, Backdrop& backdrop);

}  // namespace kolomir::html
