// What a style's box adds to a block, a table or a cell: border widths and their item, margins
// given as auto or a percentage, heights.
#include <algorithm>

#include "html/layout/layout.h"

namespace kolomir::html {

std::array<int, 4> Layouter::BorderWidths(int node) const {
  const BoxStyle& style = BoxOf(node);
  std::array<int, 4> widths{};
  for (int side = 0; side < 4; ++side) {
    const int w = style.SideWidth(side);
    widths[side] = w > 0 ? std::max(1, Px(w)) : 0;  // a thin line stays at a high DPI
  }
  return widths;
}

DisplayItem Layouter::Edges(const Rect& box, int node, const std::array<int, 4>& widths) {
  const BoxStyle& style = BoxOf(node);
  DisplayItem item;
  uint32_t edges = 0;
  BorderStyle kind = BorderStyle::kNone;
  for (int side = 0; side < 4; ++side) {
    edges |= static_cast<uint32_t>(std::min(widths[side], 255)) << (8 * side);
    if (kind == BorderStyle::kNone && widths[side] > 0) kind = style.SideStyle(side);
  }
  if (edges == 0) return item;  // an empty slot
  item.kind = ItemKind::kEdges;
  item.variant = static_cast<uint8_t>(kind);  // the first side's stands for all
  item.box = box;
  item.edges = edges;
  item.paint =
      PaintIndex({0, style.flags & BoxStyle::kColorSet ? style.borderColor : StyleOf(node).color});
  return item;
}

int Layouter::MarginPx(int16_t margin, int containing) const {
  if (margin == Style::kNoMargin || margin == Style::kAutoMargin) return 0;
  if (margin < 0) return std::max(containing, 0) * (margin - Style::kPercentMargin) / 100;
  return Px(margin);
}

int Layouter::HeightPx(int16_t height, int node) const {
  if (height >= 0) return Px(height);
  const int parent = doc_.At(node).parent;
  const int16_t given = parent >= 0 ? BoxOf(parent).height : 0;
  return given > 0 ? Px(given) * -height / 100 : 0;
}

}  // namespace kolomir::html
