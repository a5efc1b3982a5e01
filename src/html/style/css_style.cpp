// Declarations: "name: value; ..." pairs, the properties the engine draws. Shared by the style
// attribute and style sheets.
#include <algorithm>
#include <array>
#include <cmath>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Pixel sizes for the names in kSizeNames, index for index: the two lists must keep the same order
// and length.
constexpr int kSizeKeywords[] = {9, 10, 13, 16, 18, 24, 32};
constexpr std::string_view kSizeNames[] = {"xx-small", "x-small", "small",   "medium",
                                           "large",    "x-large", "xx-large"};
constexpr size_t kMaxDeclarations = 64;  // per block; real ones hold a dozen
// CssLengthPx cuts every length to this before it becomes an int. The users that store an int16_t
// clamp again to a smaller limit of their own.
constexpr int kMaxLength = 100000;
constexpr int kMaxMargin = 1000;
constexpr size_t kMaxCustomName = 64;
constexpr size_t kMaxCustomValue = 1024;

struct PropertyName {
  std::string_view name;
  Property property;
};

// The order here is free, since kProperties sorts it, but each name must be in lower case and
// begin with a letter: PropertyOf looks nowhere else. Positions are kept in a uint8_t, so the
// table must stay below 256 entries.
constexpr PropertyName kPropertyList[] = {
    {"color", Property::kColor},
    {"background", Property::kBackground},
    {"background-color", Property::kBackgroundColor},
    {"background-image", Property::kBackgroundImage},
    {"background-repeat", Property::kBackgroundRepeat},
    {"background-position", Property::kBackgroundPosition},
    {"font", Property::kFont},
    {"font-family", Property::kFontFamily},
    {"font-size", Property::kFontSize},
    {"font-weight", Property::kFontWeight},
    {"font-style", Property::kFontStyle},
    {"text-align", Property::kTextAlign},
    {"text-decoration", Property::kTextDecoration},
    {"text-indent", Property::kTextIndent},
    {"display", Property::kDisplay},
    {"margin", Property::kMargin},
    {"margin-top", Property::kMarginTop},
    {"margin-right", Property::kMarginRight},
    {"margin-bottom", Property::kMarginBottom},
    {"margin-left", Property::kMarginLeft},
    {"line-height", Property::kLineHeight},
    {"padding", Property::kPadding},
    {"padding-top", Property::kPaddingTop},
    {"padding-right", Property::kPaddingRight},
    {"padding-bottom", Property::kPaddingBottom},
    {"padding-left", Property::kPaddingLeft},
    {"width", Property::kWidth},
    {"max-width", Property::kMaxWidth},
    {"float", Property::kFloat},
    {"clear", Property::kClear},
    {"border", Property::kBorder},
    {"border-top", Property::kBorderTop},
    {"border-right", Property::kBorderRight},
    {"border-bottom", Property::kBorderBottom},
    {"border-left", Property::kBorderLeft},
    {"border-width", Property::kBorderWidth},
    {"border-style", Property::kBorderStyle},
    {"border-color", Property::kBorderColor},
    {"border-top-width", Property::kBorderTopWidth},
    {"border-right-width", Property::kBorderRightWidth},
    {"border-bottom-width", Property::kBorderBottomWidth},
    {"border-left-width", Property::kBorderLeftWidth},
    {"border-top-style", Property::kBorderTopStyle},
    {"border-right-style", Property::kBorderRightStyle},
    {"border-bottom-style", Property::kBorderBottomStyle},
    {"border-left-style", Property::kBorderLeftStyle},
    {"border-top-color", Property::kBorderTopColor},
    {"border-right-color", Property::kBorderRightColor},
    {"border-bottom-color", Property::kBorderBottomColor},
    {"border-left-color", Property::kBorderLeftColor},
    {"border-collapse", Property::kBorderCollapse},
    {"height", Property::kHeight},
    {"min-height", Property::kMinHeight},
    {"min-width", Property::kMinWidth},
    {"box-sizing", Property::kBoxSizing},
    {"letter-spacing", Property::kLetterSpacing},
    {"white-space", Property::kWhiteSpace},
    {"text-transform", Property::kTextTransform},
    {"vertical-align", Property::kVerticalAlign},
    {"list-style-type", Property::kListStyleType},
    {"list-style", Property::kListStyle},
    {"overflow", Property::kOverflow},
    {"position", Property::kPosition},
    {"visibility", Property::kVisibility},
    {"left", Property::kLeft},
    {"top", Property::kTop},
    {"right", Property::kRight},
    {"clip", Property::kClip},
};

