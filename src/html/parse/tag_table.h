// The one table of the elements the engine knows: how each one takes part in the tree and in the
// layout. Tags not in the table are dropped from the tree (their content stays).
#pragma once

#include <cstdint>
#include <string_view>

namespace kolomir::html {

enum class Tag : uint8_t {
  kText,
  kUnknown,
  kHtml,
  kHead,
  kBody,
  kTitle,
  kMeta,
  kBase,
  kLink,
  kStyle,
  kScript,
  kP,
  kDiv,
  kCenter,
  kBlockquote,
  kPre,
  kH1,
  kH2,
  kH3,
  kH4,
  kH5,
  kH6,
  kAddress,
  kForm,
  kHr,
  kBr,
  kUl,
  kOl,
  kLi,
  kDl,
  kDt,
  kDd,
  kMenu,
  kDir,
  kTable,
  kCaption,
  kTr,
  kTd,
  kTh,
  kThead,
  kTbody,
  kTfoot,
  kCol,
  kColgroup,
  kA,
  kB,
  kI,
  kU,
  kS,
  kStrike,
  kDel,
  kIns,
  kEm,
  kStrong,
  kCite,
  kDfn,
  kCode,
  kSamp,
  kKbd,
  kVar,
  kTt,
  kBig,
  kSmall,
  kSub,
  kSup,
  kFont,
  kBasefont,
  kSpan,
  kImg,
  kNobr,
  kWbr,
  kQ,
  kAbbr,
  kAcronym,
  kLabel,
  kNoscript,
  kNoframes,
  kInput,
  kSelect,
  kTextarea,
  kButton,
  kMap,
  kArea,
  kObject,
  kApplet,
  kEmbed,
  kParam,
  kIframe,
  kFrameset,
  kFrame,
  kXmp,
  kListing,
  kPlaintext,
  kOption,
  kOptgroup,
  kFieldset,
  kLegend,
  kArticle,
  kAside,
  kDetails,
  kFigcaption,
  kFigure,
  kFooter,
  kHeader,
  kHgroup,
  kMain,
  kMark,
  kNav,
  kSection,
  kSummary,
};

enum class Display : uint8_t { kInline, kBlock, kListItem, kTable, kRow, kCell, kCaption, kNone };

enum TagFlags : uint16_t {
  kVoid = 1,          // never has content or an end tag
  kClosesP = 2,       // its start tag ends an open paragraph
  kFormatting = 4,    // reopened when a misnested end tag closes it too early
  kRawText = 8,       // content is skipped up to the end tag (script, style)
  kRcData = 16,       // content is plain text up to the end tag (title, textarea)
  kTransparent = 32,  // the tag itself is dropped, its content kept (tbody and friends)
  kPreformatted = 64,
};

struct TagInfo {
  std::string_view name;
  Tag tag;
  Display display;
  uint16_t flags;
};

// Lower-case name to its entry; the kUnknown entry for names we do not know.
const TagInfo& LookupTag(std::string_view lowerName);
const TagInfo& InfoOf(Tag tag);

inline bool HasFlag(Tag tag, TagFlags flag) {
  return (InfoOf(tag).flags & flag) != 0;
}

}  // namespace kolomir::html
