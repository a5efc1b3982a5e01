// A field set: an etched frame around its content, with the paddings browsers give it; its
// legend is the first line inside.
#include <algorithm>

#include "html/layout/layout.h"

namespace kolomir::html {

void Layouter::LayoutFieldset(int node, BlockBox& box) {
  const Style& style = StyleOf(node);
  const int em = Fonts()[style.font].sizePx;
  const int frame = Px(2);
  const int padX = Px(em * 3 / 4), padTop = Px(em * 35 / 100), padBottom = Px(em * 5 / 8);
  box.ResolveMargin();
  if (!box.flow->waiting.empty()) PlaceWaitingFloats(box);
  // Its own formatting context: its floats stay inside.
  const int left = box.left + Px(2);
  const int right = std::max(left + 2 * (frame + padX), box.right - Px(2));
  IdAnchor(node, box.y);
  Flow own;
  BlockBox inner{
      left + frame + padX, right - frame - padX, box.y + frame + padTop, 0, &own, node, false, 0,
      Px(style.textIndent)};
  LayoutFlow(node, inner);
  inner.ResolveMargin();
  if (!own.waiting.empty()) PlaceWaitingFloats(inner);  // floats before any line or box
  const int bottom = std::min(std::max(inner.y, own.bottom) + padBottom + frame, kMaxPageY);
  AddControlPiece({left, box.y, right, bottom}, ControlLook::kGroove,
                  kGrooveLeft | kGrooveTop | kGrooveRight | kGrooveBottom);
  box.y = bottom;
}

}  // namespace kolomir::html