struct Generic {
  std::string_view name;
  std::u16string_view face;
};

// Names starting with "=" are faces, quoted or not.
constexpr Generic kGenerics[] = {
    {"serif", u"Times New Roman"},    {"sans-serif", u"Arial"},    {"monospace", u"Courier New"},
    {"cursive", u"Comic Sans MS"},    {"fantasy", u"Impact"},      {"system-ui", u"Arial"},
    {"ui-monospace", u"Courier New"}, {"=helvetica", u"Arial"},  {"=times", u"Times New Roman"},
    {"=courier", u"Courier New"},
};

// Faces every Windows PC has (lower case): a family list takes the first of them it names.
constexpr std::string_view kWindowsFaces =
    "arial|arial black|times new roman|courier new|verdana|tahoma|georgia|trebuchet ms|"
    "comic sans ms|impact|segoe ui|calibri|cambria|consolas|lucida console|palatino linotype|"
    "ms sans serif|microsoft sans serif|ms serif|lucida sans unicode|book antiqua|century gothic|"
    "franklin gothic medium|garamond|symbol|wingdings|webdings|candara|constantia|corbel";

// The table sorted by first letter when compiled, with where each letter's names begin: a
// name is compared only with those that share its letter.
constexpr auto kProperties = [] {
  std::array<PropertyName, std::size(kPropertyList)> sorted{};
  std::copy(std::begin(kPropertyList), std::end(kPropertyList), sorted.begin());
  std::sort(sorted.begin(), sorted.end(), [](const PropertyName& a, const PropertyName& b) {
    // Names that share a letter may end up in any order; PropertyOf compares each of them in full.
    return a.name[0] < b.name[0];
  });
  return sorted;
}();

constexpr auto kLetterStart = [] {
  // One entry more than there are letters, so that the names of 'z' have an end as well: a
  // letter's names run from its own entry up to the next one.
  std::array<uint8_t, 27> start{};
  for (int letter = 0; letter <= 26; ++letter) {
    size_t i = 0;
    while (i < kProperties.size() && kProperties[i].name[0] < 'a' + letter) ++i;
    start[letter] = static_cast<uint8_t>(i);
  }
  return start;
}();

// Finds the property for a name in any letter case. An empty name, or one that starts with
// something other than a letter, such as "-x-foo", gives nothing and its declaration is dropped.
std::optional<Property> PropertyOf(std::u16string_view name) {
  if (name.empty()) return std::nullopt;
  char16_t first = name[0] >= 'A' && name[0] <= 'Z' ? name[0] + 32 : name[0];
  if (first < 'a' || first > 'z') return std::nullopt;
  for (size_t i = kLetterStart[first - 'a']; i < kLetterStart[first - 'a' + 1]; ++i) {
    const PropertyName& p = kProperties[i];
    if (p.name.size() == name.size() && EqualsIgnoreCase(name, p.name)) return p.property;
  }
  return std::nullopt;
}

// The value's words, split at blanks outside quotes.
std::vector<std::u16string_view> Words(std::u16string_view value) {
  // The words are views into the value, so they are good only as long as its text. Reading stops
  // after 16 words and the rest is ignored. For example, 12px "Courier New", serif gives three
  // words, the second with its quotes and comma.
  std::vector<std::u16string_view> words;
  size_t i = 0;
  while (i < value.size() && words.size() < 16) {
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n')) ++i;
    if (i >= value.size()) break;
    size_t start = i;
    char16_t quote = 0;
    int depth = 0;  // "rgb(1, 2, 3)" is one word
    while (i < value.size() &&
           (quote || depth > 0 || (value[i] != ' ' && value[i] != '\t' && value[i] != '\n'))) {
      // Inside one kind of quote the other kind is an ordinary character. A quote left open takes
      // the rest of the value into the same word.
      if (value[i] == '"' || value[i] == '\'')
        quote = quote == value[i] ? 0 : (quote ? quote : value[i]);
      // Brackets within quotes do not count, and a stray ")" cannot take the depth below zero.
      if (!quote) depth += value[i] == '(' ? 1 : value[i] == ')' && depth > 0 ? -1 : 0;
      ++i;
    }
    words.push_back(value.substr(start, i - start));
  }
  return words;
}

