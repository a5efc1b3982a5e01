#include "app/panel_placement.h"

namespace kolomir {

PanelPosition PanelPlacement(const MenuBounds& menu, int32_t pointerX, bool mouseHipHop) {
  const int32_t dx = pointerX - menu.left;
  const int32_t half = menu.width / 2;  // rounds toward zero
  // Pointer left of the middle: the panel covers the right half, and the other way round.
  const bool rightHalf = !mouseHipHop || half > dx;
  return {rightHalf ? menu.left + half : menu.left, menu.top};
}

PanelPosition KeepInside(PanelPosition at, int32_t width, int32_t height, const ScreenArea& area) {
  auto moved = [](int32_t start, int32_t size, int32_t low, int32_t high) {
    if (start > high - size) start = high - size;
    return start < low ? low : start;
  };
  return {moved(at.left, width, area.left, area.right),
          moved(at.top, height, area.top, area.bottom)};
}

}  // namespace kolomir
