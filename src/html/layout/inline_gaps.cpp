// An inline element's margin and padding on its left and right: room on the line before its
// first and after its last piece, glued to them; its background covers the padding.
#include <algorithm>

#include "html/layout/line_builder.h"

namespace kolomir::html {
void LineBuilder::AddGap(int node, bool right) {
  const Style& style = lay_.StyleOf(node);
  const int room = box_.right - box_.left;
  // Styles hold both within 0..1000 pixels (a margin may be a percentage of the room).
  const int margin = lay_.MarginPx(right ? style.marginRight : style.marginLeft, room);
  const int padding = lay_.Px(style.padding[right ? 1 : 3]);
  if (margin + padding <= 0) return;
  Fragment f;
  f.picture = true;
  f.node = node;
  f.style = node;
  f.textLength = right ? kRightGap : kLeftGap;
  f.width = margin + padding;
  SetHeight(f);
  word_.push_back(f);
}

void LineBuilder::PlaceGap(const Fragment& f, int x, int baseline) {
  const Style& style = lay_.StyleOf(f.node);
  if (!style.hasBackground) return;
  const bool right = f.textLength == kRightGap;
  const int padding = std::min(lay_.Px(style.padding[right ? 1 : 3]), f.width);
  if (padding <= 0) return;
  const int left = right ? x : x + f.width - padding;  // the margin is outside
  DisplayItem item;
  item.kind = ItemKind::kFill;
  item.box = {left, baseline - f.ascent, left + padding, baseline + f.descent};
  item.paint = lay_.PaintIndex({0, style.background});
  page_.items_.push_back(item);
}

}  // namespace kolomir::html
