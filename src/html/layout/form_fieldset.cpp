// A field set: an etched frame around its content with the paddings browsers give it, its
// first legend set into the frame's top edge, which breaks off around it.
#include <algorithm>

#include "html/layout/layout.h"
#include "html/page/form_fields.h"

namespace kolomir::html {

void Layouter::LayoutFieldset(int node, BlockBox& box) {
  const Style& style = StyleOf(node);
  const int em = Fonts()[style.font].sizePx;
  const int frame = Px(2);
  const int padX = Px(em * 3 / 4), padTop = Px(em * 35 / 100), padBottom = Px(em * 5 / 8);
  box.ResolveMargin();
  if (!box.flow->waiting.empty()) PlaceWaitingFloats(box);
  // Its own formatting context: it stands beside the floats around it, and its own stay inside.
  auto [left, right] = box.flow->Edges(box.y, 1, box.left, box.right);
  left += Px(2);
  right = std::max(left + 2 * (frame + padX), right - Px(2));
  const int top = box.y;
  IdAnchor(node, top);
  int legend = LegendOf(doc_, node);
  if (legend != kNoNode && StyleOf(legend).hidden) legend = kNoNode;
  Flow own;
  int edge = top, contentTop = top + frame + padTop, gapLeft = 0, gapRight = 0;
  if (legend != kNoNode) {
    const int x = left + frame + padX;
    const int room = std::max(0, right - frame - padX - x);
    const int width = std::min(Measure(legend).max + Px(4), room);
    BlockBox inner{x + Px(2), std::max(x + Px(2), x + width - Px(2)), top, 0, &own, legend, false,
                   0, 0};
    LayoutFlow(legend, inner);
    inner.ResolveMargin();
    const int height = std::max(inner.y, own.bottom) - top;
    edge = top + std::max(0, (height - frame) / 2);  // the frame runs through its middle
    contentTop = top + std::max(height, frame) + padTop;
    gapLeft = x;
    gapRight = x + width;
    own = Flow{};
  }
  BlockBox inner{left + frame + padX, right - frame - padX, contentTop, 0, &own, node, false, 0,
                 Px(style.textIndent)};
  LayoutFlow(node, inner);
  inner.ResolveMargin();
  const int bottom = std::min(std::max(inner.y, own.bottom) + padBottom + frame, kMaxPageY);
  if (legend != kNoNode) {
    AddControlPiece({left, edge, gapLeft, edge + frame}, ControlLook::kGroove, kGrooveTop);
    AddControlPiece({gapRight, edge, right, edge + frame}, ControlLook::kGroove, kGrooveTop);
    AddControlPiece({left, edge, right, bottom}, ControlLook::kGroove,
                    kGrooveLeft | kGrooveRight | kGrooveBottom);
  } else {
    AddControlPiece({left, edge, right, bottom}, ControlLook::kGroove,
                    kGrooveLeft | kGrooveTop | kGrooveRight | kGrooveBottom);
  }
  box.y = bottom;
}

}  // namespace kolomir::html