// Tries the keywords, then the two relative words, then a length. Nothing is returned for a value
// it cannot read or one not above zero, and the callers then keep the size they had.
std::optional<int> FontSizePx(std::u16string_view value, int parentPx) {
  for (size_t i = 0; i < std::size(kSizeNames); ++i) {
    if (EqualsIgnoreCase(value, kSizeNames[i])) return kSizeKeywords[i];
  }
  // Integer steps from the parent's size: at 16 px "smaller" gives 80 / 6 = 13 and "larger" gives
  // 96 / 5 = 19.
  if (EqualsIgnoreCase(value, "smaller")) return parentPx * 5 / 6;
  if (EqualsIgnoreCase(value, "larger")) return parentPx * 6 / 5;
  // Both em and % are measured by the parent's size, so "1.5em" and "150%" come out alike.
  std::optional<int> px = CssLengthPx(value, parentPx, parentPx);
  if (!px || *px <= 0) return std::nullopt;
  return px;
}

void ApplyFamily(std::u16string_view value, FontDescription& font) {
  // A list that names no known face leaves the current one in place.
  std::u16string face = FaceOfFamilies(value);
  if (!face.empty()) font.face = std::move(face);
}

// line-height: a number is kept as a multiple and inherited as one; lengths become pixels.
std::optional<int16_t> LineHeight(std::u16string_view value, int emPx) {
  // The result packs three cases into one number: 0 for normal, a positive count of pixels, or a
  // negative multiple in hundredths.
  value = Trim(value);
  if (EqualsIgnoreCase(value, "normal")) return int16_t{0};
  std::optional<int> px;
  if (!value.empty() && (value.back() == '.' || (value.back() >= '0' && value.back() <= '9'))) {
    // With "em" added and an em of 100, the number becomes hundredths: "1.5" gives 150 and is
    // returned as -150. The limit of 2000 is twenty times the font size.
    px = CssLengthPx(std::u16string(value) + u"em", 100, 0);  // in hundredths
    if (px && *px > 0) return static_cast<int16_t>(-std::min(*px, 2000));
    return std::nullopt;
  }
  px = CssLengthPx(value, emPx, emPx);
  if (!px || *px <= 0) return std::nullopt;
  return static_cast<int16_t>(std::min(*px, 2000));
}

bool IsBold(std::u16string_view value) {
  // "bolder" counts as bold whatever the parent's weight is, and numbers count from 600 up.
  auto weight = ParseInt(value);
  return EqualsIgnoreCase(value, "bold") || EqualsIgnoreCase(value, "bolder") ||
         (weight && *weight >= 600);
}

// font: [style] [variant] [weight] (any order) size[/line-height] family. A value without a size
// (a system font's name) changes nothing.
void ApplyFontShorthand(std::u16string_view value, int parentPx, Style& style,
                        FontDescription& font) {
  std::vector<std::u16string_view> words = Words(value);
  // Kept aside until a size has been read, so that a value rejected halfway leaves the font as it
  // was.
  bool bold = false, italic = false;
  for (size_t i = 0; i < words.size(); ++i) {
    std::u16string_view word = words[i];
    if (EqualsIgnoreCase(word, "italic") || EqualsIgnoreCase(word, "oblique")) {
      italic = true;
      continue;
    }
    if (IsBold(word)) bold = true;
    auto number = ParseInt(word);
    if (IsBold(word) || EqualsIgnoreCase(word, "normal") || EqualsIgnoreCase(word, "lighter") ||
        EqualsIgnoreCase(word, "small-caps") ||
        (number && word.find_first_not_of(u"0123456789") == std::u16string_view::npos))
      continue;  // a weight is a bare number; a size always has a unit
    size_t slash = word.find('/');
    // The first word that is neither a style nor a weight has to be the size, up to its slash if
    // it has one. Any other word ends the reading with nothing changed.
    std::optional<int> px = FontSizePx(word.substr(0, slash), parentPx);
    if (!px) return;
    // The slash may touch either neighbour, both or none: "12px/1.5", "12px/ 1.5", "12px /1.5" and
    // "12px / 1.5" all give the height "1.5". Here next moves past each word used, to where the
    // family begins.
    std::u16string_view height;
    size_t next = i + 1;
    if (slash != std::u16string_view::npos) {
      height = word.substr(slash + 1);
      if (height.empty() && next < words.size()) height = words[next++];
    } else if (next < words.size() && words[next].starts_with(u"/")) {
      height = words[next++].substr(1);
      if (height.empty() && next < words.size()) height = words[next++];
    }
    font.sizePx = std::clamp(*px, 4, 200);
    font.bold = bold;
    font.italic = italic;
    // Without a height the shorthand sets line-height back to normal. The new font size must
    // already be stored, because a height in em or % is measured by it.
    style.lineHeight = LineHeight(height.empty() ? u"normal" : height, font.sizePx).value_or(0);
    // The words are views into value, so the pointer difference is the family's offset. Taking the
    // rest of the text from there keeps the whole list, even beyond the 16 words that Words
    // returns.
    if (next < words.size()) ApplyFamily(value.substr(words[next].data() - value.data()), font);
    return;
  }
}

