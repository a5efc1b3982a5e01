// The second half of the line builder: pictures, floats, breaks, anchors, and turning a full
// line into display items.
#include <algorithm>
#include <cstdint>

#include "html/layout/line_builder.h"
#include "html/page/form_fields.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {}  // namespace

void LineBuilder::AddImage(int node) {
  CommitWord();
  std::optional<Attribute> align = lay_.Doc().Find(node, "align");
  std::u16string_view how = align ? Trim(align->value) : u"";
  if (EqualsIgnoreCase(how, "left") || EqualsIgnoreCase(how, "right") ||
      lay_.StyleOf(node).floatSide) {
    if (!line_.empty()) {
      pendingFloats_.push_back(node);  // placed below the line being filled
      return;
    }
    if (!lineOpen_) {
      box_.flow->waiting.push_back(node);  // goes where the next line or box starts
      return;
    }
    PlaceFloat(node, lineTop_);
    lineOpen_ = false;
    OpenLine();
    return;
  }
  auto image = lay_.ImageBoxOf(node, box_.right - box_.left);
  Fragment f;
  f.picture = true;
  f.node = node;
  f.style = node;
  f.width = image.OuterWidth();
  int height = std::min(image.OuterHeight(), int{INT16_MAX});
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(node).font));
  if (EqualsIgnoreCase(how, "top") || EqualsIgnoreCase(how, "texttop")) {
    f.ascent = std::min(strut.ascent, height);
  } else if (EqualsIgnoreCase(how, "middle") || EqualsIgnoreCase(how, "absmiddle") ||
             EqualsIgnoreCase(how, "center")) {
    f.ascent = (height + strut.ascent) / 2;
  } else if (lay_.StyleOf(node).verticalAlign == kAlignMiddle && how.empty()) {
    f.ascent = (height + strut.ascent / 2) / 2;  // its middle on the middle of small letters
  } else if (lay_.StyleOf(node).verticalAlign == kAlignTextTop && how.empty()) {
    f.ascent = std::min(strut.ascent, height);
  } else if (image.altSized) {
    f.ascent = std::max(0, height - image.vspace - image.border - strut.descent);
  } else {
    f.ascent = height;
    if (how.empty() && lay_.StyleOf(node).verticalAlign != 0)
      f.ascent = std::clamp(height + lay_.BaselineShift(node), 0, int{INT16_MAX});
  }
  f.descent = std::max(0, height - f.ascent);
  word_.push_back(f);
  CommitWord();
}

void LineBuilder::AddControl(int node) {
  CommitWord();
  Layouter::ControlBox control = lay_.ControlBoxOf(node, box_.right - box_.left);
  if (control.width == 0 && control.height == 0) return;  // a hidden field
  Fragment f;
  f.picture = true;
  f.node = node;
  f.style = node;
  f.width = control.width;
  f.ascent = static_cast<int16_t>(std::min(control.ascent, int{INT16_MAX}));
  f.descent = static_cast<int16_t>(std::min(control.height - control.ascent, int{INT16_MAX}));
  word_.push_back(f);
  CommitWord();
}

void LineBuilder::MeasureHeight(int styleNode) {
  const Style& style = lay_.StyleOf(styleNode);
  const int shift = style.verticalAlign != 0 ? lay_.BaselineShift(styleNode) : 0;
  FontInfo info = lay_.Info(lay_.Font(style.font));
  // Fonts are at most a few thousand pixels high, shifts far less: both fit.
  heightStyle_ = styleNode;
  heightAscent_ = static_cast<int16_t>(info.ascent + shift);
  heightDescent_ = static_cast<int16_t>(info.descent - shift);
}

void LineBuilder::PlaceFloat(int node, int y) {
  lay_.PlaceFloat(node, y, box_);
}

// A word too wide for the room beside the floats goes below the nearest one, as in browsers;
// false when no float narrows the line.
bool LineBuilder::MoveBelowFloat() {
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(box_.node).font));
  int next = box_.flow->NextBottom(lineTop_, strut.ascent + strut.descent);
  if (next <= lineTop_ || next >= kMaxPageY) return false;
  box_.y = next;
  lineOpen_ = false;
  OpenLine();
  return true;
}

