/*
 * Draws the part of a laid-out page that meets a clip rectangle by turning each display item into
 * calls on a Painter. PaintPage picks the items and PaintItem translates them by kind. Items,
 * tiles and clip are all in page coordinates, and scrollY is subtracted on the way to the painter,
 * so nothing in the page changes on scrolling.
 */
#include "html/page/painter.h"

#include <algorithm>

namespace kolomir::html {
namespace {

constexpr Color kRuleLight{255, 255, 255};
constexpr Color kRuleDark{128, 128, 128};

// From page to view coordinates: a box with top 500 at scrollY 480 is drawn at 20.
Rect Shifted(Rect box, int dy) {
  box.top -= dy;
  box.bottom -= dy;
  return box;
}

void PaintItem(const Page& page, const DisplayItem& item, Painter& painter, int scrollY,
               const Rect& clip) {
  Rect box = Shifted(item.box, scrollY);
  const Paint& paint = page.PaintOf(item);
  switch (item.kind) {
    case ItemKind::kFill:
      painter.FillRect(box, paint.color);
      break;
    case ItemKind::kText:
      // The baseline is a page coordinate of its own, not part of box, so it has to be shifted
      // separately.
      painter.DrawText(box.left, page.BaselineOf(item) - scrollY, paint.font, paint.color,
                       page.TextOf(item));
      break;
    case ItemKind::kPicture:
      if (item.variant == 1) {
        painter.DrawMissingPicture(box, paint.font, paint.color, page.TextOf(item));
      } else {
        painter.DrawPicture(box, page.Pictures()[item.picture]);
      }
      break;
    case ItemKind::kRule:
      // A sunken frame needs at least two rows, one dark and one light. The colours are passed
      // swapped, as DrawFrame puts its first one on the top and left.
      if (item.variant == 1 && box.Height() > 1) {
        painter.DrawFrame(box, 1, kRuleDark, kRuleLight);  // sunken
      } else if (item.variant == 1) {
        painter.FillRect(box, kRuleDark);  // one pixel high: its upper, dark edge alone
      } else {
        painter.FillRect(box, paint.color);
      }
      break;
    case ItemKind::kBorder: {
      // Variant 2 gives both colours the same value, a flat frame; variant 1 swaps them to look
      // sunken; any other looks raised.
      Color dark = item.variant == 2 ? paint.color : kFrameDark;
      if (item.variant == 1) {
        painter.DrawFrame(box, item.width, dark, paint.color);
      } else {
        painter.DrawFrame(box, item.width, paint.color, dark);
      }
      break;
    }
    case ItemKind::kBullet:
      painter.DrawBullet(box, item.variant, paint.color);
      break;
    case ItemKind::kTiles: {
      const Tiling& tiling = page.Tilings()[item.tiling];
      // The clip is applied before shifting, while both boxes are in page coordinates. The tile
      // moves by the same amount, so the pattern stays fixed to the page however small the
      // repainted area is.
      const Rect area = Shifted({std::max(item.box.left, clip.left), std::max(item.box.top, clip.top),
                                 std::min(item.box.right, clip.right),
                                 std::min(item.box.bottom, clip.bottom)},
                                scrollY);
      if (area.Width() > 0 && area.Height() > 0)
        painter.DrawTiles(area, Shifted(tiling.tile, scrollY), item.variant,
                          page.Pictures()[tiling.picture]);
      break;
    }
    case ItemKind::kEdges:
      // PaintEdges needs box and clip in the same coordinates, so the clip is shifted as well.
      PaintEdges(box, item.edges, item.variant, paint.color, Shifted(clip, scrollY), painter);
      break;
    case ItemKind::kControl:
      painter.DrawControl(
          box, static_cast<ControlLook>(item.variant),
          item.variant == static_cast<uint8_t>(ControlLook::kGroove) ? item.width : 0);
      break;
    case ItemKind::kNone:
      break;
  }
}

}  // namespace

void PaintPage(const Page& page, Painter& painter, const Rect& clip, int scrollY) {
  // Later items cover earlier ones, so the order ItemsMeeting returns is the painting order.
  for (int i : page.ItemsMeeting(clip)) PaintItem(page, page.Items()[i], painter, scrollY, clip);
}

}  // namespace kolomir::html