std::optional<int16_t> Margin(std::u16string_view value, int emPx) {
  if (EqualsIgnoreCase(value, "auto")) return Style::kAutoMargin;
  if (value.ends_with(u"%")) {  // of a width known only in the layout
    std::optional<int> percent = CssLengthPx(value, emPx, 100);
    if (!percent || *percent < 0) return std::nullopt;
    // A percentage shares the field with pixels by being shifted: "5%" is stored as kPercentMargin
    // + 5. CssLengthPx was given a base of 100, so it returned the percentage itself.
    return static_cast<int16_t>(Style::kPercentMargin +
                                std::min(*percent, Style::kMaxPercentMargin));
  }
  std::optional<int> px = CssLengthPx(value, emPx, 0);
  if (!px) return std::nullopt;
  // Negative lengths become 0: "-5px" gives no margin.
  return static_cast<int16_t>(std::clamp(*px, 0, kMaxMargin));
}

// margin: top [right [bottom [left]]], the missing sides copied from their opposites; padding
// alike.
void ApplySides(std::u16string_view value, int emPx, int16_t* const sides[4]) {
  std::vector<std::optional<int16_t>> given;
  for (std::u16string_view word : Words(value)) given.push_back(Margin(word, emPx));
  // No words, or more than four, leave the sides as they are.
  if (given.empty() || given.size() > 4) return;
  // The row is the number of words less one, the column the side in the order top, right, bottom,
  // left. "1px 2px 3px" uses the third row, 0 1 2 1: top 1, right 2, bottom 3 and left 2.
  constexpr size_t kFrom[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
  for (size_t i = 0; i < 4; ++i) {
    // An unreadable word leaves just the sides that copy it unchanged; the other words keep their
    // places.
    if (auto m = given[kFrom[given.size() - 1][i]]) *sides[i] = *m;
  }
}

}  // namespace

// Reads a width into one number: 0 for auto or none, positive for pixels, negative for a
// percentage, so "50%" gives -50. The limits of 10000 and 1000 keep both within an int16_t.
std::optional<int16_t> CssWidth(std::u16string_view value, int emPx) {
  value = Trim(value);
  if (EqualsIgnoreCase(value, "auto") || EqualsIgnoreCase(value, "none")) return int16_t{0};
  if (value.ends_with(u"%")) {
    std::optional<int> percent = CssLengthPx(value, emPx, 100);
    if (!percent || *percent <= 0) return std::nullopt;
    return static_cast<int16_t>(-std::min(*percent, 1000));
  }
  std::optional<int> px = CssLengthPx(value, emPx, 0);
  // A width of zero is refused, because 0 already stands for auto here.
  if (!px || *px <= 0) return std::nullopt;
  return static_cast<int16_t>(std::min(*px, 10000));
}