void LineBuilder::AddBreak(int node) {
  CommitWord();
  OpenLine();
  EmitLine();
  if (node < 0) return;
  std::optional<Attribute> clear = lay_.Doc().Find(node, "clear");
  if (!clear) return;
  bool all = EqualsIgnoreCase(clear->value, "all") || EqualsIgnoreCase(clear->value, "both");
  bool left = all || EqualsIgnoreCase(clear->value, "left");
  bool right = all || EqualsIgnoreCase(clear->value, "right");
  box_.y = box_.flow->ClearY(box_.y, left, right);
}

// A break opportunity inside a word: the part before it is committed now, the part after joins
// it with no blank unless it has to go on the next line.
void LineBuilder::NoteSoftBreak(int styleNode, bool hyphen) {
  CommitWord();
  if (spacePending_ || line_.empty()) return;
  softBreak_ = true;
  softHyphen_ = hyphen;
  if (!hyphen) return;
  hyphenStart_ = static_cast<uint32_t>(page_.text_.size());
  hyphenStyle_ = styleNode;
  page_.text_.push_back('-');  // shown only if the line breaks here, like a collapsed blank
}

void LineBuilder::AddHyphen() {
  Fragment f;
  f.style = hyphenStyle_;
  const FontId font = FontOf(f);
  SetHeight(f);
  f.width = lay_.Metrics().TextWidth(font, u"-");
  f.textStart = hyphenStart_;
  f.textLength = 1;
  line_.push_back(f);
  x_ += f.width;
}

void LineBuilder::AddAnchor(std::u16string_view name) {
  anchors_.push_back(name);
}

void LineBuilder::Finish() {
  CommitWord();
  if (!line_.empty()) EmitLine();
  lineOpen_ = false;
  spacePending_ = false;
  softBreak_ = false;
  for (std::u16string_view name : anchors_) lay_.AddAnchor(name, box_.y + box_.pendingMargin);
  anchors_.clear();
  std::vector<int> floats = std::move(pendingFloats_);
  pendingFloats_.clear();
  for (int node : floats) PlaceFloat(node, box_.y);
}

// A blank ending a line of unbroken text (nobr, a nowrap cell) is dropped, as browsers do, so a
// line set to the right ends at the edge.
void LineBuilder::DropTrailingBlank() {
  if (line_.empty() || line_.back().picture) return;
  Fragment& f = line_.back();
  if (lay_.StyleOf(f.style).whiteSpace != WhiteSpace::kNowrap || f.textLength == 0 ||
      page_.text_[f.textStart + f.textLength - 1] != ' ')
    return;
  int width = lay_.Metrics().TextWidth(FontOf(f), u" ");
  f.width -= width;
  x_ -= width;
  if (--f.textLength == 0) line_.pop_back();
}

// A line-height a style gives: the text's height made that, half the difference above it and
// half below.
void LineBuilder::Leading(int node, int& ascent, int& descent) const {
  const Style& style = lay_.StyleOf(node);
  if (style.lineHeight == 0) return;
  int height = style.lineHeight > 0
                   ? lay_.Px(style.lineHeight)
                   : lay_.Px(lay_.Fonts()[style.font].sizePx * -style.lineHeight / 100);
  ascent = std::clamp(ascent + (height - ascent - descent) / 2, 0, height);
  descent = height - ascent;
}

