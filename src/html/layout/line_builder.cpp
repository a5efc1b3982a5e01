#include "html/layout/line_builder.h"

#include <algorithm>

#include "html/layout/invisible_chars.h"
#include "html/layout/text_case.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

LineBuilder::LineBuilder(Layouter& layouter, BlockBox& box)
    : lay_(layouter), box_(box), page_(layouter.Out()) {}

void LineBuilder::AddText(int node) {
  std::u16string_view text = lay_.Doc().TextOf(node);
  const Style& style = lay_.StyleOf(node);
  const WhiteSpace mode = style.whiteSpace;
  const bool keepBlanks = mode == WhiteSpace::kPre || mode == WhiteSpace::kPreWrap;
  const bool keepLines = keepBlanks || mode == WhiteSpace::kPreLine;
  const bool wraps = mode != WhiteSpace::kPre && mode != WhiteSpace::kNowrap;
  const TextTransform transform = style.textTransform;
  // An ASCII letter or sign is the same in every white-space mode.
  auto plain = [](char16_t c) { return c > u' ' && c < 0x7F; };
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (style.textTransform != TextTransform::kNone) {
      c = TransformCase(c, style.textTransform, afterLetter_);
      if (c == 0xDF && style.textTransform == TextTransform::kUppercase) {
        AppendChar('S', node);  // the capital of sharp s is two letters
        c = 'S';
      }
    }
    if (plain(c)) {
      AppendChar(c, node);
      if (transform != TextTransform::kNone) continue;
      // The rest of the word joins the fragment at once.
      size_t end = i + 1;
      while (end < text.size() && plain(text[end])) ++end;
      page_.text_.append(text.data() + i + 1, end - i - 1);
      column_ += static_cast<int>(end - i - 1);
      word_.back().textLength += static_cast<uint32_t>(end - i - 1);
      i = end - 1;
    } else if (c >= 0xAD && IsInvisible(c)) {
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

// Collapsed blanks leave one space in the text, used only if a word follows on the same line.
void LineBuilder::NoteSpace(int styleNode) {
  CommitWord();
  // A blank right after a soft hyphen takes over as the break point, so no hyphen shows if the
  // line ends here.
  softBreak_ = false;
  if (spacePending_ || (line_.empty() && !lineOpen_)) return;
  spacePending_ = true;
  spaceStart_ = static_cast<uint32_t>(page_.text_.size());
  spaceStyle_ = styleNode;
  page_.text_.push_back(' ');
}

void LineBuilder::AppendChar(char16_t c, int styleNode) {
  uint32_t at = static_cast<uint32_t>(page_.text_.size());
  page_.text_.push_back(c);
  ++column_;
  if (!word_.empty()) {
    Fragment& last = word_.back();
    if (!last.picture && last.style == styleNode && last.textStart + last.textLength == at) {
      ++last.textLength;
      return;
    }
  }
  Fragment f;
  f.style = styleNode;
  SetHeight(f);
  f.textStart = at;
  f.textLength = 1;
  word_.push_back(f);
}

int LineBuilder::WordWidth() {
  int width = 0;
  for (Fragment& f : word_) {
    if (!f.picture)
      f.width = lay_.Metrics().TextWidth(
          FontOf(f), std::u16string_view(page_.text_).substr(f.textStart, f.textLength));
    // A word that overflows its line ends at the page's far edge: positions stay within an int.
    f.width = std::clamp(f.width, 0, kMaxPageY - width);
    width += f.width;
  }
  return width;
}

void LineBuilder::OpenLine() {
  if (lineOpen_) return;
  // The margin and the waiting floats are settled before box_.y is read as the line's top, because
  // both can affect where the line goes.
  box_.ResolveMargin();
  lineOpen_ = true;
  if (!box_.flow->waiting.empty()) lay_.PlaceWaitingFloats(box_);
  lineTop_ = box_.y;
  box_.flow->Prune(lineTop_);
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(box_.node).font));
  // The line's real height is not known yet, so the floats are looked up with the height of the
  // block's own font.
  auto [left, right] =
      box_.flow->Edges(lineTop_, strut.ascent + strut.descent, box_.left, box_.right);
  lineRight_ = std::max(right, left);
  // A negative first indent cannot pull the line past the page's left side: with left 10 and
  // indent -30 it starts at 0.
  lineLeft_ = std::max(0, std::min(left + box_.firstIndent, lineRight_));
  box_.firstIndent = 0;
}

void LineBuilder::CommitWord() {
  if (word_.empty()) return;
  OpenLine();
  int width = WordWidth();
  int space = 0;
  if (spacePending_ && !line_.empty()) {
    space = lay_.Metrics().TextWidth(lay_.Font(lay_.StyleOf(spaceStyle_).font), u" ");
  }
  if (!line_.empty() && x_ + space + width > lineRight_ - lineLeft_) {
    if (softBreak_ && softHyphen_) AddHyphen();
    EmitLine(true);
    OpenLine();
    space = 0;
  }
  softBreak_ = false;
  if (space > 0) {
    Fragment f = {};
    f.style = spaceStyle_;
    f.width = space;
    SetHeight(f);
    f.textStart = spaceStart_;
    f.textLength = 1;
    f.space = true;
    line_.push_back(f);
    x_ += space;
  }
  spacePending_ = false;
  // A word wider than the whole line goes below the floats, then overflows the line whole, as
  // browsers draw it: the page grows wider and scrolls sideways.
  while (line_.empty() && width > lineRight_ - lineLeft_ && MoveBelowFloat()) {
  }
  x_ += width;
  if (line_.empty()) {
    line_.swap(word_);  // not copied: a long word of many pieces would be held twice
  } else {
    line_.insert(line_.end(), word_.begin(), word_.end());
  }
  word_.clear();
}

}  // namespace kolomir::html