namespace {

void ApplyBox(const Declaration& d, Style& style, int emPx, BoxStyle* box) {
  std::u16string_view value = d.value;
  // These arrays follow the order of the four side properties in the enum: the single-side cases
  // below subtract the Top property to get an index. The enum must keep each group of four
  // together, in this order.
  int16_t* const margins[] = {&style.marginTop, &style.marginRight, &style.marginBottom,
                              &style.marginLeft};
  int16_t* const padding[] = {&style.padding[0], &style.padding[1], &style.padding[2],
                              &style.padding[3]};
  switch (d.property) {
    case Property::kMargin:
      return ApplySides(value, emPx, margins);
    case Property::kPadding:
      style.paddingSet = true;
      ApplySides(value, emPx, padding);
      for (int16_t& side : style.padding) side = std::max<int16_t>(side, 0);  // auto, %
      return;
    case Property::kMarginTop:
    case Property::kMarginRight:
    case Property::kMarginBottom:
    case Property::kMarginLeft:
      if (auto m = Margin(value, emPx))
        *margins[static_cast<int>(d.property) - static_cast<int>(Property::kMarginTop)] = *m;
      return;
    case Property::kPaddingTop:
    case Property::kPaddingRight:
    case Property::kPaddingBottom:
    case Property::kPaddingLeft:
      // Unlike the shorthand, which turns a negative result into 0, a single side with such a
      // value is ignored.
      if (auto m = Margin(value, emPx); m && *m >= 0) {
        // The first side to be set clears the others, so that "padding-left: 5px" alone gives 0 0
        // 0 5. Later sides find paddingSet true and leave their neighbours alone.
        if (!style.paddingSet) std::fill(std::begin(style.padding), std::end(style.padding), 0);
        style.paddingSet = true;
        *padding[static_cast<int>(d.property) - static_cast<int>(Property::kPaddingTop)] = *m;
      }
      return;
    case Property::kWidth:
      // A value that cannot be read keeps the width of an earlier declaration.
      if (auto w = CssWidth(value, emPx)) style.width = *w;
      return;
    case Property::kMaxWidth:
      if (auto w = CssWidth(value, emPx)) style.maxWidth = *w;
      return;
    case Property::kFloat:
      if (EqualsIgnoreCase(value, "left")) style.floatSide = 1;
      if (EqualsIgnoreCase(value, "right")) style.floatSide = 2;
      if (EqualsIgnoreCase(value, "none")) style.floatSide = 0;
      return;
    case Property::kClear:
      // The numbers for left and right are those of floatSide, with 3 for both.
      if (EqualsIgnoreCase(value, "left")) style.clear = 1;
      if (EqualsIgnoreCase(value, "right")) style.clear = 2;
      if (EqualsIgnoreCase(value, "both")) style.clear = 3;
      if (EqualsIgnoreCase(value, "none")) style.clear = 0;
      return;
    case Property::kVisibility:
      if (EqualsIgnoreCase(value, "hidden") || EqualsIgnoreCase(value, "collapse"))
        style.invisible = true;
      if (EqualsIgnoreCase(value, "visible")) style.invisible = false;
      return;
    default:
      // A caller without a BoxStyle gets no borders: what no case above handles is then ignored.
      if (box) ApplyBorder(d, emPx, *box);
      return;
  }
}

void ApplyText(const Declaration& d, Style& style, FontDescription& font) {
  std::u16string_view value = d.value;
  if (d.property == Property::kTextAlign) {
    if (EqualsIgnoreCase(value, "center")) style.align = Align::kCenter;
    if (EqualsIgnoreCase(value, "right")) style.align = Align::kRight;
    if (EqualsIgnoreCase(value, "left")) style.align = Align::kLeft;
    if (EqualsIgnoreCase(value, "justify")) style.align = Align::kJustify;
  } else if (d.property == Property::kTextDecoration) {
    // Both lines are set from the one value, so "none" clears both and "underline line-through"
    // sets both. Any other word clears them too.
    std::u16string lower = LowerAscii(value);
    font.underline = lower.find(u"underline") != std::u16string::npos;
    font.strike = lower.find(u"line-through") != std::u16string::npos;
  } else if (d.property == Property::kTextIndent) {
    // An indent may be negative, down to -kMaxMargin. The percentage base is 0, so "10%" gives an
    // indent of 0.
    if (auto px = CssLengthPx(value, font.sizePx, 0))
      style.textIndent = static_cast<int16_t>(std::clamp(*px, -kMaxMargin, kMaxMargin));
  }
}

}  // namespace

std::vector<std::u16string_view> CssWords(std::u16string_view value) {
  return Words(value);
}