void LineBuilder::EmitLine(bool wrapped) {
  DropTrailingBlank();
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(box_.node).font));
  int ascent = strut.ascent;
  int descent = strut.descent;
  const bool leading = lay_.Styles().anyLineHeight;
  if (leading) Leading(box_.node, ascent, descent);
  int spaces = 0;
  for (const Fragment& f : line_) {
    int a = f.ascent, d = f.descent;
    if (leading && !f.picture) Leading(f.style, a, d);
    ascent = std::max(ascent, a);
    descent = std::max(descent, d);
    spaces += f.space;
  }
  Align align = lay_.StyleOf(box_.node).align;
  int room = std::max(0, lineRight_ - lineLeft_ - x_);
  // A justified line that wrapped is spread over its blanks; the last line and a line ended by
  // a break stay at the left.
  if (align != Align::kJustify || !wrapped) spaces = 0;
  int x = lineLeft_ + (align == Align::kCenter ? room / 2 : align == Align::kRight ? room : 0);
  int baseline = lineTop_ + ascent;
  lay_.NextLine();
  int spread = 0;
  for (const Fragment& f : line_) {
    int width = f.width;
    if (spaces > 0 && f.space) {
      width += room * (spread + 1) / spaces - room * spread / spaces;
      ++spread;
    }
    if (IsGap(f)) {
      PlaceGap(f, x, baseline);
    } else if (f.picture && lay_.Doc().At(f.node).tag != Tag::kImg &&
        ControlKindOf(lay_.Doc(), f.node) != ControlKind::kImage) {
      lay_.PlaceControl(f.node, lineRight_ - lineLeft_, x, baseline - f.ascent);
    } else if (f.picture) {
      lay_.PlacePicture(f.node, lay_.ImageBoxOf(f.node, lineRight_ - lineLeft_), x,
                        baseline - f.ascent);
    } else {
      if (lay_.Styles().anyInlineBackground) InlineFill(f, x, width, baseline);
      PlaceText(f, x, width, baseline, spaces == 0 || f.space);
    }
    x += width;
  }
  if (lay_.MarkerPending()) lay_.EmitMarker(baseline);
  for (std::u16string_view name : anchors_) lay_.AddAnchor(name, lineTop_);
  anchors_.clear();
  box_.y = std::min(lineTop_ + ascent + descent, kMaxPageY);
  line_.clear();
  x_ = 0;
  column_ = 0;
  lineOpen_ = false;
  spacePending_ = false;
  softBreak_ = false;
  std::vector<int> floats = std::move(pendingFloats_);
  pendingFloats_.clear();
  for (int node : floats) PlaceFloat(node, box_.y);
}

// The background of the inline element around a piece of text (a span), under the text.
void LineBuilder::InlineFill(const Fragment& f, int x, int width, int baseline) {
  const Document& doc = lay_.Doc();
  int node = f.style;
  for (int depth = 0; depth < 8 && node != kNoNode; ++depth, node = doc.At(node).parent) {
    if (lay_.DisplayOf(node) != Display::kInline) return;
    const Style& style = lay_.StyleOf(node);
    if (style.floatSide) return;  // a floated one paints its box
    if (style.invisible) return;
    if (!style.hasBackground) continue;
    DisplayItem item;
    item.kind = ItemKind::kFill;
    item.box = {x, baseline - f.ascent, x + width, baseline + f.descent};
    item.paint = lay_.PaintIndex({0, style.background});
    page_.items_.push_back(item);
    return;
  }
}

// Text goes into the previous item when it continues it; on a justified line every word starts
// an item of its own, placed where the spreading put it, and the widened blank after it joins it
// (a trailing blank draws nothing).
void LineBuilder::PlaceText(const Fragment& f, int x, int width, int baseline, bool join) {
  const Style& style = lay_.StyleOf(f.style);
  if (style.invisible) return;  // hidden text keeps its room
  auto& items = page_.items_;
  const FontId font = FontOf(f);
  const uint32_t paint = lay_.PaintIndex({font, style.color, style.link});
  if (join && items.size() > page_.lineStarts_.back()) {
    DisplayItem& last = items.back();
    if (last.kind == ItemKind::kText && last.variant == 0 && last.paint == paint &&
        last.box.right == x && last.box.top == baseline - f.ascent &&
        last.textStart + last.textLength == f.textStart &&
        uint32_t{last.textLength} + f.textLength <= DisplayItem::kMaxTextLength) {
      last.textLength = static_cast<uint16_t>(last.textLength + f.textLength);
      last.box.right += width;
      return;
    }
  }
  DisplayItem item;
  item.kind = ItemKind::kText;
  item.box = {x, baseline - f.ascent, x + width, baseline + f.descent};
  item.paint = paint;
  // A run longer than an item holds (a line of preformatted text) goes into items side by side.
  uint32_t start = f.textStart, rest = f.textLength;
  for (; rest > DisplayItem::kMaxTextLength; rest -= DisplayItem::kMaxTextLength) {
    item.textStart = start;
    item.textLength = DisplayItem::kMaxTextLength;
    std::u16string_view piece = std::u16string_view(page_.text_).substr(start, item.textLength);
    item.box.right = std::min(item.box.left + lay_.Metrics().TextWidth(font, piece), x + width);
    items.push_back(item);
    item.box.left = item.box.right;
    start += DisplayItem::kMaxTextLength;
  }
  item.textStart = start;
  item.textLength = static_cast<uint16_t>(rest);
  item.box.right = x + width;
  items.push_back(item);
}

}  // namespace kolomir::html
