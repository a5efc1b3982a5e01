// Background pictures of a style: one tile placed in the element's box; the painter repeats it.
#include "html/layout/layout.h"

namespace kolomir::html {

Rect Layouter::TileOf(const Backdrop& backdrop, const Rect& area) {
  std::optional<PictureSize> size = pictureSizes_.SizeOf(backdrop.picture);
  if (!size || size->width <= 0 || size->height <= 0) return {};  // as if none were given
  const int width = std::max(1, Px(size->width)), height = std::max(1, Px(size->height));
  // A percentage puts that point of the picture on that point of the box.
  auto offset = [&](int value, bool percent, int room) {
    return percent ? static_cast<int>(int64_t{room} * value / 100) : Px(value);
  };
  const int x = area.left + offset(backdrop.x, backdrop.percent & 1, area.Width() - width);
  const int y = area.top + offset(backdrop.y, backdrop.percent & 2, area.Height() - height);
  return {x, y, x + width, y + height};
}

void Layouter::PutTiles(size_t slot, const Rect& box, int node) {
  if (slot == kNoTiles || box.Width() <= 0 || box.Height() <= 0) return;
  const Backdrop* backdrop = styles_.BackdropOf(node);
  if (!backdrop) return;
  const Rect tile = TileOf(*backdrop, box);
  if (tile.Width() <= 0) return;
  DisplayItem& item = page_.items_[slot];
  item.kind = ItemKind::kTiles;
  item.variant = backdrop->repeat;
  item.box = box;
  item.tiling = static_cast<int>(page_.tilings_.size());
  item.paint = PaintIndex({0, {}});
  page_.tilings_.push_back({static_cast<int>(page_.pictures_.size()), tile});
  page_.pictures_.push_back(backdrop->picture);
  page_.altStarts_.push_back(static_cast<uint32_t>(page_.text_.size()));
}

}  // namespace kolomir::html