// Goes through the list in order and returns the first name that can be drawn, either mapped to a
// face or listed in kWindowsFaces; if none can, it returns otherwise. For "Foo, Arial CE, serif"
// it passes over Foo and returns "Arial" without reaching serif.
std::u16string FaceOfFamilies(std::u16string_view list, std::u16string_view otherwise) {
  while (!list.empty()) {
    size_t comma = std::min(list.find(','), list.size());
    std::u16string_view name = Trim(list.substr(0, comma));
    list.remove_prefix(std::min(comma + 1, list.size()));
    bool quoted = name.size() >= 2 && (name[0] == '"' || name[0] == '\'');
    if (quoted) name = Trim(name.substr(1, name.size() - 2));
    // A generic family is always there; other systems' faces that browsers on Windows map.
    for (const Generic& g : kGenerics) {
      // "=" sorts before 'a', so the same test recognises a marked name and, as 0 or 1, skips the
      // mark. Quoted "Helvetica" is therefore mapped, while quoted "serif" is taken as the name of
      // a real face.
      if ((!quoted || g.name[0] < 'a') && EqualsIgnoreCase(name, g.name.substr(g.name[0] < 'a')))
        return std::u16string(g.face);
    }
    // Old pages name the Central European cuts of Windows 95/98 ("Arial CE"): Windows maps
    // them to the face itself.
    if (name.size() > 3 && EqualsIgnoreCase(name.substr(name.size() - 3), " ce"))
      name.remove_suffix(3);
    if (!name.empty() && InList(name, kWindowsFaces)) return std::u16string(name);
  }
  return std::u16string(otherwise);
}

// Turns a CSS length into whole pixels. A number without a unit counts as pixels, em and ex use
// emPx, and % uses percentBase, so a caller that passes 100 gets the percentage back. "12pt" gives
// 12 * 4 / 3 = 16. An unknown unit gives nothing.
std::optional<int> CssLengthPx(std::u16string_view text, int emPx, int percentBase) {
  text = Trim(text);
  size_t i = 0;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  double value = 0;
  // One digit on either side of the point is enough: ".5" and "5." are read, "." and "px" are not.
  // The whole part is held to 1e7 as it grows, so a long run of digits cannot overflow.
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true)
    value = std::min(value * 10 + (text[i] - '0'), 1e7);
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (!digits) return std::nullopt;
  std::u16string_view unit = Trim(text.substr(i));
  double px;
  if (unit.empty() || EqualsIgnoreCase(unit, "px"))
    px = value;
  else if (EqualsIgnoreCase(unit, "pt"))
    px = value * 4 / 3;
  else if (EqualsIgnoreCase(unit, "pc"))
    px = value * 16;
  else if (EqualsIgnoreCase(unit, "in"))
    px = value * 96;
  else if (EqualsIgnoreCase(unit, "cm"))
    px = value * 96 / 2.54;
  else if (EqualsIgnoreCase(unit, "mm"))
    px = value * 96 / 25.4;
  else if (EqualsIgnoreCase(unit, "em"))
    px = value * emPx;
  else if (EqualsIgnoreCase(unit, "ex"))
    px = value * emPx / 2;
  else if (unit == u"%")
    px = value * percentBase / 100;
  else
    return std::nullopt;
  // Rounding is done before the sign is put back, so 1.5 and -1.5 become 2 and -2. The limit comes
  // before the cast, which keeps the number within an int.
  px = std::min(std::round(px), static_cast<double>(kMaxLength));
  return static_cast<int>(negative ? -px : px);
}

// Splits a block into declarations, in the order written. A piece without a colon or with an
// unknown name is skipped and reading goes on after its semicolon; past kMaxDeclarations the rest
// is ignored. The values are copied, so the result does not depend on the text.
std::vector<Declaration> ParseDeclarations(std::u16string_view text) {
  std::vector<Declaration> out;
  while (!text.empty() && out.size() < kMaxDeclarations) {
    size_t end = std::min(text.find(';'), text.size());
    std::u16string_view declaration = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // The first colon ends the name, so colons later on, as in an address within url(...), stay in
    // the value.
    size_t colon = declaration.find(':');
    if (colon == std::u16string_view::npos) continue;
    std::u16string_view name = Trim(declaration.substr(0, colon));
    // A custom name that is too long goes to PropertyOf instead, which refuses it because "-" is
    // not a letter.
    bool custom = name.starts_with(u"--") && name.size() <= kMaxCustomName;
    std::optional<Property> property = custom ? Property::kCustom : PropertyOf(name);
    if (!property) continue;
    std::u16string_view value = Trim(declaration.substr(colon + 1));
    bool important = false;
    // What follows the last "!" is cut off whether or not it says important: "red !ie" is kept as
    // a plain "red".
    if (size_t bang = value.rfind('!'); bang != std::u16string_view::npos) {
      important = EqualsIgnoreCase(Trim(value.substr(bang + 1)), "important");
      value = Trim(value.substr(0, bang));
    }
    if (custom && value.size() > kMaxCustomValue) continue;
    out.push_back({*property, important, std::u16string(value),
                   custom ? std::u16string(name) : std::u16string()});
  }
  return out;
}

