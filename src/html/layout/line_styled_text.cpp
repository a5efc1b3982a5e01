// Text whose blanks and line ends a style keeps in its own ways (pre-wrap, pre-line) or whose
// letters it changes (text-transform); the line builder's common loop stays as short as it was.
#include "html/layout/invisible_chars.h"
#include "html/layout/line_builder.h"
#include "html/layout/text_case.h"

namespace kolomir::html {
namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

void LineBuilder::AddStyledText(int node) {
  std::u16string_view text = lay_.Doc().TextOf(node);
  const Style& style = lay_.StyleOf(node);
  const WhiteSpace mode = style.whiteSpace;
  const bool keepBlanks = mode == WhiteSpace::kPre || mode == WhiteSpace::kPreWrap;
  const bool keepLines = keepBlanks || mode == WhiteSpace::kPreLine;
  const bool wraps = mode != WhiteSpace::kPre && mode != WhiteSpace::kNowrap;
  const TextTransform transform = style.textTransform;
  for (char16_t c : text) {
    if (transform != TextTransform::kNone) {
      c = TransformCase(c, transform, afterLetter_);
      if (c == 0xDF && transform == TextTransform::kUppercase) {
        AppendChar('S', node);  // the capital of sharp s is two letters
        c = 'S';
      }
    }
    if (c >= 0xAD && IsInvisible(c)) {
      // Where a line may break: at a soft hyphen (a hyphen shows there) or a zero-width space.
      if (wraps && IsSoftBreak(c)) NoteSoftBreak(node, c == 0xAD);
    } else if (keepLines && (c == '\r' || c == '\n')) {
      if (c == '\n') AddBreak(-1);
    } else if (keepBlanks) {
      if (c == '\t') {
        do AppendChar(' ', node);
        while (column_ % 8 != 0);
      } else {
        AppendChar(c == '\f' ? u' ' : c, node);
      }
      // Kept blanks that wrap: a line may break after each.
      if (mode == WhiteSpace::kPreWrap && IsBlank(c)) CommitWord();
    } else if (IsBlank(c)) {
      if (mode == WhiteSpace::kNowrap) {
        if (!word_.empty() && page_.text_.back() != ' ') AppendChar(' ', node);
      } else {
        NoteSpace(node);
      }
    } else {
      AppendChar(c == 0xA0 ? u' ' : c, node);  // a no-break space joins words
    }
  }
}

}  // namespace kolomir::html
