/*
 * Holds what the engine knows about each HTML element, one row a name, and finds a row by name or
 * by Tag. Two small indexes over the rows, one by first letter and one by tag value, are built at
 * their first use and kept for the rest of the run. The lookups return references to constant
 * data, which callers may hold as long as they like. A name or tag without a row gets the shared
 * entry for unknown elements, so neither lookup can fail. A new element needs a row at its sorted
 * place, and both indexes then pick it up.
 */
#include "html/parse/tag_table.h"

#include <algorithm>
#include <array>

namespace kolomir::html {
namespace {

using D = Display;
// The same bit as kClosesP under a shorter name, so a row may combine it with other flags as
// usual.
constexpr uint16_t kBlockP = kClosesP;

// Sorted by name, so that the names of one first letter stand together; checked below.
constexpr TagInfo kTags[] = {
    {"a", Tag::kA, D::kInline, kFormatting},
    {"abbr", Tag::kAbbr, D::kInline, 0},
    {"acronym", Tag::kAcronym, D::kInline, 0},
    {"address", Tag::kAddress, D::kBlock, kBlockP},
    {"applet", Tag::kApplet, D::kNone, 0},
    {"area", Tag::kArea, D::kNone, kVoid},
    {"article", Tag::kArticle, D::kBlock, kBlockP},
    {"aside", Tag::kAside, D::kBlock, kBlockP},
    {"b", Tag::kB, D::kInline, kFormatting},
    {"base", Tag::kBase, D::kNone, kVoid},
    {"basefont", Tag::kBasefont, D::kNone, kVoid},
    {"big", Tag::kBig, D::kInline, kFormatting},
    {"blockquote", Tag::kBlockquote, D::kBlock, kBlockP},
    {"body", Tag::kBody, D::kBlock, 0},
    {"br", Tag::kBr, D::kInline, kVoid},
    {"button", Tag::kButton, D::kInline, 0},
    {"caption", Tag::kCaption, D::kCaption, 0},
    {"center", Tag::kCenter, D::kBlock, kBlockP},
    {"cite", Tag::kCite, D::kInline, 0},
    {"code", Tag::kCode, D::kInline, kFormatting},
    {"col", Tag::kCol, D::kNone, kVoid},
    {"colgroup", Tag::kColgroup, D::kNone, 0},
    {"dd", Tag::kDd, D::kBlock, kBlockP},
    {"del", Tag::kDel, D::kInline, 0},
    {"details", Tag::kDetails, D::kBlock, kBlockP},
    {"dfn", Tag::kDfn, D::kInline, 0},
    {"dir", Tag::kDir, D::kBlock, kBlockP},
    {"div", Tag::kDiv, D::kBlock, kBlockP},
    {"dl", Tag::kDl, D::kBlock, kBlockP},
    {"dt", Tag::kDt, D::kBlock, kBlockP},
    {"em", Tag::kEm, D::kInline, kFormatting},
    {"embed", Tag::kEmbed, D::kNone, kVoid},
    {"fieldset", Tag::kFieldset, D::kBlock, kBlockP},
    {"figcaption", Tag::kFigcaption, D::kBlock, kBlockP},
    {"figure", Tag::kFigure, D::kBlock, kBlockP},
    {"font", Tag::kFont, D::kInline, kFormatting},
    {"footer", Tag::kFooter, D::kBlock, kBlockP},
    {"form", Tag::kForm, D::kBlock, kBlockP},
    {"frame", Tag::kFrame, D::kNone, kVoid},
    {"frameset", Tag::kFrameset, D::kNone, 0},
    {"h1", Tag::kH1, D::kBlock, kBlockP},
    {"h2", Tag::kH2, D::kBlock, kBlockP},
    {"h3", Tag::kH3, D::kBlock, kBlockP},
    {"h4", Tag::kH4, D::kBlock, kBlockP},
    {"h5", Tag::kH5, D::kBlock, kBlockP},
    {"h6", Tag::kH6, D::kBlock, kBlockP},
    {"head", Tag::kHead, D::kNone, kTransparent},
    {"header", Tag::kHeader, D::kBlock, kBlockP},
    {"hgroup", Tag::kHgroup, D::kBlock, kBlockP},
    {"hr", Tag::kHr, D::kBlock, kVoid | kBlockP},
    {"html", Tag::kHtml, D::kBlock, kTransparent},
    {"i", Tag::kI, D::kInline, kFormatting},
    {"iframe", Tag::kIframe, D::kNone, kRawText},
    {"img", Tag::kImg, D::kInline, kVoid},
    {"input", Tag::kInput, D::kInline, kVoid},
    {"ins", Tag::kIns, D::kInline, 0},
    {"kbd", Tag::kKbd, D::kInline, 0},
    {"label", Tag::kLabel, D::kInline, 0},
    {"legend", Tag::kLegend, D::kBlock, 0},
    {"li", Tag::kLi, D::kListItem, kBlockP},
    {"link", Tag::kLink, D::kNone, kVoid},
    {"listing", Tag::kListing, D::kBlock, kBlockP | kPreformatted},
    {"main", Tag::kMain, D::kBlock, kBlockP},
    {"map", Tag::kMap, D::kNone, 0},
    {"mark", Tag::kMark, D::kInline, 0},
    {"menu", Tag::kMenu, D::kBlock, kBlockP},
    {"meta", Tag::kMeta, D::kNone, kVoid},
    {"nav", Tag::kNav, D::kBlock, kBlockP},
    {"nobr", Tag::kNobr, D::kInline, kFormatting},
    {"noframes", Tag::kNoframes, D::kBlock, 0},
    {"noscript", Tag::kNoscript, D::kInline, 0},
    {"object", Tag::kObject, D::kNone, 0},
    {"ol", Tag::kOl, D::kBlock, kBlockP},
    {"optgroup", Tag::kOptgroup, D::kBlock, 0},
    {"option", Tag::kOption, D::kBlock, 0},
    {"p", Tag::kP, D::kBlock, kBlockP},
    {"param", Tag::kParam, D::kNone, kVoid},
    {"plaintext", Tag::kPlaintext, D::kBlock, kBlockP | kPreformatted},
    {"pre", Tag::kPre, D::kBlock, kBlockP | kPreformatted},
    {"q", Tag::kQ, D::kInline, 0},
    {"s", Tag::kS, D::kInline, kFormatting},
    {"samp", Tag::kSamp, D::kInline, 0},
    {"script", Tag::kScript, D::kNone, kRawText},
    {"section", Tag::kSection, D::kBlock, kBlockP},
    {"select", Tag::kSelect, D::kInline, 0},
    {"small", Tag::kSmall, D::kInline, kFormatting},
    {"span", Tag::kSpan, D::kInline, 0},
    {"strike", Tag::kStrike, D::kInline, kFormatting},
    {"strong", Tag::kStrong, D::kInline, kFormatting},
    {"style", Tag::kStyle, D::kNone, kRawText},
    {"sub", Tag::kSub, D::kInline, 0},
    {"summary", Tag::kSummary, D::kBlock, kBlockP},
    {"sup", Tag::kSup, D::kInline, 0},
    {"table", Tag::kTable, D::kTable, kBlockP},
    {"tbody", Tag::kTbody, D::kNone, kTransparent},
    {"td", Tag::kTd, D::kCell, 0},
    {"textarea", Tag::kTextarea, D::kInline, kRcData | kPreformatted},
    {"tfoot", Tag::kTfoot, D::kNone, kTransparent},
    {"th", Tag::kTh, D::kCell, 0},
    {"thead", Tag::kThead, D::kNone, kTransparent},
    {"title", Tag::kTitle, D::kNone, kRcData},
    {"tr", Tag::kTr, D::kRow, 0},
    {"tt", Tag::kTt, D::kInline, kFormatting},
    {"u", Tag::kU, D::kInline, kFormatting},
    {"ul", Tag::kUl, D::kBlock, kBlockP},
    {"var", Tag::kVar, D::kInline, 0},
    {"wbr", Tag::kWbr, D::kInline, kVoid},
    {"xmp", Tag::kXmp, D::kBlock, kBlockP | kPreformatted | kRcData},
};

// Kept out of kTags because "#text" would sort first and begins with no letter: ByLetter would
// never get past it, and the ranges of all letters would be empty. LookupTag therefore cannot
// return it; only InfoOf does.
constexpr TagInfo kTextInfo = {"#text", Tag::kText, D::kInline, 0};
// One entry serves all unknown elements, so the name as written in the page cannot be had from it.
constexpr TagInfo kUnknownInfo = {"", Tag::kUnknown, D::kInline, kTransparent};

// Rows by the number of their tag. Node's size check leaves one byte for a Tag, so 256 slots are
// enough.
const std::array<const TagInfo*, 256>& ByTag() {
  static const auto table = [] {
    std::array<const TagInfo*, 256> byTag{};
    // Filled before the rows are entered, so that a tag without a row, such as kUnknown, leads to
    // the unknown entry and not to a null pointer.
    byTag.fill(&kUnknownInfo);
    byTag[static_cast<int>(Tag::kText)] = &kTextInfo;
    for (const TagInfo& info : kTags) byTag[static_cast<int>(info.tag)] = &info;
    return byTag;
  }();
  return table;
}

// ByLetter passes over the rows once, so a row out of order would cut short the range of its
// letter and hide names from LookupTag. The check lets equal names through; of two such rows
// LookupTag would find the first.
static_assert(std::is_sorted(std::begin(kTags), std::end(kTags),
                             [](const TagInfo& a, const TagInfo& b) { return a.name < b.name; }));

// Where the names of each first letter begin in kTags: a page has a tag every few characters,
// and a lookup then compares a handful of names, most only by their length.
const std::array<uint8_t, 27>& ByLetter() {
  static const auto table = [] {
    std::array<uint8_t, 27> starts{};
    size_t i = 0;
    for (int letter = 0; letter < 26; ++letter) {
      // Noted before the rows of this letter are passed over. There are eight names with "a", so
      // "b" starts at 8. No name begins with "j", so it starts where "k" does and its range is
      // empty. Starts are kept in a byte, which holds while the table has at most 255 rows.
      starts[letter] = static_cast<uint8_t>(i);
      while (i < std::size(kTags) && kTags[i].name[0] == 'a' + letter) ++i;
    }
    // The end of the last letter's range, so that "z" needs no case of its own in LookupTag.
    starts[26] = static_cast<uint8_t>(i);
    return starts;
  }();
  return table;
}

}  // namespace

// The name must be in lower case already: "BR" gets the unknown entry. For "br" the rows 8 to 15
// are candidates, and the match is row 14.
const TagInfo& LookupTag(std::string_view lowerName) {
  // Besides turning away names that cannot be in the table, this keeps the letter within 0..25,
  // the range that the index by letter is made for.
  if (lowerName.empty() || lowerName[0] < 'a' || lowerName[0] > 'z') return kUnknownInfo;
  const auto& starts = ByLetter();
  int letter = lowerName[0] - 'a';
  for (size_t i = starts[letter]; i < starts[letter + 1]; ++i) {
    if (kTags[i].name == lowerName) return kTags[i];
  }
  return kUnknownInfo;
}

// No null check is needed, since ByTag puts an entry in each slot.
const TagInfo& InfoOf(Tag tag) {
  return *ByTag()[static_cast<int>(tag)];
}

}  // namespace kolomir::html