// Applies one declaration on top of what style and font already hold; a later call overrides an
// earlier one. Lengths in em, apart from font sizes, use font.sizePx as it stands at the call, so
// a font size applied afterwards does not rescale them.
void ApplyDeclaration(const Declaration& d, int parentPx, Style& style, FontDescription& font,
                      BoxStyle* box) {
  std::u16string_view value = d.value;
  switch (d.property) {
    case Property::kColor:
      if (auto c = ParseColor(value)) style.color = *c;  // alpha taken as opaque
      break;
    case Property::kBackground:
    case Property::kBackgroundColor:
      // The shorthand is searched word by word for colours, and words that are not one are passed
      // over: "url(a.gif) #fff repeat-x" sets white.
      for (std::u16string_view word : Words(value)) {
        std::optional<Rgba> c = ParseColorAlpha(word);
        // A gradient is drawn as its first colour, so that text meant for it stays readable.
        if (!c &&
            (word.starts_with(u"linear-gradient(") || word.starts_with(u"radial-gradient("))) {
          // For "linear-gradient(to right, red, blue)" the parts "to" and "right" are no colours,
          // and "red," without its comma is the first that is.
          std::u16string_view inner = word.substr(word.find('(') + 1);
          for (std::u16string_view part : Words(inner)) {
            if (part.ends_with(u",")) part.remove_suffix(1);
            if (part.ends_with(u")") && std::count(part.begin(), part.end(), u'(') <
                                            std::count(part.begin(), part.end(), u')'))
              part.remove_suffix(1);  // the gradient's own
            if ((c = ParseColorAlpha(part))) break;
          }
        }
        // A colour with alpha shows as its blend over what the element stands on.
        if (c && c->alpha > 0) {
          // The blend starts from the background held so far, so it must be the one the element
          // stands on when this is called.
          style.background = Blend(*c, style.background);
          style.hasBackground = true;
        } else if (c) {
          // A fully transparent colour takes the background away but leaves the stored colour,
          // which a later blend still starts from.
          style.hasBackground = false;
        }
      }
      break;
    case Property::kFont:
      ApplyFontShorthand(value, parentPx, style, font);
      break;
    case Property::kLineHeight:
      if (auto h = LineHeight(value, font.sizePx)) style.lineHeight = *h;
      break;
    // A custom property draws nothing by itself.
    case Property::kCustom:
      break;
    case Property::kFontFamily:
      ApplyFamily(value, font);
      break;
    case Property::kFontSize:
      // Measured by the parent and not by font.sizePx, so two declarations of "2em" under a 16 px
      // parent give 32 and not 64.
      if (auto px = FontSizePx(value, parentPx)) font.sizePx = std::clamp(*px, 4, 200);
      break;
    case Property::kFontWeight:
      // Any value that is not bold, "normal" or unreadable, turns bold off.
      font.bold = IsBold(value);
      break;
    case Property::kFontStyle:
      font.italic = EqualsIgnoreCase(value, "italic") || EqualsIgnoreCase(value, "oblique");
      break;
    case Property::kTextAlign:
    case Property::kTextDecoration:
    case Property::kTextIndent:
      ApplyText(d, style, font);
      break;
    default:
      // The range test relies on the enum keeping the properties from kLetterSpacing to kListStyle
      // together. Everything else left over goes to ApplyBox, which hands what it does not know to
      // ApplyBorder.
      if (d.property == Property::kDisplay ||
          (d.property >= Property::kLetterSpacing && d.property <= Property::kListStyle))
        ApplyTextProperty(d, style, font);
      else
        ApplyBox(d, style, font.sizePx, box);
  }
}

}  // namespace kolomir::html
