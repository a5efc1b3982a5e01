#include "html/page/painter.h"

namespace kolomir::html {
namespace {

constexpr Color kRuleLight{255, 255, 255};
constexpr Color kRuleDark{128, 128, 128};

Rect Shifted(Rect box, int dy) {
  box.top -= dy;
  box.bottom -= dy;
  return box;
}

void PaintItem(const Page& page, const DisplayItem& item, Painter& painter, int scrollY) {
  Rect box = Shifted(item.box, scrollY);
  switch (item.kind) {
    case ItemKind::kFill:
      painter.FillRect(box, item.color);
      break;
    case ItemKind::kText:
      painter.DrawText(box.left, page.BaselineOf(item) - scrollY, item.font, item.color,
                       page.TextOf(item));
      break;
    case ItemKind::kPicture:
      if (item.variant == 1) {
        painter.DrawMissingPicture(box, item.font, item.color, page.TextOf(item));
      } else {
        painter.DrawPicture(box, page.Pictures()[item.picture]);
      }
      break;
    case ItemKind::kRule:
      if (item.variant == 1) {
        painter.DrawFrame(box, 1, kRuleDark, kRuleLight);  // sunken
      } else {
        painter.FillRect(box, item.color);
      }
      break;
    case ItemKind::kBorder: {
      Color dark = item.variant == 2 ? item.color : kFrameDark;
      if (item.variant == 1) {
        painter.DrawFrame(box, item.width, dark, item.color);
      } else {
        painter.DrawFrame(box, item.width, item.color, dark);
      }
      break;
    }
    case ItemKind::kBullet:
      painter.DrawBullet(box, item.variant, item.color);
      break;
    case ItemKind::kNone:
      break;
  }
}

}  // namespace

void PaintPage(const Page& page, Painter& painter, const Rect& clip, int scrollY) {
  for (int i : page.ItemsMeeting(clip)) PaintItem(page, page.Items()[i], painter, scrollY);
}

}  // namespace kolomir::html
