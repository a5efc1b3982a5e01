// Floated pictures: placed at the first height where they fit beside the floats already there.
#include <algorithm>

#include "html/layout/layout.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxFloats = 64;  // side by side in one flow

}  // namespace

void Layouter::PlaceFloat(int node, int y, BlockBox& box) {
  auto image = ImageBoxOf(node, box.right - box.left);
  int width = image.OuterWidth();
  int height = image.OuterHeight();
  const uint8_t side = StyleOf(node).floatSide;  // a style's float before the align attribute
  bool left = side ? side == 1 : !EqualsIgnoreCase(Trim(doc_.Find(node, "align")->value), "right");
  Flow& flow = *box.flow;
  if (flow.floats.size() >= kMaxFloats) {  // so many at once only on a hostile page: clear them
    box.y = std::max(box.y, flow.bottom);
    flow.Prune(box.y);
  }
  y = std::max({y, box.y, flow.lastTop});
  for (;;) {
    auto [l, r] = flow.Edges(y, height, box.left, box.right);
    int next = flow.NextBottom(y, height);
    if (r - l >= width || next < 0 || next >= kMaxPageY) {
      int x = left ? l : r - width;
      flow.floats.push_back({{x, y, x + width, y + height}, left});
      flow.bottom = std::max(flow.bottom, y + height);
      flow.lastTop = y;
      PlacePicture(node, image, x, y);
      return;
    }
    y = next;
  }
}

void Layouter::PlaceWaitingFloats(BlockBox& box) {
  std::vector<int> waiting = std::move(box.flow->waiting);
  box.flow->waiting.clear();
  for (int node : waiting) PlaceFloat(node, box.y, box);
}

}  // namespace kolomir::html
